// The running game on a tall phone with a notch and a gesture bar: the match screen is fitted inside
// the device's safe area, and a rotation or an inset that changes refits it and redraws the board's
// bonus line.
#include <gtest/gtest.h>

#include "e2e/HomeGameTest.h"
#include "foundation/SafeAreaContent.h"
#include "foundation/SafeAreaSystem.h"
#include "match/ui/BonusAnimationContent.h"
#include "shell/HomeModeContent.h"

namespace kestro {
namespace {

class SafeAreaE2ETest : public testing::HomeGameTest {
  protected:
    SafeAreaE2ETest() : HomeGameTest("safe-area") {}
    engine::Node& Content() { return *game->Scene().FindByPath("MatchCanvas/MatchScreen/Content"); }
};

TEST_F(SafeAreaE2ETest, TheMatchScreenStaysInsideTheSafeAreaOfATallPhoneAndFollowsItsChanges) {
    engine::Scene& scene = game->Scene();
    scene.SetScreenSize({540, 1200});
    scene.SetSafeAreaInsets({0, 45, 0, 60});
    auto& system = game->Registry().Get<SafeAreaSystem>(assets::SafeAreaSystem);
    ASSERT_TRUE(system.Initialized());
    ASSERT_EQ(Play("wait 0.5s\ntap \"Solo\"\nwaitfor FirstRollButton 5\nwait 0.5s\n"), 0) << log.str();
    EXPECT_EQ(system.safeArea, (engine::Rect{0, 45, 540, 1095}));
    scene.UpdateLayout();
    engine::Rect content = Content().rect.WorldRect();
    EXPECT_NEAR(content.y, 45, 0.5);
    EXPECT_NEAR(content.y + content.height, 1140, 0.5);

    // The gesture bar grows: the screen's bottom edge and the bonus line follow within a few checks.
    engine::Node* line = scene.FindByPath(
        std::string("MatchCanvas/MatchScreen/Content/SoloLayout/SoloBoard/P0C0/") + bonus_nodes::Line);
    ASSERT_NE(line, nullptr);
    const engine::Rect before = line->rect.WorldRect();
    scene.SetSafeAreaInsets({0, 120, 0, 60});
    ASSERT_EQ(Play("wait 0.6s\n"), 0) << log.str();
    scene.UpdateLayout();
    content = Content().rect.WorldRect();
    EXPECT_NEAR(content.y, 120, 0.5);
    const engine::Rect after = line->rect.WorldRect();
    EXPECT_NE(after.y, before.y);
    // Still from the first upper tile to the last.
    engine::Node* aces = scene.FindByPath("MatchCanvas/MatchScreen/Content/SoloLayout/SoloBoard/P0C0/aces");
    ASSERT_NE(aces, nullptr);
    EXPECT_NEAR(after.y + after.height, aces->rect.WorldRect().y + aces->rect.WorldRect().height, 1.0);
}

// Home's navigation bar grows by the safe area's bottom from its authored size, at each change.
TEST_F(SafeAreaE2ETest, HomesNavigationBarStaysAboveTheGestureBar) {
    engine::Scene& scene = game->Scene();
    engine::Node* bar = engine::ScriptDriver::FindTarget(scene, home_nodes::NavBar);
    ASSERT_NE(bar, nullptr);
    const float authored = bar->rect.sizeDelta.y;
    for (float inset : {45.f, 120.f, 0.f}) {
        SCOPED_TRACE(inset);
        scene.SetSafeAreaInsets({0, inset, 0, 60});
        ASSERT_EQ(Play("wait 0.6s\n"), 0) << log.str();
        EXPECT_FLOAT_EQ(bar->rect.sizeDelta.y, authored + inset);
    }
}

}  // namespace
}  // namespace kestro
