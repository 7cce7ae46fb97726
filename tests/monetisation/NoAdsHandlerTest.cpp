// The no-ads entitlement: ad-free days start or extend the timer on the game clock, 9999 or more remove
// ads for good, 0 or less change nothing; the timer's first check, its expiry on the once-a-second
// tick, a stored record that cannot be read, and an interstitial refused while a period runs.
#include <gtest/gtest.h>

#include <climits>

#include "monetisation/NoAdsTestWorld.h"
#include "support/TestContext.h"

namespace kestro::testing {
namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kStart = 1'800'000'000;  // a few years from now, past 32-bit signed time after 9000 days

class NoAdsHandlerTest : public GameTest {
  protected:
    AdsSystem& ads = registry.Create<AdsSystem>("AdsSystem", nullptr);
    NoAdsAssets noAds{registry, ads};
    TimeOffsetVariable& offset = noAds.offset;
    TimeUpdater& updater = noAds.updater;
    NoAdsTimer& timer = noAds.timer;
    BoolVariable& bought = noAds.bought;
    BoolVariable& hadNoAds = noAds.hadNoAds;
    BoolVariable& popupShown = noAds.popupShown;
    IntEvent& daysAwarded = noAds.daysAwarded;
    NoAdsHandler& handler = noAds.handler;
    int expiredCalls = 0;
    Subscription expiredSub;

