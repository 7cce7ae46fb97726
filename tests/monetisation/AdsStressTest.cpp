// Ten thousand ad attempts with random outcomes, report threads, delays and duplicate reports: each one
// calls back exactly once, on the main thread, and neither input block is left behind.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "monetisation/MonetisationTestWorld.h"

namespace kestro::testing {
namespace {

using engine::AdFormat;
using engine::HeadlessAdMediation;
using Delivery = HeadlessAdMediation::Delivery;

class AdsStressTest : public AdsTest {};

TEST_F(AdsStressTest, EveryAttemptEndsOnceOnTheMainThread) {
    platform->AddUnit({"inter", AdFormat::Interstitial, false}, {true, 1, "net"});
    platform->AddUnit({"rew", AdFormat::Rewarded, false}, {true, 1, "net"});
    Start();
    // The fixed seed repeats the same sequence of choices on each run with the same library. The
    // timing of the threads still varies.
    std::mt19937 random(20261229);
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    platform->choose = [&](const HeadlessAdMediation::Shown&) {
        HeadlessAdMediation::Choice c;
        // The counts given to `pick` here and below cover enum values from 0 up: three deliveries,
        // two interstitial outcomes, three rewarded ones. An enumerator added at the end is not
        // drawn until its count is raised.
        c.delivery = Delivery(pick(3));
        c.interstitial = engine::InterstitialOutcome(pick(2));
        c.rewarded = engine::RewardedOutcome(pick(3));
        c.reportTwice = pick(4) == 0;
        c.delay = std::chrono::microseconds(pick(3) == 0 ? pick(300) : 0);
        return c;
    };
    const std::thread::id main = std::this_thread::get_id();
    constexpr int kAttempts = 10000;
    // One counter per attempt: in a plain sum, a lost callback and a doubled one would cancel out.
    std::vector<int> calls(kAttempts, 0);
    int offMain = 0;
    auto done = [&](int i) {
        // `i` is captured by value, since the callback may run long after the loop has moved on.
        return [&, i] {
            ++calls[size_t(i)];
            if (std::this_thread::get_id() != main) ++offMain;
        };
    };
    for (int i = 0; i < kAttempts; ++i) {
        platform->SetLoadState(pick(2) ? "inter" : "rew", {pick(5) != 0, 1, "net"});
        if (pick(2))
            interstitials.ShowInterstitial("level_complete", done(i), pick(4) == 0 ? 0.05f : 0.0f);
        else
            rewarded.ShowRewardAd("bonus_roll", done(i), done(i), done(i));
        // Frames run after only about one attempt in eight, so attempts overlap and some start
        // while an ad is still up.
        if (pick(8) == 0) world->Frames(1);
        if (i % 97 == 0) {
            platform->JoinThreads();
            platform->Complete();
            world->Frames(2);
        }
    }
    // Everything still held or travelling arrives, and the delayed shows run.
    for (int round = 0; round < 4; ++round) {
        // 0.1 seconds exceeds the longest show delay of 0.05. Threads are joined and held reports
        // completed before the frames that deliver them, and the rounds repeat because a delayed
        // show brings new reports.
        world->Advance(0.1);
        platform->JoinThreads();
        platform->Complete();
        world->Frames(3);
    }
    int missing = 0, doubled = 0;
    for (int c : calls) {
        missing += c == 0;
        doubled += c > 1;
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(doubled, 0);
    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(blocker.HeldAmount(InterstitialsAdsHandler::kProcessName), 0);
    EXPECT_EQ(blocker.HeldAmount(RewardedAdsHandler::kProcessName), 0);
    EXPECT_TRUE(blocker.IsEmpty());
}

}  // namespace
}  // namespace kestro::testing
