#include "engine/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace kestro::engine {

namespace fs = std::filesystem;

namespace {
struct Samples {
    std::vector<float> data;  // mono, at the device rate
    float length = 0;
};

// ALSA writes lines of its own to standard error for each device it fails to open (about ten on a
// machine without a sound card); the output says so in one line through the engine log instead. SDL
// brings ALSA in by itself, so its error hook is reached by name rather than linked; where there is no
// ALSA there is nothing to quiet.
extern "C" void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

class AlsaQuiet {
  public:
    AlsaQuiet() {
        library_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!library_) return;
        set_ = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
        if (set_) set_(&QuietAlsaError);
    }
    ~AlsaQuiet() {
        if (set_) set_(nullptr);  // ALSA's own handler again
        if (library_) dlclose(library_);
    }
    AlsaQuiet(const AlsaQuiet&) = delete;
    AlsaQuiet& operator=(const AlsaQuiet&) = delete;

  private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* library_ = nullptr;
    SetHandler set_ = nullptr;
};

struct Voice {
    const Samples* samples = nullptr;
    size_t position = 0;
    float volume = 1;
    int group = -1;  // index into the group gains; -1: straight to the master output
    bool loop = false;
    bool playing = false;
};
}  // namespace

struct SdlAudioOutput::Core {
    SdlAudioOptions options;
    EngineLog* log = nullptr;
    // Written once by the open (perhaps on its own thread): the rate and channels before the device.
    std::atomic<SDL_AudioDeviceID> device{0};
    std::atomic<int> frequency{44100};
    std::atomic<int> channels{2};
    bool audioStarted = false;             // the open started SDL's audio; the output stops it
    std::unique_ptr<AlsaQuiet> alsaQuiet;  // for as long as SDL's audio runs

    // Main thread only: clips by resolved path (kept until the last player is gone, since voices point
    // into them), and the names already reported missing.
    std::map<std::string, std::unique_ptr<Samples>, std::less<>> clips;
    std::map<std::string, bool, std::less<>> reported;

    // Shared with the audio thread.
    mutable std::mutex mutex;
    std::vector<Voice*> voices;
    std::vector<float> groupDb, groupGain;

    void Warn(const std::string& line) const {
        if (log) log->Warning(line);
    }

    int GroupIndex(std::string_view group) const {
        for (size_t i = 0; i < options.groups.size(); ++i)
            if (options.groups[i] == group) return int(i);
        return -1;
    }

    std::string Resolve(std::string_view name) const {
        if (name.empty() || name.find('\0') != std::string_view::npos) return {};
        fs::path path{std::string(name)};
        if (!path.is_absolute()) {
            // Authoring names stay inside the sounds folder.
            path = path.lexically_normal();
            if (path.empty() || path.has_root_path() || *path.begin() == ".." || path.filename().empty() ||
                path.filename() == ".")
                return {};
            path = fs::path(options.soundsFolder) / path;
        }
        if (!path.has_extension()) path += ".wav";
        return path.string();
    }

    const Samples* Load(const AudioClip& clip);
    void Mix(float* out, int frames);
    void Open();
    void Close();

    // The SDL audio thread's entry.
    static void Callback(void* userdata, Uint8* stream, int bytes) {
        auto* core = static_cast<Core*>(userdata);
        core->Mix(reinterpret_cast<float*>(stream),
                  bytes / int(sizeof(float)) / std::max(1, core->channels.load()));
    }
};

const Samples* SdlAudioOutput::Core::Load(const AudioClip& clip) {
    std::string path = Resolve(clip.name);
    if (auto it = clips.find(path); !path.empty() && it != clips.end()) return it->second.get();
    auto missing = [&](const std::string& why) -> const Samples* {
        if (reported.emplace(clip.name, true).second)
            Warn("Sound \"" + clip.name + "\" cannot be played: " + why);
        return nullptr;
    };
    if (path.empty()) return missing("the name does not name a file in the sounds folder");
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return missing("no file " + path);

    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &buffer, &bytes))
        return missing(path + " is not a WAV file SDL can read (" + SDL_GetError() + ")");

    // To mono float at the device's rate, once, so the mixer only adds.
    SDL_AudioCVT cvt{};
    int built = SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 1,
                                  frequency);
    if (built < 0) {
        SDL_FreeWAV(buffer);
        return missing(path + " cannot be converted (" + SDL_GetError() + ")");
    }
    std::vector<Uint8> work(size_t(bytes) * size_t(std::max(1, cvt.len_mult)));
    if (bytes) std::memcpy(work.data(), buffer, bytes);
    SDL_FreeWAV(buffer);
    size_t outBytes = bytes;
    if (built == 1) {
        cvt.buf = work.data();
        cvt.len = int(bytes);
        if (SDL_ConvertAudio(&cvt) != 0)
            return missing(path + " cannot be converted (" + SDL_GetError() + ")");
        outBytes = size_t(cvt.len_cvt);
    }
    auto samples = std::make_unique<Samples>();
    samples->data.resize(outBytes / sizeof(float));
    if (!samples->data.empty())
        std::memcpy(samples->data.data(), work.data(), samples->data.size() * sizeof(float));
    samples->length = float(samples->data.size()) / float(frequency);
    const Samples* loaded = samples.get();
    clips.emplace(path, std::move(samples));
    return loaded;
}