    void SetUp() override {
        clock.SetMillis(kStart * 1000);
        registry.EnableAll();
        expiredSub = timer.SubscribeOnExpired([this] { ++expiredCalls; });
    }
    void StartAds() {
        ads.Initialize();
        world->Frames(2);
    }
    void At(int64_t unixSeconds) { clock.SetMillis(unixSeconds * 1000); }
};

TEST_F(NoAdsHandlerTest, DaysStartOrExtendThePeriodOrRemoveAdsForGood) {
    enum class Before { None, TwoDaysLeft, Expired };
    struct Case {
        const char* what;
        Before before;
        int days;
        int64_t end;  // expected end, 0 when unchanged from before
        bool permanent, startsPeriod;
    };
    const int64_t twoDaysLeftEnd = kStart + 2 * kDay;
    const Case cases[] = {
        {"a first pack starts a period at now", Before::None, 7, kStart + 7 * kDay, false, true},
        {"9998 days still count as a period", Before::None, 9998, kStart + 9998 * kDay, false, true},
        {"9999 days remove ads for good", Before::None, 9999, 0, true, false},
        {"more than 9999 too", Before::TwoDaysLeft, 20000, twoDaysLeftEnd, true, false},
        {"7 days while 2 remain leave 9", Before::TwoDaysLeft, 7, kStart + 9 * kDay, false, false},
        {"after the end a new period starts at now", Before::Expired, 3, kStart + 3 * kDay, false, true},
        {"0 days change nothing", Before::None, 0, 0, false, false},
        {"negative days change nothing", Before::TwoDaysLeft, -3, twoDaysLeftEnd, false, false},
        {"0 days after an end change nothing", Before::Expired, 0, kStart - kDay, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        At(kStart);
        bought.SetValue(false);
        hadNoAds.SetValue(c.before != Before::None);
        popupShown.SetValue(true);
        timer.SetValue(NoAdsTimerData{c.before == Before::None          ? 0
                                      : c.before == Before::TwoDaysLeft ? twoDaysLeftEnd
                                                                        : kStart - kDay});
        StartAds();
        handler.Initialize();
        const int64_t endBefore = timer.EndTimestamp();

        daysAwarded.Invoke(c.days);
        EXPECT_EQ(timer.EndTimestamp(), c.end ? c.end : endBefore);
        EXPECT_EQ(bought.Value(), c.permanent);
        if (c.startsPeriod) {
            EXPECT_TRUE(hadNoAds.Value());
            EXPECT_FALSE(popupShown.Value());
            EXPECT_TRUE(handler.HasTemporarilyNoAdsActive());
        } else {
            EXPECT_EQ(hadNoAds.Value(), c.before != Before::None);
            EXPECT_TRUE(popupShown.Value());  // no false "ads are back" popup
        }
    }
}

TEST_F(NoAdsHandlerTest, ATimerNeverSetIsExpiredBeforeItsFirstCheck) {
    EXPECT_TRUE(timer.IsExpired());
    EXPECT_FALSE(handler.HasTemporarilyNoAdsActive());
    // A pack taken before the ads system starts: the period runs from now, not from 1970.
    daysAwarded.Invoke(2);
    EXPECT_EQ(timer.EndTimestamp(), kStart + 2 * kDay);
    EXPECT_TRUE(handler.HasTemporarilyNoAdsActive());
    StartAds();
    EXPECT_TRUE(handler.HasTemporarilyNoAdsActive());
    EXPECT_EQ(updater.TimerCount(), 1u);
    EXPECT_FALSE(world->Logged("already", "Time"));
}

TEST_F(NoAdsHandlerTest, AStartWithAnEndInThePastExpiresAtOnceAndLeavesTheFlags) {
    timer.SetValue(NoAdsTimerData{kStart - 10});
    hadNoAds.SetValue(false);
    popupShown.SetValue(true);
    EXPECT_TRUE(timer.IsExpired());  // already before the first check
    StartAds();
    EXPECT_EQ(expiredCalls, 1);
    EXPECT_TRUE(timer.IsExpired());
    EXPECT_FALSE(hadNoAds.Value());
    EXPECT_TRUE(popupShown.Value());
    EXPECT_EQ(updater.TimerCount(), 0u);
}

TEST_F(NoAdsHandlerTest, AStartDuringAPeriodMarksItAndTheTickEndsIt) {
    timer.SetValue(NoAdsTimerData{kStart + 5});
    StartAds();
    EXPECT_TRUE(hadNoAds.Value());
    EXPECT_FALSE(popupShown.Value());
    At(kStart + 4);
    world->Advance(1.0);
    EXPECT_EQ(expiredCalls, 0);
    At(kStart + 5);
    world->Advance(1.0);
    EXPECT_EQ(expiredCalls, 1);
    EXPECT_FALSE(handler.HasTemporarilyNoAdsActive());
    world->Advance(3.0);
    EXPECT_EQ(expiredCalls, 1);  // stopped: expires once
}

TEST_F(NoAdsHandlerTest, RemovingADayWithTenHoursLeftExpiresOnTheNextTick) {
    StartAds();
    EXPECT_EQ(expiredCalls, 1);  // a timer never set expires at its first start
    expiredCalls = 0;
    handler.AddDaysWithNoAds(1);
    At(kStart + 14 * 3600);
    world->Advance(1.0);
    ASSERT_TRUE(handler.HasTemporarilyNoAdsActive());
    handler.DebugRemove1Day();
    world->Advance(1.0);
    EXPECT_FALSE(handler.HasTemporarilyNoAdsActive());
    EXPECT_EQ(expiredCalls, 1);
    handler.DebugAdd1Day();  // a new period from now
    EXPECT_EQ(timer.EndTimestamp(), kStart + 14 * 3600 + kDay);
}

TEST_F(NoAdsHandlerTest, EndsAre64BitAndAStoredRecordThatCannotBeReadIsNoPeriod) {
    StartAds();
    handler.AddDaysWithNoAds(9000);
    ASSERT_GT(timer.EndTimestamp(), int64_t(INT32_MAX));
    timer.Serialize();
    const std::string stored = timer.Serialized();
    timer.SetValue(NoAdsTimerData{});
    timer.Serialized_Load(stored);
    EXPECT_EQ(timer.EndTimestamp(), kStart + 9000 * kDay);

    for (const char* bad : {R"({"noAdsEndDateTime":"soon"})", R"({"noAdsEndDateTime":1.5})", "[1]", "{",
                            R"({"noAdsEndDateTime":1e30})"}) {
        SCOPED_TRACE(bad);
        world->logs.clear();
        timer.Serialized_Load(bad);
        EXPECT_EQ(timer.EndTimestamp(), 0);
        EXPECT_TRUE(world->Logged("NoAdsTimer"));
    }
    // The extreme ends a stored record may hold do not wrap the remaining time.
    timer.SetValue(NoAdsTimerData{INT64_MIN});
    EXPECT_LT(timer.GetRemainingTime().count(), 0);
    timer.SetValue(NoAdsTimerData{INT64_MAX});
    EXPECT_GT(timer.GetRemainingTime().count(), 0);
    handler.AddDaysWithNoAds(5);  // extends without wrapping into the past
    EXPECT_EQ(timer.EndTimestamp(), INT64_MAX);
}

TEST_F(NoAdsHandlerTest, TheGameClocksOffsetMovesNow) {
    offset.SetValue(TimerOffset{2, 0, 0, 0});
    world->Frames(1);  // the offset applies from its change notification
    StartAds();
    handler.AddDaysWithNoAds(1);
    EXPECT_EQ(timer.EndTimestamp(), kStart + 3 * kDay);
}

}  // namespace
}  // namespace kestro::testing
