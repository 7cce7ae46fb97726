/*
 * Checks that a request for a rewarded ad ends in one of three callbacks, that the input block is
 * gone by then, and that reward times are kept under a cap. The tests script the headless
 * platform's load state, outcome and delivery, start the ads system, call ShowRewardAd and step
 * frames so that posted results can run. The last two tests turn to the ads system itself: which
 * loaded ad it prefers, and when it counts as initialized.
 */
#include <gtest/gtest.h>

#include "monetisation/MonetisationTestWorld.h"

namespace kestro::testing {
namespace {

using engine::AdFormat;
using engine::HeadlessAdMediation;
using engine::RewardedOutcome;
using Delivery = HeadlessAdMediation::Delivery;

class RewardedAdsHandlerTest : public AdsTest {
  protected:
    // One counter for each callback passed by Show. Nothing here resets them between calls, so
    // tests that loop over cases clear them by hand.
    int rewards = 0, notRewarded = 0, notLoaded = 0;
    void Show(const std::string& placement = "ad_pack_dice") {
        rewarded.ShowRewardAd(
            placement, [this] { ++rewards; }, [this] { ++notRewarded; }, [this] { ++notLoaded; });
    }
    // Looks at the handler's own process name, so 1 means this handler is blocking input and 0
    // means it has let go.
    int Held() const { return blocker.HeldAmount(RewardedAdsHandler::kProcessName); }
};

TEST_F(RewardedAdsHandlerTest, ExactlyOneActionRunsOnTheMainThreadAfterTheBlockIsRemoved) {
    struct Case {
        const char* name;
        bool loaded;
        // Scripted answer for a show that takes place. The "nothing loaded" row asks for Rewarded
        // and still expects notLoaded, because no ad is shown.
        RewardedOutcome outcome;
        Delivery delivery;
        bool reportTwice;
        int rewards, notRewarded, notLoaded;
    };
    const Case cases[] = {
        {"reward", true, RewardedOutcome::Rewarded, Delivery::Immediate, false, 1, 0, 0},
        {"closed early", true, RewardedOutcome::NotRewarded, Delivery::Immediate, false, 0, 1, 0},
        {"show failed", true, RewardedOutcome::Unavailable, Delivery::Immediate, false, 0, 0, 1},
        {"nothing loaded", false, RewardedOutcome::Rewarded, Delivery::Immediate, false, 0, 0, 1},
        {"reward from another thread", true, RewardedOutcome::Rewarded, Delivery::OtherThread, false, 1, 0,
         0},
        {"close from another thread", true, RewardedOutcome::NotRewarded, Delivery::OtherThread, false, 0, 1,
         0},
        {"reward reported twice", true, RewardedOutcome::Rewarded, Delivery::OtherThread, true, 1, 0, 0},
        {"close reported twice", true, RewardedOutcome::NotRewarded, Delivery::Immediate, true, 0, 1, 0},
    };
    // The unit is registered once, before Start; the rows below change its load state and leave
    // the unit in place.
    platform->AddUnit({"rewarded", AdFormat::Rewarded, false}, {true, 1.0, "net"});
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rewards = notRewarded = notLoaded = 0;
        platform->SetLoadState("rewarded", {c.loaded, 1.0, "net"});
        platform->nextRewarded = c.outcome;
        platform->delivery = c.delivery;
        platform->reportTwice = c.reportTwice;
        // Stays at -1 if no callback runs, so the later comparison with 0 also proves that one
        // did.
        int seenHeld = -1;
        rewarded.ShowRewardAd(
            "ad_pack_dice",
            [&] {
                seenHeld = Held();
                ++rewards;
            },
            [&] {
                seenHeld = Held();
                ++notRewarded;
            },
            [&] {
                seenHeld = Held();
                ++notLoaded;
            });
        Settle();
        // Two more frames give a repeated report time to arrive. If the handler acted on it, a
        // count would be 2 instead of 1.
        world->Frames(2);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(notRewarded, c.notRewarded);
        EXPECT_EQ(notLoaded, c.notLoaded);
        EXPECT_EQ(seenHeld, 0);  // the block is gone before the action runs
        EXPECT_EQ(Held(), 0);
    }
}

TEST_F(RewardedAdsHandlerTest, InputStaysBlockedAndNoRewardUntilTheViewCompletes) {
    platform->AddUnit({"rewarded", AdFormat::Rewarded, false});
    Start();
    // Held delivery keeps the result back until Complete is called, so the five frames below show
    // that passing time alone neither pays nor unblocks.
    platform->delivery = Delivery::Held;
    Show();
    world->Frames(5);
    EXPECT_EQ(Held(), 1);
    EXPECT_EQ(rewards + notRewarded + notLoaded, 0);
    // The reward time is stored with the reward, not when the ad opens.
    EXPECT_TRUE(stamps.Value().empty());

    EXPECT_EQ(platform->Complete(), 1);
    EXPECT_EQ(rewards, 0);  // posted, not run on the reporting call
    world->Frames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(stamps.Value().size(), 1u);
}

TEST_F(RewardedAdsHandlerTest, NothingLoadedReportsAndOpensTheNoticeWithinTheCall) {
    platform->AddUnit({"rewarded", AdFormat::Rewarded, false}, {false, 0, ""});
    Start();
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        // Replaces the reachability check so that both notice texts can be reached without
        // depending on the machine's network.
        rewarded._internetReachability = [online] { return online; };
        std::vector<std::string> notice;
        std::vector<GenericPopupButton> buttons;
        auto sub = openPopup.Subscribe(
            [&](const std::string& title, const std::string& text, const std::vector<GenericPopupButton>& b) {
                notice = {title, text};
                buttons = b;
            });
        int closes = 0;
        auto closeSub = closePopup.Subscribe([&] { ++closes; });
        analytics.events.clear();
        // Show counts into the fixture's member, which still holds 1 from the first pass.
        notLoaded = 0;

        Show("bonus_roll");
        EXPECT_EQ(notLoaded, 1);  // synchronous: no frame needed
        EXPECT_EQ(Held(), 0);
        auto sent = analytics.Named("ad_unavailable_rewarded");
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_NE(sent[0]->Find("location"), nullptr);
        EXPECT_EQ(*sent[0]->Find("location"), engine::AnalyticsValue(std::string("bonus_roll")));
        EXPECT_EQ(notice, (std::vector<std::string>{
                              "no_ads", online ? "ads_unavailable" : "ads_unavailable_internet"}));
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons[0].text, "ok");
        // The button's action raises the close event, which is how the notice gets dismissed.
        buttons[0].action();
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(RewardedAdsHandlerTest, EmptyActionsAndAMissingSystemAreSafe) {
    platform->AddUnit({"rewarded", AdFormat::Rewarded, false});
    Start();
    // With no actions to run, the reward path still finishes: the block is released and one stamp
    // is stored.
    rewarded.ShowRewardAd("p", {}, {}, {});
    world->Frames(1);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(stamps.Value().size(), 1u);

    // Without a system the request ends as "not loaded" inside the call, which is why no frame is
    // stepped before the checks.
    rewarded._adsSystem = nullptr;
    Show();
    EXPECT_EQ(notLoaded, 1);
    EXPECT_EQ(Held(), 0);
}

TEST_F(RewardedAdsHandlerTest, RewardStampsKeepTheNewestUpToTheCap) {
    platform->AddUnit({"rewarded", AdFormat::Rewarded, false});
    Start();
    const int64_t t0 = clock.UtcNowSeconds();
    struct Case {
        const char* name;
        std::vector<int64_t> before;
        int max;
        bool save;
        // With a cap of 3, {1, 2, 3} plus the new 100 makes four entries, so the oldest goes and
        // {2, 3, 100} remains. A lowered cap trims several at once, and a cap of zero drops even
        // the new stamp. With saving off the list is left as it was.
        std::vector<int64_t> after;  // offsets from t0; 100 is the new reward
    };
    const Case cases[] = {
        {"below the cap", {1, 2}, 3, true, {1, 2, 100}},
        {"at the cap", {1, 2, 3}, 3, true, {2, 3, 100}},
        {"cap lowered", {1, 2, 3, 4, 5}, 3, true, {4, 5, 100}},
        {"cap of one", {1, 2}, 1, true, {100}},
        {"cap of zero", {1}, 0, true, {}},
        {"saving off", {1, 2}, 3, false, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int64_t> before;
        for (int64_t s : c.before) before.push_back(t0 + s);
        stamps.SetValue(before);
        config.maxRewardedAdsTimestampsCount = c.max;
        config.saveRewardedAdsTimestamps = c.save;
        // Puts the reward at offset 100, later than the stamps already in the list, so it is the
        // newest entry.
        clock.SetSeconds(t0 + 100);
        Show();
        world->Frames(1);
        ASSERT_EQ(rewards, 1);
        // The reward count is cleared here so that the next row can again expect exactly 1.
        rewards = 0;
        std::vector<int64_t> expected;
        for (int64_t s : c.after) expected.push_back(t0 + s);
        EXPECT_EQ(stamps.Value(), expected);
    }
}

TEST_F(AdsTest, HighestPriorityLoadedAdIsTheFirstOfTheHighestRevenue) {
    platform->AddUnit({"a", AdFormat::Rewarded, false}, {false, 9.0, "x"});
    platform->AddUnit({"b", AdFormat::Rewarded, true}, {true, 2.0, "x"});
    platform->AddUnit({"c", AdFormat::Rewarded, false}, {true, 2.0, "x"});
    platform->AddUnit({"d", AdFormat::Rewarded, false}, {true, 0.5, "x"});
    platform->AddUnit({"i", AdFormat::Interstitial, false}, {true, 50.0, "x"});
    EXPECT_EQ(ads.rewardedAds.GetHighestPriorityLoadedAd(), nullptr);  // not started yet
    Start();
    // "a" has the highest revenue but is not loaded, and "i" is an interstitial. That leaves "b"
    // and "c" tied at 2.0, and "b" was added first.
    const QY_Ad* best = ads.rewardedAds.GetHighestPriorityLoadedAd();
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->adUnit.id, "b");
    EXPECT_TRUE(best->adUnit.is_high_cpm);

    // Load states are read again at every question.
    platform->SetLoadState("d", {true, 3.0, "x"});
    // At 3.0, "d" now beats "b" at 2.0, although "b" is the unit flagged is_high_cpm: the flag
    // does not outrank revenue.
    EXPECT_EQ(ads.rewardedAds.GetHighestPriorityLoadedAd()->adUnit.id, "d");
    for (const char* id : {"b", "c", "d"}) platform->SetLoadState(id, {false, 0, ""});
    EXPECT_EQ(ads.rewardedAds.GetHighestPriorityLoadedAd(), nullptr);
    EXPECT_FALSE(ads.rewardedAds.IsReady());
}

TEST_F(AdsTest, SystemReportsOnceThePlatformAnswersEvenWhenItFails) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "ok" : "failed");
        platform->initializeSucceeds = ok;
        platform->delivery = HeadlessAdMediation::Delivery::Held;
        // Returns the system to its uninitialized state, so the second pass does not start from
        // the first pass's answer.
        ads.Reset();
        ads.Initialize();
        world->Frames(2);
        EXPECT_FALSE(ads.Initialized());
        platform->Complete();
        world->Frames(2);
        EXPECT_TRUE(ads.Initialized());
        // Initialized() means that the platform has answered, and it is true in both passes.
        // Success or failure is found in rewardedAds.initialized, so a caller that needs working
        // ads can't rely on the system flag alone.
        EXPECT_EQ(ads.rewardedAds.initialized, ok);
    }
}

}  // namespace
}  // namespace kestro::testing
