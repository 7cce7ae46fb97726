/*
 * Checks when the ad, starter and subscription pack handlers let an offer through. The ad pack
 * tests move a fake device clock or rewrite the list of watch stamps, then ask the handler again,
 * so its answers depend on that list, the limit, the cooldown and local time together. The starter
 * pack tests first check the schedule as a plain function of three numbers, then through a handler
 * wired to a games count. Table cases run on one shared handler, so each case must write all its
 * inputs before asking.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/Clock.h"
#include "monetisation/AdPackHandler.h"
#include "monetisation/StarterPackHandlerBase.h"
#include "monetisation/SubscriptionPackHandler.h"
#include "shell/GamesPlayedHandler.h"
#include "support/TestContext.h"

namespace kestro::testing {
namespace {

// A device clock whose local time is ahead of UTC.
class OffsetClock final : public engine::Clock {
  public:
    // Both fields are public and in whole seconds, so a test moves time or the zone by plain
    // assignment. Local time is their sum, which is how LocalAgo and the RecordWatch check compute
    // it.
    int64_t nowSeconds = 1767225600;
    int64_t offset = 0;
    int64_t UtcNowMillis() const override { return nowSeconds * 1000; }
    int64_t LocalOffsetSeconds() const override { return offset; }
};

class AdPackHandlerTest : public GameTest {
  protected:
    OffsetClock device;
    DateTimeListVariable& watched = registry.Create<DateTimeListVariable>("AdsWatched");
    IntVariable& limit = registry.Create<IntVariable>("AdPackLimit");
    IntVariable& cooldown = registry.Create<IntVariable>("AdPackCooldown");
    AdPackHandler& adPack = registry.Create<AdPackHandler>("AdPackHandler");

    // The references are assigned after EnableAll, so the handler is enabled without them and must
    // read them when asked. The closing frame lets any notification from the two writes go out
    // before a test subscribes.
    void SetUp() override {
        registry.EnableAll();
        adPack._adsWatched = &watched;
        adPack._adPackLimit = &limit;
        adPack._adPackCooldown = &cooldown;
        adPack._clock = &device;
        limit.SetValue(2);
        cooldown.SetValue(24);
        world->Frames(1);
    }
    // A watch `hoursAgo` hours before the local now.
    DateTime LocalAgo(double hoursAgo) const {
        // Stamps hold local seconds, so the zone offset is part of them. With an offset of 3 h, a
        // stamp 25 h ago is nowSeconds + 10800 - 90000, only 22 h before the UTC time. A negative
        // argument gives a stamp ahead of the clock.
        return DateTime{device.nowSeconds + device.offset - int64_t(hoursAgo * 3600)};
    }
};

TEST_F(AdPackHandlerTest, DropsOnlyEntriesStrictlyOlderThanTheCooldown) {
    struct Case {
        const char* name;
        std::vector<double> hoursAgo;  // oldest first
        int limit;
        bool canWatch;
        size_t left;
    };
    // Entries go from the front only, and the first one still inside the window ends the pruning.
    // With {30, 2, 26} the 30 is dropped, the 2 stops the scan and the 26 stays, so two remain and
    // a limit of 2 is full.
    const Case cases[] = {
        {"empty list", {}, 2, true, 0},
        {"all recent, at the limit", {3, 1}, 2, false, 2},
        {"one expired", {25, 1}, 2, true, 1},
        {"exactly the cooldown is kept", {24, 1}, 2, false, 2},
        {"a second past is dropped", {24.0 + 1.0 / 3600, 1}, 2, true, 1},
        {"pruning stops at the first recent entry", {30, 2, 26}, 2, false, 2},
        {"limit 0 never allows", {}, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DateTime> list;
        for (double h : c.hoursAgo) list.push_back(LocalAgo(h));
        watched.SetValue(list);
        limit.SetValue(c.limit);
        // Flushes what the writes above may have queued, so the subscription below counts only
        // what CanWatch causes.
        world->Frames(1);
        int notified = 0;
        auto sub = watched.Subscribe([&] { ++notified; });
        // Writing the list marked it dirty. Clearing the mark here means a dirty list at the end
        // can come only from pruning inside CanWatch.
        watched.SetIsDirty(false);
        EXPECT_EQ(adPack.CanWatch(), c.canWatch);
        EXPECT_EQ(watched.Value().size(), c.left);
        world->Frames(1);
        // Dropping entries is a write (saved even when no watch follows); nothing dropped writes nothing.
        const bool pruned = c.left < c.hoursAgo.size();
        EXPECT_EQ(notified, pruned ? 1 : 0);
        EXPECT_EQ(watched.isDirty(), pruned);
    }
}

TEST_F(AdPackHandlerTest, CountsInLocalTime) {
    device.offset = 3 * 3600;
    // Recorded 25 hours ago in local time: expired. Read as UTC it would look 22 hours old.
    watched.SetValue({LocalAgo(25), LocalAgo(1)});
    limit.SetValue(2);
    EXPECT_TRUE(adPack.CanWatch());
    ASSERT_EQ(watched.Value().size(), 1u);

    adPack.RecordWatch();
    ASSERT_EQ(watched.Value().size(), 2u);
    EXPECT_EQ(watched.Value().back().unixSeconds, device.nowSeconds + device.offset);
    EXPECT_TRUE(watched.isDirty());
    EXPECT_FALSE(adPack.CanWatch());

    // The watch that was 1 h old is now 24 h and 1 s old and drops out, while the one just
    // recorded is 23 h old. One entry against a limit of 2 allows a watch again.
    device.nowSeconds += 23 * 3600 + 1;  // the older of the two passes 24 h
    EXPECT_TRUE(adPack.CanWatch());
}

TEST_F(AdPackHandlerTest, TheCooldownCountsFromTheOldestWatchAndNeverLeavesTheWindow) {
    struct Case {
        const char* name;
        std::vector<double> hoursAgo;  // oldest first
        std::optional<int64_t> left;   // seconds
    };
    // The value is the oldest stamp plus 24 h minus the local now, held between 0 and 24 h: {10,
    // 1} gives 14 h. It does not prune first, since skipping the expired entry in {30, 1} would
    // give 23 h instead of 0.
    const Case cases[] = {
        {"nothing watched: nothing to count down", {}, std::nullopt},
        {"just watched: the whole window", {0}, 24 * 3600},
        {"the oldest counts", {10, 1}, 14 * 3600},
        {"at the window's end", {24}, 0},
        {"past the end: zero, never negative", {30, 1}, 0},
        {"a stamp ahead of the clock counts as now", {-24}, 24 * 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DateTime> list;
        for (double h : c.hoursAgo) list.push_back(LocalAgo(h));
        watched.SetValue(list);
        EXPECT_EQ(adPack.CooldownRemainingSeconds(), c.left);
    }
}

// Three watches fill a limit of three; then the device's clock or zone moves. The window never lets a
// fourth watch in while three stand in it, and its countdown stays within the window.
TEST_F(AdPackHandlerTest, ClockAndTimeZoneChangesNeverOpenTheWindowEarlyNorCountBelowZero) {
    struct Case {
        const char* name;
        int64_t clockShift;   // seconds the device's clock moves after the watches
        int64_t offsetShift;  // seconds the local zone moves
        bool canWatch;
    };
    // Moving back puts the stamps ahead of local time, and they must still count as watches.
    // Moving three hours east only ages them, which is well short of the 24 h window.
    const Case cases[] = {
        {"clock back a day", -86400, 0, false},
        {"clock on a week", 7 * 86400, 0, true},
        {"zone three hours east", 0, 3 * 3600, false},
        {"zone twelve hours west", 0, -12 * 3600, false},
        {"zone back a day in all", -86400, -12 * 3600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shifts below are added to the clock, so without this reset each case would start
        // from the previous one's moved time.
        device.nowSeconds = 1767225600;
        device.offset = 0;
        limit.SetValue(3);
        watched.SetValue({});
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(adPack.CanWatch());
            adPack.RecordWatch();
            // Spaces the stamps a minute apart, oldest first. After three watches the first is 180
            // s old; a shift of 3 h east makes it 10980 s old and leaves 75420 s to count down.
            device.nowSeconds += 60;
        }
        EXPECT_FALSE(adPack.CanWatch());
        device.nowSeconds += c.clockShift;
        device.offset += c.offsetShift;
        EXPECT_EQ(adPack.CanWatch(), c.canWatch);
        EXPECT_LE(watched.Value().size(), 3u);
        const std::optional<int64_t> left = adPack.CooldownRemainingSeconds();
        // After the jump of a week CanWatch has dropped all three stamps, and an empty list has no
        // countdown to check.
        if (left) {
            EXPECT_GE(*left, 0);
            EXPECT_LE(*left, 24 * 3600);
        }
    }
}

TEST_F(AdPackHandlerTest, MissingReferencesNeverAllow) {
    // The list is empty and the limit was 2, so a watch would be allowed if the reference were
    // still there.
    adPack._adPackLimit = nullptr;
    EXPECT_FALSE(adPack.CanWatch());
}

TEST(StarterPackScheduleTest, FrequencyRules) {
    struct Case {
        int games, minimum, frequency;
        bool due;
    };
    // Below the minimum nothing is due. Frequency 0 is due at the minimum only, a negative one at
    // each count from the minimum on, and a positive one when games minus minimum is a multiple of
    // it: with 5 and 3, the count 8 is due and 7 is not.
    const Case cases[] = {
        {4, 5, 0, false},  {5, 5, 0, true},   {6, 5, 0, false}, {4, 5, -1, false}, {5, 5, -1, true},
        {99, 5, -1, true}, {5, 5, 3, true},   {6, 5, 3, false}, {7, 5, 3, false},  {8, 5, 3, true},
        {11, 5, 3, true},  {12, 5, 3, false}, {0, 0, 1, true},  {1, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "games " << c.games << " min " << c.minimum << " freq " << c.frequency);
        EXPECT_EQ(StarterPackHandlerBase::IsDue(c.games, c.minimum, c.frequency), c.due);
    }
}

class StarterPackHandlerTest : public GameTest {
  protected:
    IntVariable& played = registry.Create<IntVariable>("GamesPlayed_Bot");
    GamesPlayedHandler& games = registry.Create<GamesPlayedHandler>("GamesPlayedHandler");
    BoolVariable& active = registry.Create<BoolVariable>("StarterPackActive");
    IntVariable& minimum = registry.Create<IntVariable>("StarterPackMinimumGames");
    IntVariable& frequency = registry.Create<IntVariable>("StarterPackFrequency");
    StarterPackHandler& pack = registry.Create<StarterPackHandler>("StarterPackHandler");

    void SetUp() override {
        registry.EnableAll();
        games._gamesPlayedVariables = {{nullptr, &played}};
        pack._isActive = &active;
        pack._gamesPlayedHandler = &games;
        pack._minimumGamesPlayed = &minimum;
        pack._frequency = &frequency;
        // With minimum 3 and frequency 2 the popup is due at 3, 5, 7 and so on, which is why 5
        // shows it below and 6 does not.
        minimum.SetValue(3);
        frequency.SetValue(2);
    }
};

TEST_F(StarterPackHandlerTest, OnlyWhenActiveAndFromTheMinimumOn) {
    played.SetValue(5);
    EXPECT_FALSE(pack.ShowStarterPackPopup());  // off
    active.SetValue(true);
    EXPECT_TRUE(pack.ShowStarterPackPopup());
    played.SetValue(6);
    EXPECT_FALSE(pack.ShowStarterPackPopup());
    played.SetValue(1);
    // A negative frequency accepts each count from the minimum on, so only the minimum of 3 can
    // refuse the count of 1.
    frequency.SetValue(-1);
    EXPECT_FALSE(pack.ShowStarterPackPopup());  // below the minimum
    pack._gamesPlayedHandler = nullptr;
    // Three games would be due under these settings, so the refusal comes from the missing handler
    // reference.
    played.SetValue(3);
    EXPECT_FALSE(pack.ShowStarterPackPopup());
}

TEST_F(GameTest, StarterPackPlaceholderAnswersTheRequestOnTheNextFrame) {
    auto& open = registry.Create<ActionEvent>("OpenStarterPack");
    auto& placeholder = registry.Create<StarterPackPopupPlaceholder>("Placeholder");
    placeholder._onOpenPopup = &open;
    registry.EnableAll();
    int closed = 0;
    open.Invoke([&] { ++closed; });
    // The placeholder must not call back from inside Invoke; the answer waits for the next frame.
    EXPECT_EQ(closed, 0);
    world->Frames(1);
    EXPECT_EQ(closed, 1);
}

TEST_F(GameTest, SubscriptionPackSetsItsHomeTriggerOnlyWhenFree) {
    for (bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "already set" : "free");
        // A fresh world for each case, because a promise set in the first would still be set in
        // the second.
        TestWorld w;
        auto& promise = w.registry.Create<AwaitableBoolPromise>("Promise");
        // Answers false where the handler's own task answers true, so the result tells whose task
        // the promise holds. It is set before EnableAll, and the handler must find it there and
        // leave it alone.
        if (taken) promise.Set([]() -> engine::Task<bool> { co_return false; });
        auto& handler = w.registry.Create<SubscriptionPackHandler>("SubscriptionPackHandler");
        handler._homeTriggerPromise = &promise;
        w.registry.EnableAll();
        engine::Task<bool> answer = promise.Get();
        ASSERT_TRUE(answer.IsDone());
        EXPECT_EQ(answer.Result(), !taken);
        EXPECT_FALSE(w.Logged("already initialized"));
    }
}

}  // namespace
}  // namespace kestro::testing
