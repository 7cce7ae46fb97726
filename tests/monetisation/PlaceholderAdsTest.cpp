/*
 * Plays a rewarded ad through the placeholder platform and checks what the player gets from it.
 * The fixture connects the rewarded handler to an ads system built on that platform, and the test
 * presses the ad's own buttons while it moves time forward. Results are read from two counters and
 * from the input blocker, after a frame has run.
 */
#include <gtest/gtest.h>

#include "engine/AdsPlaceholder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Selectable.h"
#include "foundation/ProcessesVariable.h"
#include "monetisation/AdsSystem.h"
#include "monetisation/RewardedAdsHandler.h"
#include "support/TestContext.h"

namespace kestro::testing {
namespace {

// The rewarded entry point over the desktop's placeholder ads, as the player meets it.
class PlaceholderAdsTest : public GameTest {
  protected:
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>(loop);
    // Built from *scene, so it has to be declared after it: members are constructed in declaration
    // order.
    engine::PlaceholderAdMediation platform{*scene, 5.0};
    ProcessesVariable& blocker = registry.Create<ProcessesVariable>("Processes");
    AdsSystem& ads = registry.Create<AdsSystem>("AdsSystem", &platform);
    QuelloryGameConfig_AdsTools& config = registry.Create<QuelloryGameConfig_AdsTools>("GameConfig_AdsTools");
    RewardedAdsHandler& rewarded = registry.Create<RewardedAdsHandler>("RewardedAdsHandler");

    // The scene goes while its loop lives; the registry (holding the platform's user) after it.
    ~PlaceholderAdsTest() override {
        scene.reset();
        world.reset();
    }
    void SetUp() override {
        config.globalInputBlocker = &blocker;
        rewarded._adsSystem = &ads;
        registry.EnableAll();
        ads.Initialize();
        world->Frames(2);
    }
};

TEST_F(PlaceholderAdsTest, TheRewardWaitsForACompletedView) {
    int rewards = 0, skipped = 0;
    auto show = [&] {
        rewarded.ShowRewardAd(
            "ad_pack_dice", [&] { ++rewards; }, [&] { ++skipped; }, {});
    };

    show();
    engine::AdsPlaceholder* ad = platform.Current();
    ASSERT_NE(ad, nullptr);
    // The platform was given 5.0 seconds. At 4.9 the close press changes nothing and input stays
    // blocked; 0.2 more makes 5.1, and the same press pays the reward.
    world->Advance(4.9);
    ad->closeButton->Press();
    world->Frames(1);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(blocker.IsEmpty());

    world->Advance(0.2);
    ad->closeButton->Press();
    world->Frames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(skipped, 0);
    EXPECT_TRUE(blocker.IsEmpty());

    show();
    ASSERT_NE(platform.Current(), nullptr);
    world->Advance(1.0);
    // Skipping after one second takes the second callback, so the reward count stays at 1 from the
    // first view.
    platform.Current()->skipButton->Press();
    world->Frames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(skipped, 1);
    EXPECT_TRUE(blocker.IsEmpty());
}

}  // namespace
}  // namespace kestro::testing
