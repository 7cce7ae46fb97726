/*
 * Drives the interstitial handler over the headless ad platform and checks that a caller's
 * completion runs exactly once and that the input block is released, whatever becomes of the ad.
 * The fixture links the handler to two flags and an awaitable popup and declares one ad unit. A
 * test sets up the platform's answer, calls Show and steps frames until posted results have
 * arrived. The order being held is: block taken at the call, ad shown after the delay, block
 * released, popup if one is due, then the completion.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/AwaitablePromises.h"
#include "monetisation/MonetisationTestWorld.h"

namespace kestro::testing {
namespace {

using engine::AdFormat;
using engine::HeadlessAdMediation;
using engine::InterstitialOutcome;
using Delivery = HeadlessAdMediation::Delivery;

class InterstitialsAdsHandlerTest : public AdsTest {
  protected:
    BoolVariable& hadNoAds = registry.Create<BoolVariable>("HadNoAdsActive");
    BoolVariable& popupShown = registry.Create<BoolVariable>("AdsAreBackPopupShown");
    AwaitablePromise& adsAreBack = registry.Create<AwaitablePromise>("ShowAdsAreBackPopup");
    int completed = 0;
    int popups = 0;
    std::unique_ptr<engine::TaskCompletionSource<void>> popup;

    void SetUp() override {
        AdsTest::SetUp();
        interstitials._hadNoAdsActive = &hadNoAds;
        interstitials._adsAreBackPopupShown = &popupShown;
        interstitials._onShowAdsAreBackPopup = &adsAreBack;
        // The popup stays open until the test closes it.
        adsAreBack.Set([this] {
            ++popups;
            // A new source for each popup, so the task the handler awaits stays pending until a
            // test calls SetResult on it.
            popup = std::make_unique<engine::TaskCompletionSource<void>>(ctx.tasks);
            return popup->Task();
        });
        // The unit has to be declared before Start, which initializes the ads system.
        platform->AddUnit({"inter", AdFormat::Interstitial, false});
        Start();
    }
    void Show(float delay = 0) {
        interstitials.ShowInterstitial(
            "level_complete", [this] { ++completed; }, delay);
    }
    // Counts only the blocks held under the handler's own process name: 1 while a request is
    // running, 0 once it has let go.
    int Held() const { return blocker.HeldAmount(InterstitialsAdsHandler::kProcessName); }
};

TEST_F(InterstitialsAdsHandlerTest, CompletesExactlyOnceWhetherOrNotShown) {
    struct Case {
        const char* name;
        bool loaded;
        InterstitialOutcome outcome;
        Delivery delivery;
        bool reportTwice;
        size_t shows;
    };
    const Case cases[] = {
        {"shown and closed", true, InterstitialOutcome::Closed, Delivery::Immediate, false, 1},
        {"nothing loaded", false, InterstitialOutcome::Closed, Delivery::Immediate, false, 0},
        {"show failed", true, InterstitialOutcome::NotShown, Delivery::Immediate, false, 1},
        {"closed on another thread", true, InterstitialOutcome::Closed, Delivery::OtherThread, false, 1},
        {"close reported twice", true, InterstitialOutcome::Closed, Delivery::OtherThread, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completed = 0;
        // The platform's list of shows grows across the cases, so only the difference counts: the
        // fourth case starts with 2 entries and ends with 3.
        size_t showsBefore = platform->Shows().size();
        platform->SetLoadState("inter", {c.loaded, 1, "net"});
        platform->nextInterstitial = c.outcome;
        platform->delivery = c.delivery;
        platform->reportTwice = c.reportTwice;
        Show();
        // The block is taken inside the call, before a frame runs, even when nothing is loaded.
        EXPECT_EQ(Held(), 1);
        world->Frames(1);
        Settle();
        // The extra frames give a duplicate close report time to arrive, so a second completion
        // would show up in the count.
        world->Frames(3);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(Held(), 0);
        EXPECT_EQ(platform->Shows().size() - showsBefore, c.shows);
        EXPECT_EQ(popups, 0);
    }
}

TEST_F(InterstitialsAdsHandlerTest, WithoutAnAdsSystemItStillCompletes) {
    interstitials._adsSystem = nullptr;
    Show();
    world->Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Held(), 0);
}

TEST_F(InterstitialsAdsHandlerTest, TheAdWaitsForTheDelayWithInputBlocked) {
    // Held keeps the ad's outcome back until Complete is called, so the test can look at the state
    // while the ad is open.
    platform->delivery = Delivery::Held;
    Show(0.5f);
    world->Advance(0.45);
    EXPECT_TRUE(platform->Shows().empty());
    EXPECT_EQ(Held(), 1);
    // 0.45 s was still short of the 0.5 s delay; 0.45 + 0.1 = 0.55 s is past it.
    world->Advance(0.1);
    ASSERT_EQ(platform->Shows().size(), 1u);
    EXPECT_EQ(platform->Shows()[0].placement, "level_complete");
    world->Frames(3);
    EXPECT_EQ(completed, 0);  // the ad is still on screen
    EXPECT_EQ(Held(), 1);
    platform->Complete();
    world->Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Held(), 0);
}

TEST_F(InterstitialsAdsHandlerTest, AdsAreBackPopupFollowsOnlyTheFirstShownAdAfterANoAdsPeriod) {
    hadNoAds.SetValue(true);
    popupShown.SetValue(false);

    // A refused attempt shows no popup, even right after the period.
    platform->SetLoadState("inter", {false, 0, ""});
    Show();
    world->Frames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(popups, 0);
    EXPECT_FALSE(popupShown.Value());

    platform->SetLoadState("inter", {true, 1, "net"});
    Show();
    world->Frames(2);
    EXPECT_EQ(Held(), 0);  // input comes back before the popup
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(popupShown.Value());
    EXPECT_EQ(completed, 1);  // the caller waits for the popup
    popup->SetResult();
    world->Frames(2);
    EXPECT_EQ(completed, 2);

    // The popup flag is now set, so this ad completes without waiting for a popup.
    Show();
    world->Frames(2);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(completed, 3);
}

TEST_F(InterstitialsAdsHandlerTest, AFailingPopupDoesNotSwallowTheCompletion) {
    hadNoAds.SetValue(true);
    adsAreBack.Clear();
    // The lambda is no coroutine, so the exception leaves the call itself and no task is ever
    // returned to await.
    adsAreBack.Set([]() -> engine::Task<void> { throw std::runtime_error("popup missing"); });
    Show();
    world->Frames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Held(), 0);
    EXPECT_TRUE(world->Logged("popup missing", "Kestro"));
}

}  // namespace
}  // namespace kestro::testing
