// Interstitials under the no-ads entitlement: refused while ads are removed for good or a period runs,
// and the first ad shown after a period brings the "ads are back" popup once.
#include <gtest/gtest.h>

#include "foundation/AwaitablePromises.h"
#include "monetisation/MonetisationTestWorld.h"
#include "monetisation/NoAdsTestWorld.h"

namespace kestro::testing {
namespace {

// Puts the no-ads assets on the same registry and ads system as the base fixture, so an award made
// through the event decides whether the interstitial handler gets an ad.
class NoAdsInterstitialTest : public AdsTest {
  protected:
    NoAdsAssets assets{registry, ads};
    BoolVariable& bought = assets.bought;
    BoolVariable& hadNoAds = assets.hadNoAds;
    BoolVariable& popupShown = assets.popupShown;
    IntEvent& daysAwarded = assets.daysAwarded;
    NoAdsHandler& handler = assets.handler;
    AwaitablePromise& adsAreBack = registry.Create<AwaitablePromise>("ShowAdsAreBackPopup");
    Condition_NoAds& noAds = registry.Create<Condition_NoAds>("Condition_NoAds");
    Condition_TemporarilyNoAdsActive& temporarily =
        registry.Create<Condition_TemporarilyNoAdsActive>("Condition_TemporarilyNoAdsActive");
    int completed = 0;
    int popups = 0;

    void SetUp() override {
        noAds._noAdsBought = &bought;
        temporarily._noAdsHandler = &handler;
        // Two separate reasons to refuse: ads bought off for good, and a period still running.
        ads.noAdsConditions._conditions = {&noAds, &temporarily};
        interstitials._hadNoAdsActive = &hadNoAds;
        interstitials._adsAreBackPopupShown = &popupShown;
        interstitials._onShowAdsAreBackPopup = &adsAreBack;
        adsAreBack.Set([this] {
            ++popups;
            // The popup closes at once, so ShowOne can reach its completion without help from the
            // test.
            return detail::CompletedTask();
        });
        // The base SetUp enables the registry, so the conditions and handler links are set before
        // it; the ad unit then goes in before Start.
        AdsTest::SetUp();
        platform->AddUnit({"inter", engine::AdFormat::Interstitial, false});
        Start();
    }
    // Shows one interstitial through to its completion; true when the platform showed an ad.
    bool ShowOne() {
        size_t before = platform->Shows().size();
        int completedBefore = completed;
        interstitials.ShowInterstitial(
            "level_complete", [this] { ++completed; }, 0);
        world->Frames(1);
        Settle();
        world->Frames(3);
        // A refused request must complete and free the input as well, so this holds whether or not
        // an ad was shown.
        EXPECT_EQ(completed, completedBefore + 1);
        EXPECT_EQ(blocker.HeldAmount(InterstitialsAdsHandler::kProcessName), 0);
        return platform->Shows().size() > before;
    }
};

TEST_F(NoAdsInterstitialTest, APeriodRefusesInterstitialsAndItsEndBringsAdsBackOnce) {
    ASSERT_TRUE(ShowOne());
    daysAwarded.Invoke(2);
    EXPECT_FALSE(ShowOne());
    EXPECT_EQ(popups, 0);

    // Moves the clock by 2 * 86400 * 1000 = 172,800,000 ms, the whole period; the timer notices
    // only on its next tick, hence the Advance below.
    clock.SetMillis(clock.UtcNowMillis() + 2 * NoAdsTimer::kSecondsPerDay * 1000);
    world->Advance(1.0);  // the tick ends the period
    ASSERT_FALSE(handler.HasTemporarilyNoAdsActive());
    EXPECT_TRUE(ShowOne());
    EXPECT_EQ(popups, 1);
    // The popup flag was set by the ad before, so this one adds no second popup.
    EXPECT_TRUE(ShowOne());
    EXPECT_EQ(popups, 1);
}

TEST_F(NoAdsInterstitialTest, ZeroDaysStartNoPeriodAndNoFalseAdsAreBackPopup) {
    daysAwarded.Invoke(0);
    EXPECT_TRUE(ShowOne());
    EXPECT_EQ(popups, 0);
    // The flag stays false because no period began, and that keeps the popup from following the ad
    // above.
    EXPECT_FALSE(hadNoAds.Value());
}

TEST_F(NoAdsInterstitialTest, RemovedForGoodRefusesEveryInterstitial) {
    // 9999 days is the lowest award that removes ads for good instead of starting a period.
    daysAwarded.Invoke(9999);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ShowOne());
    EXPECT_EQ(popups, 0);
}

}  // namespace
}  // namespace kestro::testing
