/*
 * Plays sounds through AudioSystem into a recording output and checks what starts, what stops and
 * how loud it is. AudioData assets hold the clips and ask the system to play them. A sound starts
 * a frame after the request, either on a pooled player that comes back after the clip or on a
 * dedicated one that is kept for its asset until Stop. The sound and music settings steer the
 * mixer volumes, directly at initialisation and by fades afterwards, and changes are reported as
 * analytics events. Tests that expect playback call Start first, since requests are dropped before
 * the system is initialised.
 */
#include "foundation/Analytics.h"
#include "foundation/AudioSystem.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

using Event = engine::RecordingAudioOutput::Event;

class AudioSystemTest : public testing::GameTest {
  protected:
    engine::RecordingAudioOutput out;
    engine::AudioClip click{"click", 0.25f}, music{"music", 30.f}, coin{"coin", 1.0f};
    BoolVariable& sound = registry.Create<BoolVariable>("Sound");
    BoolVariable& musicOn = registry.Create<BoolVariable>("Music");
    AudioSystem& audio = registry.Create<AudioSystem>("AudioSystem");

    AudioSystemTest() {
        // Sound on and music off give the two mixer volumes different starting points, 0 and -80
        // dB, so mixing them up would show.
        sound._defaultValue = true;
        musicOn._defaultValue = false;
        audio._mixer = &out;
        audio._soundVariable = &sound;
        audio._musicVariable = &musicOn;
        audio._poolSize = 2;
        ctx.facade.AddSystem(std::make_unique<AnalyticsSubsystem>(analytics));
        registry.EnableAll();
    }
    void Start() {
        audio.Initialize();
        world->Frames(2);
    }
    // The volume is a range to draw from, so the default {1, 1} means full volume. The asset
    // refers to the clip by address, which is why the clips are members of the fixture.
    AudioData& Sound(const std::string& name, const engine::AudioClip& clip, Vector2 volume = {1, 1}) {
        auto& d = registry.Create<AudioData>(name);
        d.audioSystem = &audio;
        d.sounds = {{"", {{&clip, volume}}}};
        return d;
    }
    // Reading with at() throws for a parameter that was never written, so a missing mixer write
    // cannot pass as 0 dB.
    float Db(const char* parameter) { return out.parameters.at(parameter); }
};

TEST_F(AudioSystemTest, MixerVolumesAreDecibels) {
    struct Case {
        float volume, db;
    };
    // The volume is clamped to 0..1 and mapped in a straight line to -80..0 dB: 0.25 gives (0.25 -
    // 1) * 80 = -60, and 1.5 counts as 1.
    for (Case c : {Case{1.5f, 0}, Case{1, 0}, Case{0.25f, -60}, Case{0, -80}, Case{-2, -80}}) {
        SCOPED_TRACE(c.volume);
        AudioMixerExtensions::SetVolume(out, "SoundVolume", c.volume);
        EXPECT_FLOAT_EQ(Db("SoundVolume"), c.db);
    }
    // The way back is 1 + dB / 80, clamped to the same range: -20 gives 0.75 and 12 gives 1. An
    // unknown parameter reads as 0, the same as silence.
    out.parameters["MusicVolume"] = -80;
    EXPECT_FLOAT_EQ(AudioMixerExtensions::GetVolume(out, "MusicVolume"), 0);
    out.parameters["MusicVolume"] = -20;
    EXPECT_FLOAT_EQ(AudioMixerExtensions::GetVolume(out, "MusicVolume"), 0.75f);
    out.parameters["MusicVolume"] = 12;
    EXPECT_FLOAT_EQ(AudioMixerExtensions::GetVolume(out, "MusicVolume"), 1);
    EXPECT_FLOAT_EQ(AudioMixerExtensions::GetVolume(out, "NoSuchParameter"), 0);
}

TEST_F(AudioSystemTest, NothingPlaysBeforeTheSystemReported) {
    auto& s = Sound("SFX_Click", click);
    s.Play();
    // The frames pass so that a start that was merely delayed would show up in the count.
    world->Frames(2);
    EXPECT_EQ(out.Plays(), 0u);
    EXPECT_TRUE(
        world->Logged("AudioSystem not initialized, cannot play audio data.", "Audio", LogSeverity::Warning));
}

TEST_F(AudioSystemTest, PooledPlayStartsAFrameLaterAndReturnsAfterTheClip) {
    Start();
    auto& s = Sound("SFX_Coin", coin, {0.5f, 0.7f});
    s.mixerChannel = "SFX";
    s.Play();
    EXPECT_EQ(out.Plays(), 0u);
    world->Frames(1);
    ASSERT_EQ(out.Plays("coin"), 1u);
    EXPECT_GE(out.events[0].volume, 0.5f);
    EXPECT_LE(out.events[0].volume, 0.7f);
    EXPECT_EQ(out.events[0].group, "SFX");
    EXPECT_TRUE(audio._playingClips.count(&coin));
    // The coin lasts one second: 0.9 s in it must still be sounding, and at 1.1 s its player must
    // have been stopped.
    world->Advance(0.9);
    EXPECT_EQ(out.Stops(), 0u);
    world->Advance(0.2);
    EXPECT_EQ(out.Stops("coin"), 1u);
    EXPECT_FALSE(audio._playingClips.count(&coin));
    // Returned players are reused.
    for (int i = 0; i < 3; ++i) {
        // Each round waits longer than the clip, so the player is back before the next request.
        // Four plays in all still leave two players created, the size of the pool.
        s.Play();
        world->Advance(1.1);
    }
    EXPECT_EQ(out.PlayersCreated(), 2);
}

