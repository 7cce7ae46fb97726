// Needs the desktop backend library; compiled to nothing when the build has no SDL.
#ifdef KESTRO_HAS_SDL
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "TempDir.h"
#include "engine/sdl/SdlAudioOutput.h"
#include "foundation/Analytics.h"
#include "foundation/AudioSystem.h"
#include "support/TestContext.h"

namespace kestro::engine {
namespace {

using kestro::testing::TempDir;

// SDL reads the driver when its audio starts; every output starts it afresh.
struct AudioDriver {
    // The last argument overwrites a value already set. The variable belongs to the whole process
    // and outlives this object, so build it before the output that should read it.
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
};

// A 16-bit mono PCM WAV holding `frames` copies of `value`.
std::string Wav(int frames, int16_t value, int rate = 44100) {
    // WAV fields are little-endian, so both helpers write the low byte first: 44100, or 0xAC44,
    // becomes 44 AC 00 00.
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](uint16_t v) {
        out += char(v & 0xFF);
        out += char(v >> 8);
    };
    // Two bytes per mono frame: 4410 frames make 8820 bytes.
    uint32_t data = uint32_t(frames) * 2;
    out += "RIFF";
    // The RIFF size counts what follows its own field: 36 header bytes plus the data, so 8856 for
    // 4410 frames.
    u32(36 + data);
    out += "WAVEfmt ";
    // Length of the format block that follows, up to the "data" tag.
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(uint32_t(rate));
    // Bytes per second, 88200 at 44100 Hz; next come the bytes per frame and the bits per sample.
    u32(uint32_t(rate) * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(data);
    for (int i = 0; i < frames; ++i) u16(uint16_t(value));
    return out;
}

TEST(SdlAudioOutputGainTest, DecibelsMapToAmplitude) {
    struct Case {
        float db, gain;
    };
    // Gain is 10^(dB/20), so -20 gives 0.1 and -60 gives 0.001. The law still holds at -79.9, but
    // from -80 down the gain is zero and not 0.0001. NaN and minus infinity are silent too.
    for (Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{-60, 0.001f}, Case{6.0206f, 2},
                   Case{-79.9f, 1.0116e-4f}, Case{-80, 0}, Case{-200, 0}, Case{NAN, 0}, Case{-INFINITY, 0}}) {
        SCOPED_TRACE(c.db);
        // The tolerance is a thousandth of the expected gain; the tiny constant keeps it above
        // zero when silence is expected.
        EXPECT_NEAR(SdlAudioOutput::DecibelsToGain(c.db), c.gain, c.gain * 1e-3f + 1e-9f);
    }
}

// Gives each test an output over a temporary sounds folder with one known clip, and pulls the mix
// by hand.
class SdlAudioOutputTest : public ::testing::Test {
  protected:
    // At 44100 Hz this is 0.1 s, the length given to the dc clip below.
    static constexpr int kClipFrames = 4410;
    static constexpr float kClipValue = 0.5f;  // 16384 / 32768

    AudioDriver driver{"dummy"};
    TempDir dir;
    EngineLog log;
    // Collects what is written to the log, so tests can count and search the lines.
    RecordingEngineLog lines{log};
    // Declared after log, so it is destroyed first; it was handed a pointer to it.
    std::unique_ptr<SdlAudioOutput> out;
    // Resolves to dc.wav, whose frames all hold the same value, so one mixed sample shows the
    // applied gain directly.
    AudioClip dc{"dc", 0.1f};

