/*
 * Plays sounds through pooled players and keeps two mixer parameters in step with the sound and
 * music settings. Initialize fills the pool; one frame after the initialized event, ApplySettings
 * sets both volumes and subscribes to later changes, which fade. PlayAudioData either borrows a
 * player for one playback or keeps one per clip in _audioSources until StopAudioData returns it.
 * In both cases playback starts on the next frame, so the work is split between the call and a
 * deferred callback.
 */
#include "foundation/AudioSystem.h"

#include <algorithm>

#include "foundation/Analytics.h"
#include "foundation/GameContext.h"

namespace kestro {

namespace {
constexpr float kSilenceDb = -80;
}

// Maps the linear volume onto decibels: 1 gives 0 dB, 0.75 gives 60 - 80 = -20 dB and 0 gives -80
// dB.
void AudioMixerExtensions::SetVolume(engine::AudioOutput& mixer, std::string_view parameter, float volume) {
    volume = std::clamp(volume, AudioSystem::VOLUME_BOUND_LOWER, AudioSystem::VOLUME_BOUND_UPPER);
    mixer.SetMixerFloat(parameter, volume * 80 - 80);
}

// The inverse of SetVolume: -20 dB gives 60 / 80 = 0.75. A parameter the mixer cannot report reads
// as 0.
float AudioMixerExtensions::GetVolume(const engine::AudioOutput& mixer, std::string_view parameter) {
    float db = 0;
    if (!mixer.GetMixerFloat(parameter, db)) return 0;
    return std::clamp((db - kSilenceDb) / 80, AudioSystem::VOLUME_BOUND_LOWER,
                      AudioSystem::VOLUME_BOUND_UPPER);
}

// ---- AudioData ----

void AudioData::Play() {
    // An empty sound list has nothing to play; the request still counts for the delay rule.
    if (audioSystem && !sounds.empty()) audioSystem->PlayAudioData(*this, sounds[0]);
    // Stamped after the call, because PlayAudioData measures the gap from the previous request.
    // Refused requests move the stamp too: with a delay of 0.5, requests at 10.0, 10.4 and 10.8
    // play only the first, as each later gap is 0.4.
    _lastPlayed = IsRegistered() ? Context().loop.RealTimeSinceStartup() : 0;
}

void AudioData::Stop() {
    // Players borrowed for a single playback are not filed in _audioSources, so StopAudioData has
    // no way to find them.
    if (!useDifferentAudioSource && IsRegistered())
        Context().logging.Channel("Audio").Log(
            "You are trying to stop a sound that does not using a different audio source every time",
            LogSeverity::Error);
    if (audioSystem && !sounds.empty()) audioSystem->StopAudioData(*this, sounds[0]);
}

// ---- AudioSystem ----

AudioSystem::~AudioSystem() = default;

const ChannelLogger& AudioSystem::Log() const {
    return Context().logging.Channel("Audio");
}

void AudioSystem::Initialize() {
    QuellorySystem::Initialize();
    if (!_mixer) {
        Log().Log("AudioSystem has no audio output: sounds stay silent", LogSeverity::Error);
        MarkInitialized(SystemInitializationStatus::Error);
        return;
    }
    // The lower limits matter for small sizes: a _poolSize of 1 halves to 0, which is raised to 1.
    _audioSourcePool.SetAmount(std::max(1, _poolSize))
        .SetExtendAmount(std::max(1, _poolSize / 2))
        .SetInstantiateElementFunc([this] {
            // _audioSourcesParent owns the players while the pool gets raw pointers, so entries
            // must stay as long as the pool is in use.
            _audioSourcesParent.push_back(_mixer->CreatePlayer());
            return _audioSourcesParent.back().get();
        })
        .Initialize();
    // The settings apply one frame after the report.
    reportSub_ =
        onSystemInitialized.Add([this] { Context().loop.NextFrame([this] { ApplySettings(); }, &Life()); });
    // Comes last, so the pool is filled and ApplySettings is subscribed before the status is
    // reported.
    MarkInitialized(SystemInitializationStatus::Ok);
}

void AudioSystem::ApplySettings() {
    if (!_mixer) return;
    // Set directly, without a fade; a setting that is not wired counts as off.
    AudioMixerExtensions::SetVolume(*_mixer, GROUP_SOUND,
                                    _soundVariable && _soundVariable->Value() ? 1.f : 0.f);
    AudioMixerExtensions::SetVolume(*_mixer, GROUP_MUSIC,
                                    _musicVariable && _musicVariable->Value() ? 1.f : 0.f);
    FollowSetting(_soundVariable, soundSub_, _soundTween, GROUP_SOUND, "sound_changed");
    FollowSetting(_musicVariable, musicSub_, _musicTween, GROUP_MUSIC, "music_changed");
}

void AudioSystem::FollowSetting(BoolVariable* setting, Subscription& sub, engine::TimerHandle& tween,
                                const char* parameter, const char* eventName) {
    if (!setting) return;
    // The callback keeps a reference to tween, so callers must pass a handle that lives as long as
    // the subscription, such as a member.
    sub = setting->Subscribe([this, setting, &tween, parameter, eventName] {
        bool on = setting->Value();
        Fade(tween, parameter, on);
        CustomAnalyticsShortcuts::LogEvent(Context().facade, eventName, {{"is_on", on ? "True" : "False"}});
    });
}

void AudioSystem::Fade(engine::TimerHandle& tween, const char* parameter, bool on) {
    auto& loop = Context().loop;
    loop.Cancel(tween);
    tween = {};
    // Starting from the current level avoids a jump when a setting is toggled in mid-fade:
    // interrupted at 0.4, the new fade leaves from 0.4.
    float from = AudioMixerExtensions::GetVolume(*_mixer, parameter);
    float to = on ? VOLUME_BOUND_UPPER : VOLUME_BOUND_LOWER;
    // Also keeps the division by _fadeDuration below from meeting zero.
    if (_fadeDuration <= 0) {
        AudioMixerExtensions::SetVolume(*_mixer, parameter, to);
        return;
    }
    // Shared because the lambda is not mutable and could not advance a plain copy between frames.
    auto elapsed = std::make_shared<double>(0);
    engine::TimerHandle* slot = &tween;
    tween = loop.EveryFrame(
        [this, parameter, from, to, elapsed, slot] {
            *elapsed += Context().loop.DeltaTime();
            // Half a second into a two-second fade t is 0.25; the cap stops a long last frame from
            // overshooting the target.
            float t = float(std::min(1.0, *elapsed / _fadeDuration));
            AudioMixerExtensions::SetVolume(*_mixer, parameter, from + (to - from) * t);
            if (t >= 1) {
                Context().loop.Cancel(*slot);
                *slot = {};
            }
        },
        &Life());
}

std::string AudioSystem::MixerGroupFor(const std::string& channel) const {
    if (channel.empty()) return {};
    // A substring match, so the first group whose name contains the channel wins, and group order
    // matters if several do.
    for (auto& group : _mixer->MixerGroups())
        if (group.find(channel) != std::string::npos) return group;
    return {};
}

engine::AudioPlayer* AudioSystem::TakePlayer(const AudioData& data, const ClipData& clip) {
    engine::AudioPlayer* player = _audioSourcePool.Get();
    player->clip = clip.clip;
    player->loop = data.isLoop;
    if (!data.mixerChannel.empty()) player->outputGroup = MixerGroupFor(data.mixerChannel);
    return player;
}

// Resets what TakePlayer sets. The group matters most: TakePlayer leaves it alone for data without
// a channel, which would otherwise inherit the previous sound's group.
void AudioSystem::ReturnPlayer(engine::AudioPlayer* player) {
    player->Stop();
    player->clip = nullptr;
    player->loop = false;
    player->outputGroup.clear();
    _audioSourcePool.Release(player);
}

void AudioSystem::PlayAudioData(AudioData& audioData, const Sounds& entry, PlayerCallback callback) {
    if (!Initialized() || !_mixer) {
        Log().Log("AudioSystem not initialized, cannot play audio data.", LogSeverity::Warning);
        return;
    }
    if (entry.clips.empty()) return;
    auto& ctx = Context();
    const ClipData& record = entry.clips[size_t(ctx.random.Range(0, int(entry.clips.size())))];
    if (!record.clip) return;
    // The clip pointer and range are copied out because the callbacks run in later frames, when
    // the entry may be gone.
    const engine::AudioClip* clip = record.clip;
    Vector2 range = record.volumeRange;

    if (!audioData.useDifferentAudioSource) {
        double now = ctx.loop.RealTimeSinceStartup();
        if (audioData.useDelayBetweenSounds && now - audioData._lastPlayed < audioData.delayBetweenSounds)
            return;
        engine::AudioPlayer* player = TakePlayer(audioData, record);
        player->volume = ctx.random.Range(range.x, range.y);
        bool loops = audioData.isLoop;
        ctx.loop.NextFrame(
            [this, player, clip, loops, callback = std::move(callback)] {
                player->Play();
                if (callback) callback(*player);
                _playingClips.insert(clip);
                // A looping pooled player keeps its voice for good.
                if (loops) return;
                Context().loop.CallAfter(
                    clip->length,
                    [this, player, clip] {
                        ReturnPlayer(player);
                        _playingClips.erase(clip);
                    },
                    &Life());
            },
            &Life());
        return;
    }

    // Keyed by clip, so playing it again before a stop reuses the same player, with the loop flag
    // and group of the first request.
    if (!_audioSources.count(clip)) _audioSources[clip] = TakePlayer(audioData, record);
    ctx.loop.NextFrame(
        [this, clip, range] {
            // Looked up again rather than captured, since a captured player could already be back
            // in the pool or playing another sound.
            auto it = _audioSources.find(clip);
            if (it == _audioSources.end()) return;  // stopped in the meantime
            it->second->volume = Context().random.Range(range.x, range.y);
            it->second->Play();
        },
        &Life());
}

void AudioSystem::StopAudioData(AudioData&, const Sounds& entry) {
    // Play picks a clip at random and does not note which, so every clip of the entry is checked.
    for (const ClipData& record : entry.clips) {
        auto it = _audioSources.find(record.clip);
        if (it == _audioSources.end()) continue;
        engine::AudioPlayer* player = it->second;
        _audioSources.erase(it);
        ReturnPlayer(player);
    }
}

}  // namespace kestro
