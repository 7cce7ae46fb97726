#pragma once
// The audio output: sound players and a mixer of named volume parameters (in decibels) with named
// groups. The window backend brings real sound later; until then the recording output stands in, and
// tests read what it recorded.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestro::engine {

// A sound's data; `length` in seconds.
struct AudioClip {
    std::string name;
    float length = 0;
};

// One playing voice.
class AudioPlayer {
  public:
    virtual ~AudioPlayer() = default;
    const AudioClip* clip = nullptr;
    float volume = 1;
    bool loop = false;
    // The mixer group it plays through; empty: straight to the master output.
    std::string outputGroup;
    // Starts the clip from its beginning (restarts it when it is playing).
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
};

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual std::unique_ptr<AudioPlayer> CreatePlayer() = 0;
    // The mixer's group names, in mixer order.
    virtual std::vector<std::string> MixerGroups() const = 0;
    // False when the mixer has no such exposed parameter.
    virtual bool SetMixerFloat(std::string_view parameter, float decibels) = 0;
    virtual bool GetMixerFloat(std::string_view parameter, float& decibels) const = 0;
};

// Silent output that records every start and stop, and holds the mixer parameters in memory.
class RecordingAudioOutput final : public AudioOutput {
  public:
    struct Event {
        enum Kind { Play, Stop } kind;
        std::string clip;
        float volume;
        bool loop;
        std::string group;
        const AudioPlayer* player;
    };
    std::vector<Event> events;
    std::vector<std::string> groups = {"Master", "Music", "SFX"};
    std::map<std::string, float, std::less<>> parameters = {{"MusicVolume", 0.f}, {"SoundVolume", 0.f}};

    std::unique_ptr<AudioPlayer> CreatePlayer() override;
    std::vector<std::string> MixerGroups() const override { return groups; }
    bool SetMixerFloat(std::string_view parameter, float decibels) override {
        auto it = parameters.find(parameter);
        if (it == parameters.end()) return false;
        it->second = decibels;
        return true;
    }
    bool GetMixerFloat(std::string_view parameter, float& decibels) const override {
        auto it = parameters.find(parameter);
        if (it == parameters.end()) return false;
        decibels = it->second;
        return true;
    }

    size_t Count(Event::Kind kind, std::string_view clip = {}) const {
        size_t n = 0;
        for (auto& e : events)
            if (e.kind == kind && (clip.empty() || e.clip == clip)) ++n;
        return n;
    }
    size_t Plays(std::string_view clip = {}) const { return Count(Event::Play, clip); }
    size_t Stops(std::string_view clip = {}) const { return Count(Event::Stop, clip); }
    int PlayersCreated() const { return created_; }

  private:
    class Player;
    int created_ = 0;
};

class RecordingAudioOutput::Player final : public AudioPlayer {
  public:
    explicit Player(RecordingAudioOutput& out) : out_(out) {}
    void Play() override {
        playing_ = true;
        out_.events.push_back({Event::Play, clip ? clip->name : "", volume, loop, outputGroup, this});
    }
    void Stop() override {
        if (!playing_) return;
        playing_ = false;
        out_.events.push_back({Event::Stop, clip ? clip->name : "", volume, loop, outputGroup, this});
    }
    bool IsPlaying() const override { return playing_; }

  private:
    RecordingAudioOutput& out_;
    bool playing_ = false;
};

inline std::unique_ptr<AudioPlayer> RecordingAudioOutput::CreatePlayer() {
    ++created_;
    return std::make_unique<Player>(*this);
}

}  // namespace kestro::engine
