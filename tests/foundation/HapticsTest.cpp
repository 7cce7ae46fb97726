/*
 * Plays two haptic assets through one shared system into a recording output, so a test can read
 * what would have been sent. Each asset points to the system, and the system to the output and to
 * the on/off variable. The tests change one value or link at a time and look at the list of
 * recorded plays.
 */
#include "foundation/Haptics.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

class HapticsTest : public testing::GameTest {
  protected:
    engine::RecordingHapticsOutput out;
    BoolVariable& setting = registry.Create<BoolVariable>("Haptics");
    HapticSystem& haptics = registry.Create<HapticSystem>("HapticSystem");
    HapticData& tap = registry.Create<HapticData>("Haptic_Select");
    HapticData& rumble = registry.Create<HapticData>("Haptic_Rumble");

    // The links and values are in place before EnableAll runs, so nothing is enabled half wired.
    HapticsTest() {
        setting._defaultValue = true;
        haptics._output = &out;
        haptics._hapticsEnabled = &setting;
        tap._hapticSystem = &haptics;
        tap._presetType = HapticData::PresetType::Selection;
        rumble._hapticSystem = &haptics;
        rumble._hapticDataType = HapticData::HapticDataType::ContinuousPattern;
        rumble._intensity = 0.6f;
        rumble._sharpness = 0.3f;
        rumble._duration = 0.4f;
        registry.EnableAll();
    }
};

TEST_F(HapticsTest, PresetsAndPatternsPlayOnlyWhileTheSettingIsOn) {
    tap.Play();
    rumble.Play();
    ASSERT_EQ(out.played.size(), 2u);
    EXPECT_FALSE(out.played[0].continuous);
    EXPECT_EQ(out.played[0].preset, engine::HapticPreset::Selection);
    EXPECT_TRUE(out.played[1].continuous);
    EXPECT_FLOAT_EQ(out.played[1].intensity, 0.6f);
    EXPECT_FLOAT_EQ(out.played[1].sharpness, 0.3f);
    EXPECT_FLOAT_EQ(out.played[1].duration, 0.4f);

    setting.SetValue(false);
    tap.Play();
    rumble.Play();
    // The two plays are the ones from before the switch; a play let through now would make it
    // three or four.
    EXPECT_EQ(out.played.size(), 2u);
}

// Each play lacks something different: a preset, a system, an output. The output is cut last,
// since the first two silences prove something only while it is still connected.
TEST_F(HapticsTest, NonePresetAndMissingWiringPlayNothing) {
    tap._presetType = HapticData::PresetType::None;
    tap.Play();
    HapticData& loose = registry.Create<HapticData>("Haptic_Loose");
    loose.Play();
    haptics._output = nullptr;
    rumble.Play();
    EXPECT_TRUE(out.played.empty());
}

}  // namespace
}  // namespace kestro