    void SetUp() override {
        TempDir::Write(dir.File("dc.wav"), Wav(kClipFrames, 16384));
        // Paused: only Mix() consumes the voices, so every sample is predictable.
        out = std::make_unique<SdlAudioOutput>(
            SdlAudioOptions{.soundsFolder = dir.Path().string(), .start = false}, &log);
        // Skipping in SetUp also skips the test body, so the tests below can count on a device.
        if (!out->HasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
        // Clip and device share a rate, so one clip frame is one mixed frame; the frame counts in
        // the tests rest on this.
        ASSERT_EQ(out->Frequency(), 44100);
    }

    std::unique_ptr<AudioPlayer> Player(const AudioClip& clip, float volume = 1, std::string group = "SFX",
                                        bool loop = false) {
        auto p = out->CreatePlayer();
        // Only the address is stored, so the clip must outlive the player's use of it.
        p->clip = &clip;
        p->volume = volume;
        p->outputGroup = std::move(group);
        p->loop = loop;
        return p;
    }
    std::vector<float> Mix(int frames) {
        // The filler 99 lies far outside the sample range, so any sample that Mix leaves unwritten
        // stands out.
        std::vector<float> buffer(size_t(frames * out->Channels()), 99.f);
        out->Mix(buffer.data(), frames);
        return buffer;
    }
    // The left and right samples of frame f are the same (mono clips on every channel).
    float At(const std::vector<float>& mixed, int f) {
        // Samples are interleaved: channel c of frame f sits at f * ch + c.
        int ch = out->Channels();
        for (int c = 1; c < ch; ++c) EXPECT_EQ(mixed[size_t(f * ch + c)], mixed[size_t(f * ch)]);
        return mixed[size_t(f * ch)];
    }
};

TEST_F(SdlAudioOutputTest, GroupVolumesInDecibelsScaleOnlyTheirGroup) {
    // Starts away from the expected 0, so a call that reports success without writing is caught.
    float db = 1;
    EXPECT_TRUE(out->GetMixerFloat("SoundVolume", db));
    EXPECT_EQ(db, 0) << "full volume until the audio system applies the settings";
    EXPECT_FALSE(out->SetMixerFloat("NoSuchVolume", 0));
    EXPECT_FALSE(out->GetMixerFloat("NoSuchVolume", db));
    EXPECT_EQ(out->MixerGroups(), (std::vector<std::string>{"Master", "Music", "SFX"}));

    auto sfx = Player(dc, 0.8f, "SFX");
    auto music = Player(dc, 1, "Music");
    auto plain = Player(dc, 0.5f, "");
    struct Case {
        float soundDb, sfxGain;
    };
    for (Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{-80, 0}}) {
        SCOPED_TRACE(c.soundDb);
        ASSERT_TRUE(out->SetMixerFloat("SoundVolume", c.soundDb));
        EXPECT_TRUE(out->GetMixerFloat("SoundVolume", db));
        EXPECT_EQ(db, c.soundDb);
        sfx->Play();
        // At -20 dB this is 0.5 * 0.8 * 0.1 = 0.04.
        EXPECT_NEAR(At(Mix(16), 8), kClipValue * 0.8f * c.sfxGain, 1e-5f);
        // Stopped so that this voice does not add to the next mix.
        sfx->Stop();
        // The sound setting leaves music and ungrouped voices alone.
        music->Play();
        plain->Play();
        // Music at volume 1 and the ungrouped voice at 0.5 add up to 1.5 times the clip, 0.75,
        // whatever the sound setting is.
        EXPECT_NEAR(At(Mix(16), 8), kClipValue * 1.5f, 1e-5f);
        music->Stop();
        plain->Stop();
    }
    // The audio system's 0..1 scale lands on the same law: 0.25 -> -60 dB -> 1/1000.
    AudioMixerExtensions::SetVolume(*out, "MusicVolume", 0.25f);
    EXPECT_NEAR(AudioMixerExtensions::GetVolume(*out, "MusicVolume"), 0.25f, 1e-6f);
    music->Play();
    EXPECT_NEAR(At(Mix(16), 8), kClipValue * 0.001f, 1e-6f);
    // A volume that is not a number silences instead of poisoning the mix.
    EXPECT_TRUE(out->SetMixerFloat("MusicVolume", NAN));
    // The music voice has used just 16 of its 4410 frames, so this zero comes from the gain and
    // not from the clip's end.
    EXPECT_EQ(At(Mix(16), 8), 0);
}

TEST_F(SdlAudioOutputTest, AClipEndsAfterItsLengthUnlessItLoops) {
    ASSERT_TRUE(out->Preload(dc));
    EXPECT_NEAR(out->LoadedLength(dc), 0.1f, 1e-4f);

    auto once = Player(dc);
    once->Play();
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_EQ(out->ActiveVoices(), 1);
    // Mixes 100 frames past the end: frame 4409 is the last of the clip and 4410 the first silent
    // one.
    auto mixed = Mix(kClipFrames + 100);
    EXPECT_NEAR(At(mixed, 0), kClipValue, 1e-5f);
    EXPECT_NEAR(At(mixed, kClipFrames - 1), kClipValue, 1e-5f);
    EXPECT_EQ(At(mixed, kClipFrames), 0) << "nothing after the clip's last frame";
    // No Stop was called: mixing past the end is what frees the voice and changes the player's
    // state.
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(out->ActiveVoices(), 0);

    // Play while playing restarts from the beginning.
    once->Play();
    // Uses 4000 of the 4410 frames. Without the restart only 410 would remain and the last frame
    // of the next mix would be silent.
    Mix(4000);
    once->Play();
    mixed = Mix(kClipFrames);
    EXPECT_NEAR(At(mixed, kClipFrames - 1), kClipValue, 1e-5f);

    auto looped = Player(dc, 1, "SFX", true);
    looped->Play();
    // Three lengths in one call, so the clip has to wrap twice inside a single mix.
    mixed = Mix(kClipFrames * 3);
    EXPECT_NEAR(At(mixed, kClipFrames * 3 - 1), kClipValue, 1e-5f);
    EXPECT_TRUE(looped->IsPlaying());
    looped->Stop();
    EXPECT_FALSE(looped->IsPlaying());
    EXPECT_EQ(At(Mix(16), 8), 0);
}

TEST_F(SdlAudioOutputTest, VoicesAddUpAndTheSumIsClipped) {
    std::vector<std::unique_ptr<AudioPlayer>> players;
    struct Case {
        int voices;
        float expected;
    };
    // Players are kept from case to case and restarted. Three voices sum to 1.5, which must come
    // out as 1.0.
    for (Case c : {Case{1, 0.5f}, Case{2, 1.0f}, Case{3, 1.0f}}) {
        SCOPED_TRACE(c.voices);
        while (int(players.size()) < c.voices) players.push_back(Player(dc));
        for (auto& p : players) p->Play();
        EXPECT_NEAR(At(Mix(16), 8), c.expected, 1e-5f);
    }
}

TEST_F(SdlAudioOutputTest, AMissingOrBrokenClipIsReportedOnceAndPlaysNothing) {
    TempDir::Write(dir.File("broken.wav"), "RIFF....not a wave file");
    // Three ways to fail, handled alike: no such file, a file that is no WAV, and a name that
    // climbs out of the sounds folder.
    AudioClip missing{"no_such_sound", 1}, broken{"broken", 1}, outside{"../dc", 1};
    for (const AudioClip* clip : {&missing, &broken, &outside}) {
        SCOPED_TRACE(clip->name);
        auto p = Player(*clip);
        p->Play();
        p->Play();
        EXPECT_FALSE(p->IsPlaying());
        EXPECT_EQ(out->ActiveVoices(), 0);
        EXPECT_EQ(At(Mix(16), 8), 0);
        // The third request for the same clip after two plays, yet the count below allows one
        // warning in all.
        EXPECT_FALSE(out->Preload(*clip));
        int reports = 0;
        for (auto& l : lines.lines)
            if (l.level == EngineLogLevel::Warning &&
                l.text.find("\"" + clip->name + "\"") != std::string::npos)
                ++reports;
        EXPECT_EQ(reports, 1);
    }
    // Restarting a player onto a missing clip silences what it played before.
    auto p = Player(dc);
    p->Play();
    p->clip = &missing;
    p->Play();
    EXPECT_FALSE(p->IsPlaying());
    // Play also accepts a player with no clip, and leaves it not playing.
    p->clip = nullptr;
    p->Play();
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(SdlAudioOutputTest, ClipNamesResolveInsideTheSoundsFolder) {
    std::string folder = dir.Path().string();
    struct Case {
        const char* name;
        std::string path;
    };
    // The extension is added only when missing, and an absolute path is kept as it is. Dots are
    // resolved before the folder check: "./a/../roll" stays inside and is accepted, "a/../../roll"
    // ends above it and gives an empty path, the sign of refusal.
    for (const Case& c :
         {Case{"roll", folder + "/roll.wav"}, Case{"roll.wav", folder + "/roll.wav"},
          Case{"match/roll", folder + "/match/roll.wav"}, Case{"./a/../roll", folder + "/roll.wav"},
          Case{"/opt/sounds/roll.wav", "/opt/sounds/roll.wav"}, Case{"../roll", ""}, Case{"a/../../roll", ""},
          Case{"", ""}, Case{".", ""}, Case{"sub/", ""}, Case{"..", ""}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(out->ResolveClipPath(c.name), c.path);
    }
    // The length is given explicitly because a view made from the bare literal would end at the
    // zero byte; the 13 characters include it.
    EXPECT_EQ(out->ResolveClipPath(std::string_view("roll\0/../../x", 13)), "");
}

TEST_F(SdlAudioOutputTest, ThePlayerOutlivingItsOutputFallsSilent) {
    auto p = Player(dc);
    p->Play();
    // The output goes first on purpose: playing, stopping and destroying the player must all work
    // without it.
    out.reset();
    EXPECT_NO_FATAL_FAILURE(p->Play());
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
    p.reset();
}

TEST_F(SdlAudioOutputTest, TheDeviceThreadPlaysTheClipToItsEnd) {
    // Closes the paused output first; assigning straight away would build the second while the
    // first was still open.
    out.reset();
    // Not held back with start = false this time, so the device's own thread consumes the voices
    // and the test just watches.
    out = std::make_unique<SdlAudioOutput>(SdlAudioOptions{.soundsFolder = dir.Path().string()}, &log);
    ASSERT_TRUE(out->HasDevice()) << lines.lines.back().text;
    auto p = Player(dc);
    p->Play();
    // Bounds the wait, so a device that consumes nothing fails the test instead of hanging it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (p->IsPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(p->IsPlaying()) << "the audio thread consumed the 0.1 s clip";
}

TEST_F(SdlAudioOutputTest, OpenedInTheBackgroundASoundBeforeTheDeviceIsNotHeardAndOneAfterIs) {
    out.reset();
    // The first round waits for the device and uses it; the second destroys the output at once,
    // possibly in the middle of opening.
    for (bool waitForIt : {true, false}) {
        SCOPED_TRACE(waitForIt ? "used once open" : "destroyed while opening");
        out = std::make_unique<SdlAudioOutput>(
            SdlAudioOptions{.soundsFolder = dir.Path().string(), .start = false, .openInBackground = true},
            &log);
        auto early = Player(dc);
        early->Play();  // whether the device is there yet or not: never waits, never fails
        EXPECT_TRUE(early->IsPlaying());
        if (!waitForIt) {
            out.reset();
            EXPECT_NO_FATAL_FAILURE(early->Play());
            continue;
        }
        // Needed before asking for the device or its frequency, since opening may still be under
        // way.
        out->WaitUntilOpened();
        ASSERT_TRUE(out->HasDevice()) << lines.lines.back().text;
        EXPECT_EQ(out->Frequency(), 44100);
        auto late = Player(dc, 0.5f, "");
        late->Play();
        std::vector<float> mixed = Mix(16);
        // The late one sounds; the early one adds nothing unless it had the device when it started.
        float value = At(mixed, 8);
        // Whether the device was open when the early sound started is a race, so both results
        // count: 0.25 for the late voice alone, 0.75 with the early one at full volume.
        EXPECT_TRUE(std::abs(value - kClipValue * 0.5f) < 1e-5f ||
                    std::abs(value - kClipValue * 1.5f) < 1e-5f)
            << value;
    }
}

TEST(SdlAudioOutputFallbackTest, WithoutADeviceItLogsOnceAndOnlyRecords) {
    // A driver name SDL does not know, so opening the device fails.
    AudioDriver driver{"kestro_no_such_driver"};
    EngineLog log;
    RecordingEngineLog lines{log};
    AudioClip roll{"roll", 0.45f};
    {
        SdlAudioOutput out({.soundsFolder = KESTRO_CONTENT_DIR "/sounds"}, &log);
        EXPECT_FALSE(out.HasDevice());
        ASSERT_EQ(lines.lines.size(), 1u);
        EXPECT_TRUE(lines.Contains("sounds stay silent", EngineLogLevel::Warning));

        auto p = out.CreatePlayer();
        p->clip = &roll;
        p->Play();
        EXPECT_TRUE(p->IsPlaying()) << "a player plays, silently, until stopped, as the recording one";
        p->Stop();
        EXPECT_FALSE(p->IsPlaying());
        EXPECT_TRUE(out.SetMixerFloat("SoundVolume", -30));
        float db = 0;
        EXPECT_TRUE(out.GetMixerFloat("SoundVolume", db));
        EXPECT_EQ(db, -30);
        // Filled with ones, so the zeros below prove that Mix writes silence even without a
        // device. It holds 32 frames of two channels.
        std::vector<float> buffer(64, 1.f);
        p->Play();
        out.Mix(buffer.data(), 32);
        for (float s : buffer) EXPECT_EQ(s, 0);
        // The player counts as playing, but no voice was ever started for it.
        EXPECT_EQ(out.ActiveVoices(), 0);
    }
    EXPECT_EQ(lines.lines.size(), 1u) << "no further lines: nothing is loaded without a device";
    // The environment keeps the unknown driver name after the object is gone, so a working one is
    // set for later tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// The audio system over the real output, as the window runs it.
class SdlAudioSystemTest : public kestro::testing::GameTest {
  protected:
    // Must stand before out, which opens its device while the members are being initialised in
    // this order.
    AudioDriver driver{"dummy"};
    SdlAudioOutput out{{.soundsFolder = KESTRO_CONTENT_DIR "/sounds", .start = false}};
    AudioClip roll{"roll", 0.45f};
    BoolVariable& sound = registry.Create<BoolVariable>("Sound");
    AudioSystem& audio = registry.Create<AudioSystem>("AudioSystem");

    // Returns the loudest absolute sample of the next 2048 frames, 0 for silence. The call
    // consumes those frames, so the voices move on.
    float Peak() {
        std::vector<float> buffer(size_t(2048 * out.Channels()));
        out.Mix(buffer.data(), 2048);
        float peak = 0;
        for (float s : buffer) peak = std::max(peak, std::abs(s));
        return peak;
    }
};

TEST_F(SdlAudioSystemTest, ASoundPlaysThroughItsGroupAndTheSoundSettingMutesIt) {
    if (!out.HasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    sound._defaultValue = true;
    audio._mixer = &out;
    audio._soundVariable = &sound;
    audio._poolSize = 2;
    ctx.facade.AddSystem(std::make_unique<AnalyticsSubsystem>(analytics));
    registry.EnableAll();
    audio.Initialize();
    world->Frames(2);
    auto& data = registry.Create<AudioData>("SFX_Roll");
    data.audioSystem = &audio;
    data.mixerChannel = "SFX";
    data.sounds = {{"", {{&roll, {1, 1}}}}};

    data.Play();
    world->Frames(1);
    EXPECT_EQ(out.ActiveVoices(), 1);
    EXPECT_GT(Peak(), 0.1f);

    sound.SetValue(false);
    world->Frames(1);
    world->Advance(1.0);  // past the fade
    float db = 0;
    ASSERT_TRUE(out.GetMixerFloat("SoundVolume", db));
    // The bottom of the scale, which maps to a gain of exactly zero.
    EXPECT_EQ(db, -80);
    data.Play();
    world->Frames(1);
    // The voice is still counted, which tells a muted sound from one that did not start.
    EXPECT_EQ(out.ActiveVoices(), 1);
    EXPECT_EQ(Peak(), 0) << "playing, but muted";
}

TEST(MadeSoundsTest, EveryGeneratedClipIsASmallWavSdlReads) {
    for (const char* name : {"roll", "hold", "select", "commit", "play", "button", "win", "lose"}) {
        SCOPED_TRACE(name);
        std::string path = std::string(KESTRO_CONTENT_DIR) + "/sounds/" + name + ".wav";
        ASSERT_TRUE(std::filesystem::is_regular_file(path));
        EXPECT_LT(std::filesystem::file_size(path), 100u * 1024);
        SDL_AudioSpec wavFormat{};
        Uint8* buffer = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &wavFormat, &buffer, &bytes), nullptr) << SDL_GetError();
        EXPECT_EQ(wavFormat.format, AUDIO_S16LSB);
        EXPECT_EQ(wavFormat.channels, 1);
        // Bytes over 2 gives frames, as the checks above expect 16-bit mono; 44100 bytes at 44100
        // Hz are half a second.
        float seconds = float(bytes) / 2.f / float(wavFormat.freq);
        EXPECT_GT(seconds, 0.01f);
        EXPECT_LT(seconds, 2.f);
        // Not silence: something a player would hear.
        int16_t peak = 0;
        // Steps by whole samples; the i + 1 test keeps an odd last byte from being read as half of
        // one.
        for (Uint32 i = 0; i + 1 < bytes; i += 2) {
            // Low byte first: 0x00, 0x40 gives 0x4000, or 16384. The cast turns values from 0x8000
            // up into negative samples.
            int16_t s = int16_t(buffer[i] | (buffer[i + 1] << 8));
            peak = std::max<int16_t>(peak, int16_t(std::abs(s)));
        }
        // About 9% of the full scale of 32768.
        EXPECT_GT(peak, 3000);
        // SDL allocated the buffer in SDL_LoadWAV, so it has to be released through SDL as well.
        SDL_FreeWAV(buffer);
    }
}

}  // namespace
}  // namespace kestro::engine
#endif
