// The chest view offers its skip only when the game's setting and its own flag both allow it.
#include <gtest/gtest.h>

#include "economy/UI_ChestOpeningAnimationKestro.h"
#include "support/TestContext.h"

namespace kestro::testing {
namespace {

class ChestSkipSwitchTest : public GameTest {};

TEST_F(ChestSkipSwitchTest, BothTheSettingAndTheViewFlagMustAllowTheSkip) {
    auto& setting = registry.Create<BoolVariable>("SkipAnimationsEnabled");
    registry.EnableAll();
    struct Case {
        bool setting, flag, offered;
    };
    const Case cases[] = {
        {false, true, false}, {true, false, false}, {true, true, true}, {false, false, false}};
    UI_ChestOpeningAnimationKestro chest;
    chest._kestroSkipAnimationsEnabled = &setting;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("setting ") + (c.setting ? "on" : "off") + ", flag " +
                     (c.flag ? "on" : "off"));
        setting.SetValue(c.setting);
        chest._skipAnimationEnabled = c.flag;
        EXPECT_EQ(chest.SkipAnimationEnabled(), c.offered);
    }
    // The setting is read at each question, not remembered from the first.
    setting.SetValue(false);
    EXPECT_FALSE(chest.SkipAnimationEnabled());
}

}  // namespace
}  // namespace kestro::testing