void SdlAudioOutput::Core::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    const size_t width = size_t(std::max(1, channels.load()));
    std::fill(out, out + size_t(frames) * width, 0.f);
    std::lock_guard lock(mutex);
    for (Voice* voice : voices) {
        if (!voice->playing || !voice->samples) continue;
        const std::vector<float>& data = voice->samples->data;
        if (data.empty()) {
            voice->playing = voice->loop;
            continue;
        }
        // A muted voice still moves on, so it ends when it would have.
        float gain = voice->volume * (voice->group >= 0 ? groupGain[size_t(voice->group)] : 1.f);
        for (int f = 0; f < frames; ++f) {
            float s = data[voice->position] * gain;
            float* frame = out + size_t(f) * width;
            for (size_t c = 0; c < width; ++c) frame[c] += s;
            if (++voice->position >= data.size()) {
                voice->position = 0;
                if (!voice->loop) {
                    voice->playing = false;
                    break;
                }
            }
        }
    }
    for (size_t i = 0, n = size_t(frames) * width; i < n; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

// One voice per player; the mixer reads it under the core's mutex.
class SdlAudioOutput::Player final : public AudioPlayer {
  public:
    explicit Player(std::shared_ptr<Core> core) : core_(std::move(core)) {
        std::lock_guard lock(core_->mutex);
        core_->voices.push_back(&voice_);
    }
    ~Player() override {
        std::lock_guard lock(core_->mutex);
        auto& v = core_->voices;
        v.erase(std::remove(v.begin(), v.end(), &voice_), v.end());
    }

    void Play() override {
        // Without a device nothing is loaded: the player only records that it plays.
        bool device = core_->device != 0;
        const Samples* samples = clip && device ? core_->Load(*clip) : nullptr;
        if (!clip || (device && !samples)) {
            Stop();  // restarting onto a missing clip silences the old sound too
            return;
        }
        int group = core_->GroupIndex(outputGroup);
        float gain = std::isfinite(volume) ? std::max(0.f, volume) : 0.f;
        std::lock_guard lock(core_->mutex);
        voice_ = {samples, 0, gain, group, loop, true};
    }
    void Stop() override {
        std::lock_guard lock(core_->mutex);
        voice_.playing = false;
        voice_.position = 0;
    }
    bool IsPlaying() const override {
        std::lock_guard lock(core_->mutex);
        return voice_.playing;
    }

  private:
    std::shared_ptr<Core> core_;
    Voice voice_;
};

SdlAudioOutput::SdlAudioOutput(SdlAudioOptions options, EngineLog* log) : core_(std::make_shared<Core>()) {
    Core& core = *core_;
    core.options = std::move(options);
    core.log = log;
    core.frequency = std::clamp(core.options.frequency, 8000, 192000);
    core.groupDb.assign(core.options.groups.size(), 0.f);
    core.groupGain.assign(core.options.groups.size(), 1.f);
    core.voices.reserve(32);

    if (core.options.openInBackground) {
        // The players may start at once: until the device is there they only record. An SDL thread rather
        // than a std::thread: SDL frees what it keeps per thread (the error text of a failed open) only
        // for threads of its own.
        opener_ = SDL_CreateThread(
            [](void* data) {
                static_cast<Core*>(data)->Open();
                return 0;
            },
            "audio open", &core);
        if (!opener_) core.Open();
    } else {
        core.Open();
    }
}

void SdlAudioOutput::Core::Open() {
    alsaQuiet = std::make_unique<AlsaQuiet>();
    // SDL_AudioInit, not SDL_InitSubSystem: the subsystem counts are not for two threads at once, and the
    // window may be starting its own on the main thread meanwhile.
    // Another output may have started it already; SDL_AudioInit would restart it under that one.
    if (!SDL_GetCurrentAudioDriver()) {
        if (SDL_AudioInit(nullptr) != 0) {
            Warn(std::string("No audio (") + SDL_GetError() + "): sounds stay silent");
            alsaQuiet.reset();
            return;
        }
        audioStarted = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = Uint16(std::clamp(options.bufferFrames, 64, 8192));
    want.callback = &Core::Callback;
    want.userdata = this;
    // The clips are resampled to the device's own rate at load; format and channels stay ours.
    SDL_AudioDeviceID opened =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (opened == 0) {
        Warn(std::string("No audio device (") + SDL_GetError() + "): sounds stay silent");
        Close();
        return;
    }
    frequency = have.freq;
    channels = have.channels;
    device = opened;
    if (log)
        log->Info("Audio on " + std::string(SDL_GetCurrentAudioDriver()) + " at " +
                  std::to_string(frequency) + " Hz");
    if (options.start) SDL_PauseAudioDevice(opened, 0);
}

void SdlAudioOutput::Core::Close() {
    // Closing waits for a running callback; players left behind then play nothing.
    if (SDL_AudioDeviceID d = device.exchange(0)) SDL_CloseAudioDevice(d);
    if (audioStarted) SDL_AudioQuit();
    audioStarted = false;
    alsaQuiet.reset();
}

SdlAudioOutput::~SdlAudioOutput() {
    WaitUntilOpened();
    core_->Close();
    core_->log = nullptr;
}

void SdlAudioOutput::WaitUntilOpened() {
    if (opener_) SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
}

bool SdlAudioOutput::HasDevice() const {
    return core_->device != 0;
}
int SdlAudioOutput::Frequency() const {
    return core_->frequency;
}
int SdlAudioOutput::Channels() const {
    return core_->channels;
}

std::unique_ptr<AudioPlayer> SdlAudioOutput::CreatePlayer() {
    return std::make_unique<Player>(core_);
}

std::vector<std::string> SdlAudioOutput::MixerGroups() const {
    return core_->options.groups;
}

// ---- Mixer parameters ----

float SdlAudioOutput::DecibelsToGain(float decibels) {
    if (!std::isfinite(decibels) || decibels <= kSilenceDb) return 0;
    return std::pow(10.f, decibels / 20.f);
}

bool SdlAudioOutput::SetMixerFloat(std::string_view parameter, float decibels) {
    auto it = core_->options.parameters.find(parameter);
    if (it == core_->options.parameters.end()) return false;
    int group = core_->GroupIndex(it->second);
    if (group < 0) return false;
    // A value that is not a number would poison every sample of the group: treat it as silence.
    if (!std::isfinite(decibels)) decibels = kSilenceDb;
    float gain = DecibelsToGain(decibels);
    std::lock_guard lock(core_->mutex);
    core_->groupDb[size_t(group)] = decibels;
    core_->groupGain[size_t(group)] = gain;
    return true;
}

bool SdlAudioOutput::GetMixerFloat(std::string_view parameter, float& decibels) const {
    auto it = core_->options.parameters.find(parameter);
    if (it == core_->options.parameters.end()) return false;
    int group = core_->GroupIndex(it->second);
    if (group < 0) return false;
    std::lock_guard lock(core_->mutex);
    decibels = core_->groupDb[size_t(group)];
    return true;
}

// ---- Clips and mixing ----

std::string SdlAudioOutput::ResolveClipPath(std::string_view name) const {
    return core_->Resolve(name);
}

bool SdlAudioOutput::Preload(const AudioClip& clip) {
    return core_->Load(clip) != nullptr;
}

float SdlAudioOutput::LoadedLength(const AudioClip& clip) const {
    auto it = core_->clips.find(core_->Resolve(clip.name));
    return it == core_->clips.end() ? 0.f : it->second->length;
}

void SdlAudioOutput::Mix(float* out, int frames) {
    core_->Mix(out, frames);
}

int SdlAudioOutput::ActiveVoices() const {
    std::lock_guard lock(core_->mutex);
    return int(std::count_if(core_->voices.begin(), core_->voices.end(),
                             [](const Voice* v) { return v->playing && v->samples; }));
}

}  // namespace kestro::engine
