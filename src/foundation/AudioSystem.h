#pragma once
// Sounds and the music and sound volumes.
//
//   auto& click = registry.Create<AudioData>("SFX_Click");
//   click.audioSystem = &audio;
//   click.sounds = {{"", {{&clickClip, {0.8f, 1.0f}}}}};
//   click.mixerChannel = "SFX";
//   click.Play();
//
// A sound plays through a pooled player per play (at most one play per `delayBetweenSounds` when
// `useDelayBetweenSounds` is set, counted from the last request), or through one dedicated player per
// clip (`useDifferentAudioSource`), which Stop can stop. The mixer parameters "MusicVolume" and
// "SoundVolume" follow the player's settings, fading over `_fadeDuration`.
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioOutput.h"
#include "foundation/Pools.h"
#include "foundation/Systems.h"
#include "foundation/Variables.h"

namespace kestro {

struct Vector2 {
    float x = 0, y = 0;
};

struct ClipData {
    const engine::AudioClip* clip = nullptr;
    Vector2 volumeRange{1, 1};  // minimum and maximum volume
    Vector2 pitchRange{1, 1};   // not applied in playback
};

struct Sounds {
    std::string langKey;
    std::vector<ClipData> clips;
};

class AudioSystem;
class ChannelLogger;

class AudioData : public Asset {
  public:
    Required<AudioSystem> audioSystem{"audioSystem"};
    std::vector<Sounds> sounds;
    std::string mixerChannel;
    bool useDifferentAudioSource = false;
    bool isLoop = false;
    bool useDelayBetweenSounds = false;
    float delayBetweenSounds = 0;
    // Real seconds since start of the last play request; "never" until the first.
    double _lastPlayed = -std::numeric_limits<double>::infinity();

    void Play();
    void Stop();
};

// The mixer's volumes on a 0..1 scale, stored as decibels (0 -> -80 dB, 1 -> 0 dB).
struct AudioMixerExtensions {
    static void SetVolume(engine::AudioOutput& mixer, std::string_view parameter, float volume);
    static float GetVolume(const engine::AudioOutput& mixer, std::string_view parameter);
};

class AudioSystem : public QuellorySystem {
  public:
    static constexpr const char* GROUP_MUSIC = "MusicVolume";
    static constexpr const char* GROUP_SOUND = "SoundVolume";
    static constexpr float VOLUME_BOUND_LOWER = 0;
    static constexpr float VOLUME_BOUND_UPPER = 1;

    // The mixer and the players' factory.
    Required<engine::AudioOutput> _mixer{"_mixer"};
    GenericPool<engine::AudioPlayer*> _audioSourcePool;
    int _poolSize = 8;
    Required<BoolVariable> _musicVariable{"_musicVariable"};
    Required<BoolVariable> _soundVariable{"_soundVariable"};
    float _fadeDuration = 0.5f;
    std::map<const engine::AudioClip*, engine::AudioPlayer*> _audioSources;
    std::set<const engine::AudioClip*> _playingClips;
    engine::TimerHandle _musicTween, _soundTween;

    ~AudioSystem() override;
    void Initialize() override;

    using PlayerCallback = std::function<void(engine::AudioPlayer&)>;
    void PlayAudioData(AudioData& audioData, const Sounds& entry, PlayerCallback callback = {});
    void StopAudioData(AudioData& audioData, const Sounds& entry);

    // Players made so far (the pool's and the dedicated ones).
    size_t PlayerCount() const { return _audioSourcesParent.size(); }

  private:
    const ChannelLogger& Log() const;
    engine::AudioPlayer* TakePlayer(const AudioData& data, const ClipData& clip);
    void ReturnPlayer(engine::AudioPlayer* player);
    std::string MixerGroupFor(const std::string& channel) const;
    void ApplySettings();
    void FollowSetting(BoolVariable* setting, Subscription& sub, engine::TimerHandle& tween,
                       const char* parameter, const char* eventName);
    void Fade(engine::TimerHandle& tween, const char* parameter, bool on);

    // Owns every player for the whole run.
    std::vector<std::unique_ptr<engine::AudioPlayer>> _audioSourcesParent;
    Subscription musicSub_, soundSub_, reportSub_;
};

}  // namespace kestro
