#pragma once
// Real sound for the desktop: an AudioOutput over an SDL2 audio device with its own small float mixer.
//
//   engine::SdlAudioOutput audio({.soundsFolder = "content/sounds"}, &engineLog);
//   auto player = audio.CreatePlayer();
//   player->clip = &rollClip;               // clip name "roll" -> content/sounds/roll.wav
//   player->outputGroup = "SFX";
//   player->Play();
//   audio.SetMixerFloat("SoundVolume", -6);  // the SFX group at half amplitude
//
// A clip's name is a WAV file: an absolute path is used as it stands; any other name is looked up in
// the sounds folder (".wav" added when it has no extension) and may not climb out of it. Clips load on
// first play and stay loaded for the output's lifetime, converted to mono float at the device's rate.
//
// A player takes its clip, volume, loop flag and group when Play() is called; later changes to those
// fields apply at the next Play().
//
// Without an audio device (no sound card, CI) the output logs one line and then behaves like the
// recording output: players report playing from Play() to Stop(), nothing is heard, the mixer parameters
// are kept. The sound libraries' own complaints about a missing card stay off the console.
//
// With `openInBackground` the device opens on a thread of its own, so the caller never waits for the
// sound system (a machine without a sound card can take a tenth of a second to say so). Until it is
// open the output behaves as without a device: a sound played then is simply not heard.
//
// Threads: the SDL audio thread mixes under one mutex; the main thread takes it only to flip a voice or
// a gain. The callback never allocates. A player that outlives its output falls silent.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioOutput.h"
#include "engine/EngineLog.h"

struct SDL_Thread;

namespace kestro::engine {

struct SdlAudioOptions {
    // Where clip names without a folder are looked up.
    std::string soundsFolder;
    int frequency = 44100;
    // Frames per device buffer: small enough that a tap sounds at once.
    int bufferFrames = 512;
    // False keeps the device paused, so nothing but Mix() consumes the voices (tests, benchmarks).
    bool start = true;
    // Open the device off the calling thread (see above); false opens it in the constructor.
    bool openInBackground = false;
    std::vector<std::string> groups = {"Master", "Music", "SFX"};
    // Exposed mixer parameter -> the group whose volume (in dB) it sets.
    std::map<std::string, std::string, std::less<>> parameters = {{"MusicVolume", "Music"},
                                                                  {"SoundVolume", "SFX"}};
};

class SdlAudioOutput final : public AudioOutput {
  public:
    // Opens the default device (or starts opening it); on failure logs once and stays silent (HasDevice).
    explicit SdlAudioOutput(SdlAudioOptions options = {}, EngineLog* log = nullptr);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool HasDevice() const;
    // Waits until the attempt to open the device has ended; HasDevice() then says how it went.
    void WaitUntilOpened();
    // The device's sample rate and channel count (the requested ones when there is no device).
    int Frequency() const;
    int Channels() const;

    std::unique_ptr<AudioPlayer> CreatePlayer() override;
    std::vector<std::string> MixerGroups() const override;
    bool SetMixerFloat(std::string_view parameter, float decibels) override;
    bool GetMixerFloat(std::string_view parameter, float& decibels) const override;

    // Loads a clip now instead of at its first play. False when it cannot be loaded (logged once).
    bool Preload(const AudioClip& clip);
    // The file a clip name stands for; empty when the name may not name a file.
    std::string ResolveClipPath(std::string_view name) const;
    // The loaded clip's length in seconds; 0 when it is not loaded or missing.
    float LoadedLength(const AudioClip& clip) const;

    // Mixes `frames` interleaved frames (Channels() floats each) of every playing voice into `out`,
    // overwriting it. The device callback runs this; tests and benchmarks call it with a paused device.
    void Mix(float* out, int frames);
    // How many voices are sounding now.
    int ActiveVoices() const;

    // The mixer's decibel-to-amplitude law: 0 dB -> 1, -80 dB and below -> silence.
    static float DecibelsToGain(float decibels);
    static constexpr float kSilenceDb = -80;

  private:
    // Everything the players and the audio thread share; players keep it alive, so a player that
    // outlives its output is harmless (it falls silent).
    struct Core;
    class Player;
    std::shared_ptr<Core> core_;
    SDL_Thread* opener_ = nullptr;  // the background open, waited for before the device closes
};

}  // namespace kestro::engine