TEST_F(AudioSystemTest, RequestsWithinTheDelayAreDroppedCountingFromTheLastRequest) {
    Start();
    auto& s = Sound("SFX_Click", click);
    s.useDelayBetweenSounds = true;
    s.delayBetweenSounds = 0.5f;
    s.Play();
    world->Frames(1);
    world->Advance(0.2);
    s.Play();
    world->Advance(0.4);
    s.Play();  // 0.4 s after the previous request, though 0.6 s after the last sound
    world->Frames(1);
    EXPECT_EQ(out.Plays(), 1u);
    // The 0.6 s since the last dropped request clears the 0.5 s delay. A caller that keeps asking
    // faster than the delay would hear nothing after the first sound.
    world->Advance(0.6);
    s.Play();
    world->Frames(1);
    EXPECT_EQ(out.Plays(), 2u);
}

TEST_F(AudioSystemTest, DedicatedPlayerRestartsAndStops) {
    Start();
    auto& m = Sound("Music_Home", music);
    m.useDifferentAudioSource = true;
    m.isLoop = true;
    m.Play();
    world->Frames(1);
    m.Play();
    world->Frames(1);
    ASSERT_EQ(out.Plays("music"), 2u);
    // A second Play reuses the asset's own player, so the music restarts instead of sounding
    // twice.
    EXPECT_EQ(out.events[0].player, out.events[1].player);
    EXPECT_TRUE(out.events[1].loop);
    m.Stop();
    EXPECT_EQ(out.Stops("music"), 1u);
    EXPECT_TRUE(audio._audioSources.empty());
    // A play whose start is still pending when stopped never starts.
    m.Play();
    m.Stop();
    world->Frames(1);
    EXPECT_EQ(out.Plays("music"), 2u);
}

TEST_F(AudioSystemTest, StoppingAPooledSoundLogsAndLeavesItPlaying) {
    Start();
    auto& s = Sound("SFX_Coin", coin);
    s.Play();
    world->Frames(1);
    // Only a frame of the one-second clip has passed, so a stop recorded here could come only from
    // this call and not from the clip ending.
    s.Stop();
    EXPECT_TRUE(world->Logged(
        "You are trying to stop a sound that does not using a different audio source every time", "Audio",
        LogSeverity::Error));
    EXPECT_EQ(out.Stops(), 0u);
}

TEST_F(AudioSystemTest, EmptySoundsPlayNothing) {
    Start();
    // The three assets stop short at different depths: no sounds at all, a sound without clips,
    // and a clip entry that points to nothing.
    auto& none = registry.Create<AudioData>("SFX_None");
    none.audioSystem = &audio;
    none.Play();
    none.Stop();
    auto& noClips = registry.Create<AudioData>("SFX_NoClips");
    noClips.audioSystem = &audio;
    noClips.sounds = {{"", {}}};
    noClips.Play();
    auto& nullClip = registry.Create<AudioData>("SFX_NullClip");
    nullClip.audioSystem = &audio;
    nullClip.sounds = {{"", {ClipData{}}}};
    nullClip.Play();
    world->Frames(2);
    EXPECT_EQ(out.Plays(), 0u);
}

TEST_F(AudioSystemTest, SettingsSetVolumesThenFadeAndReport) {
    Start();
    EXPECT_FLOAT_EQ(Db("SoundVolume"), 0);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), -80);
    // Set after Start, so the starting volumes above do not depend on this fade time.
    audio._fadeDuration = 1.0f;
    sound.SetValue(false);
    world->Frames(1);
    world->Advance(0.5);
    // Half of a one-second fade from 0 to -80 dB is -40. At 80 dB per second the tolerance of 3
    // covers about 0.04 s of frame steps.
    EXPECT_NEAR(Db("SoundVolume"), -40, 3);
    // Turned back on mid-fade: the running fade stops and a new one starts from where it was.
    sound.SetValue(true);
    world->Frames(1);
    float resumed = Db("SoundVolume");
    // One frame into the new fade the volume is still low; a jump straight to full would read 0.
    EXPECT_LT(resumed, -30);
    world->Advance(1.1);
    EXPECT_FLOAT_EQ(Db("SoundVolume"), 0);
    musicOn.SetValue(true);
    world->Frames(1);
    world->Advance(1.1);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), 0);

    // Initialisation reports nothing, and each switch of the setting reports once, even though the
    // first fade was cut short.
    auto changes = analytics.Named("sound_changed");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(std::get<std::string>(*changes[0]->Find("is_on")), "False");
    EXPECT_EQ(std::get<std::string>(*changes[1]->Find("is_on")), "True");
    ASSERT_EQ(analytics.Count("music_changed"), 1u);
    EXPECT_EQ(std::get<std::string>(*analytics.Named("music_changed")[0]->Find("is_on")), "True");
}

}  // namespace
}  // namespace kestro
