/*
 * Checks how wall-clock time, saved offsets and timers work together. A manual clock decides what
 * time it is and how much remains, while advancing the world decides when queued notifications and
 * ticks run, so a test that moves one of them sees half of the effect. Offsets and timer records
 * are loaded from JSON text, and text that cannot be read must leave default values and a logged
 * error. The last fixture covers a stopwatch that runs on scaled game time and ignores the wall
 * clock.
 */
#include "foundation/QY_Timer.h"
#include "foundation/TimeController.h"
#include "foundation/TimeUpdater.h"
#include "foundation/TimerWithOffsetVariable.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

using testing::GameTest;

constexpr int64_t kNow = 1767225600;  // the manual clock's start, 2026-01-01T00:00:00Z

// Truncation matters below zero: -1500 ms gives -1, where rounding down would give -2. In the same
// way 999 ms gives 0.
TEST(DateTimeExtensionsTest, TimestampsAreWholeSecondsTruncatedTowardZero) {
    EXPECT_EQ(DateTimeExtensions::ToTimestamp(DateTime{}), 0);
    EXPECT_EQ(DateTimeExtensions::ToTimestamp(DateTimeExtensions::EpochStartTime), 0);
    struct Case {
        int64_t millis;
        int64_t seconds;
    };
    for (Case c : {Case{1000, 1}, Case{-1000, -1}, Case{1999, 1}, Case{-1500, -1}, Case{999, 0}}) {
        SCOPED_TRACE(c.millis);
        EXPECT_EQ(DateTimeExtensions::ToTimestampFromMillis(c.millis), c.seconds);
    }
    EXPECT_EQ(DateTimeExtensions::ToDateTime(-1).ToIso8601(), "1969-12-31T23:59:59");
    EXPECT_EQ(DateTimeExtensions::ToTimestamp(DateTimeExtensions::ToDateTime(kNow)), kNow);
}

class TimeControllerTest : public GameTest {
  protected:
    TimeOffsetVariable& offset = registry.Create<TimeOffsetVariable>("TimeOffset");
    TimeController& controller = registry.Create<TimeController>("TimeController");

    // Links the offset to the controller before enabling, so the controller is complete when it is
    // enabled.
    void SetUp() override {
        offset.key = "time_offset";
        controller._mainTimeOffset = &offset;
        registry.EnableAll();
    }
};

// One day and two hours make 26 hours. The variable uses its new value at once, while the
// controller keeps the old offset until the queued notification has run.
TEST_F(TimeControllerTest, StoredOffsetAppliesFromItsFirstNotification) {
    offset.Serialized_Load(R"({"d":1,"h":2,"m":0,"s":0})");
    EXPECT_EQ(controller.NowTimestamp(), kNow);  // notification still queued
    EXPECT_EQ(offset.Now().unixSeconds, kNow + 26 * 3600);
    world->Frames(1);
    EXPECT_EQ(controller.NowTimestamp(), kNow + 26 * 3600);
    clock.AdvanceSeconds(10.5);
    // The clock moved by 10.5 seconds, and the half second is cut from the timestamp.
    EXPECT_EQ(controller.NowTimestamp(), kNow + 26 * 3600 + 10);
}

// Each part has its own sign and they are simply summed: minus one hour, plus 30 minutes, plus 5
// seconds is -1795. With every part at INT32_MAX the sum is about 1.9e14 seconds, which needs
// 64-bit arithmetic throughout.
TEST_F(TimeControllerTest, NegativeAndMixedOffsets) {
    struct Case {
        TimerOffset o;
        int64_t seconds;
    };
    for (Case c :
         {Case{{-1, 0, 0, 0}, -86400}, Case{{0, -1, 30, 5}, -3600 + 1800 + 5},
          Case{{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}, int64_t(INT32_MAX) * (86400 + 3600 + 60 + 1)}}) {
        SCOPED_TRACE(c.seconds);
        offset.SetValue(c.o);
        world->Frames(1);
        EXPECT_EQ(controller.NowTimestamp(), kNow + c.seconds);
    }
}

TEST_F(TimeControllerTest, CorruptedStoredOffsetIsLoggedAndKeepsTheDefault) {
    // Covers text that is not JSON, a wrong type, a fraction, a number beyond 32 bits, an array in
    // place of an object, and a record cut short.
    const char* bad[] = {"not json", R"({"d":"one"})", R"({"h":1.5})", R"({"m":99999999999})",
                         "[1,2]",    "{\"d\":"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Clearing the log makes each text produce its own error; otherwise the first one would
        // satisfy every later round.
        world->logs.clear();
        offset.Serialized_Load(text);
        world->Frames(1);
        EXPECT_TRUE(world->Logged("Error deserializing TimeOffset", "Core", LogSeverity::Error));
        EXPECT_EQ(offset.Value(), TimerOffset{});
        EXPECT_EQ(controller.NowTimestamp(), kNow);
    }
    // Missing members keep their defaults.
    offset.Serialized_Load(R"({"h":3})");
    EXPECT_EQ(offset.Value(), (TimerOffset{0, 3, 0, 0}));
}

// Mixed signs are written as they are and not folded into a normalized form. Loading into a second
// variable shows that the text alone carries the value.
TEST_F(TimeControllerTest, OffsetSurvivesASaveAndLoad) {
    offset.SetValue({2, -3, 4, -5});
    std::string text = offset.Serialized_Save();
    EXPECT_EQ(text, R"({"d":2,"h":-3,"m":4,"s":-5})");
    auto& other = registry.Create<TimeOffsetVariable>("Other");
    other.Serialized_Load(text);
    EXPECT_EQ(other.Value(), (TimerOffset{2, -3, 4, -5}));
}

class TimerWithOffsetTest : public GameTest {
  protected:
    TimeUpdater& updater = registry.Create<TimeUpdater>("TimeUpdater");
    TimerWithOffsetVariable& timer = registry.Create<TimerWithOffsetVariable>("Timer");
    int updates = 0, expiries = 0, notifications = 0;
    Subscription subs[3];

    // Subscribes after enabling, so the counters start from the test's own actions.
    void SetUp() override {
        timer.key = "timer";
        timer._timeUpdater = &updater;
        registry.EnableAll();
        subs[0] = timer.SubscribeOnUpdate([this] { ++updates; });
        subs[1] = timer.SubscribeOnExpired([this] { ++expiries; });
        subs[2] = timer.Subscribe([this] { ++notifications; });
    }
    // Moves the wall clock and the game time together, one second at a time.
    void Seconds(int n) {
        // The clock moves before the world does, so the tick that runs inside Advance already sees
        // the new second. Going one second at a time gives each tick its own reading.
        for (int i = 0; i < n; ++i) {
            clock.AdvanceSeconds(1);
            world->Advance(1.0);
        }
    }
};

// The timer ticks with 2, 1 and then 0 seconds left, and 0 already counts as expired. Expiry takes
// it out of the updater, so no more ticks come, yet the remaining time keeps falling to -3 because
// it is computed from the clock.
TEST_F(TimerWithOffsetTest, TicksEverySecondAndExpiresOnceWhenNothingRemains) {
    timer.SetStartAndEndTime(kNow, kNow + 3);
    EXPECT_EQ(notifications, 1);  // immediate, not queued
    EXPECT_TRUE(timer.isDirty());
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(timer.Expired());
    Seconds(2);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(expiries, 0);
    EXPECT_EQ(timer.GetRemainingTime().count(), 1);
    Seconds(1);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(expiries, 1);
    EXPECT_TRUE(timer.Expired());
    EXPECT_FALSE(updater.Contains(timer));
    Seconds(3);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(expiries, 1);
    EXPECT_EQ(timer.GetRemainingTime().count(), -3);
}

// Setting the times registers the timer, and its first tick comes a full second of world time
// later. Start ticks immediately, and it raises the expiry again for a timer that has already
// expired, which brings both counters to 2.
TEST_F(TimerWithOffsetTest, PastEndExpiresOnNextTickAfterSetButAtOnceAfterStart) {
    timer.SetStartAndEndTime(kNow - 100, kNow - 10);
    EXPECT_EQ(expiries, 0);
    world->Advance(0.99);
    EXPECT_EQ(expiries, 0);
    world->Advance(0.01);
    EXPECT_EQ(expiries, 1);

    timer.Start();
    EXPECT_EQ(expiries, 2);
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(timer.Expired());
}

// An offset of 59 minutes against an end one hour ahead leaves 60 seconds. The tick comes from the
// change itself, without any world time passing; raising the offset to a full hour leaves 0 and so
// expires the timer.
TEST_F(TimerWithOffsetTest, OwnOffsetMovesItsClockAndTicksAtOnce) {
    timer.SetStartAndEndTime(kNow, kNow + 3600);
    int before = notifications;
    timer.SetTimeOffset({0, 0, 59, 0});
    EXPECT_EQ(notifications, before + 1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(timer.GetRemainingTime().count(), 60);
    EXPECT_EQ(expiries, 0);
    timer.SetTimeOffset({0, 1, 0, 0});
    EXPECT_EQ(expiries, 1);
    EXPECT_EQ(timer.Now().unixSeconds, kNow + 3600);
}

// Loading alone leaves the offset out, so 100 seconds remain. Initialize applies the one minute,
// and 100 - 60 = 40.
TEST_F(TimerWithOffsetTest, LoadedOffsetAppliesAfterInitialize) {
    timer.Serialized_Load(R"({"startTimestamp":1,"endTimestamp":)" + std::to_string(kNow + 100) +
                          R"(,"timeOffset":{"d":0,"h":0,"m":1,"s":0}})");
    EXPECT_EQ(timer.GetRemainingTime().count(), 100);
    timer.Initialize();
    EXPECT_EQ(timer.GetRemainingTime().count(), 40);
    EXPECT_EQ(timer.Serialized_Save(), timer.Serialized());
}

TEST_F(TimerWithOffsetTest, CorruptedRecordsAreLoggedAndLeaveAStoppedDefaultTimer) {
    // Besides wrong types and broken text, 1e30 is a valid JSON number that fits no 64-bit
    // integer.
    const char* bad[] = {R"({"startTimestamp":"x"})",
                         R"({"endTimestamp":1e30})",
                         R"({"timeOffset":{"d":[]}})",
                         R"({"timeOffset":7})",
                         "\"text\"",
                         "{{"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        world->logs.clear();
        timer.Serialized_Load(text);
        EXPECT_TRUE(world->Logged("Error deserializing Timer", "Core", LogSeverity::Error));
        EXPECT_EQ(timer.Value(), TimerDataWithOffset{});
    }
    // A never-set timer expires on its first tick; extreme ends do not overflow.
    timer.Start();
    EXPECT_EQ(expiries, 1);
    // Subtracting the current time from this end would pass the lowest 64-bit value. The result is
    // held at the 32-bit limit, as it is for the far future end below.
    timer.Serialized_Load(R"({"endTimestamp":-9223372036854775807})");
    EXPECT_EQ(timer.GetRemainingTime().count(), INT32_MIN);
    timer.Serialized_Load(R"({"endTimestamp":9223372036854775807})");
    EXPECT_EQ(timer.GetRemainingTime().count(), INT32_MAX);
}

// The first timer was registered first and ticks first, and its callback stops the second during
// that same tick. The second was due as well but must be skipped, so its count stays at 0.
TEST_F(TimerWithOffsetTest, UpdaterRegistersOnceAndSkipsTimersStoppedDuringATick) {
    auto& second = registry.Create<TimerWithOffsetVariable>("Second");
    second._timeUpdater = &updater;
    int secondUpdates = 0;
    auto s = second.SubscribeOnUpdate([&] { ++secondUpdates; });
    auto stopper = timer.SubscribeOnUpdate([&] { second.Stop(); });

    timer.SetStartAndEndTime(kNow, kNow + 100);
    timer.SetStartAndEndTime(kNow, kNow + 100);
    // The first word belongs to the message and the second is the asset's name. Setting the times
    // again keeps the one existing entry.
    EXPECT_TRUE(world->Logged("Timer Timer is already registered.", "Time"));
    EXPECT_EQ(updater.TimerCount(), 1u);
    second.SetStartAndEndTime(kNow, kNow + 100);
    world->Advance(1.0);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(secondUpdates, 0);
    EXPECT_EQ(updater.TimerCount(), 1u);
}

// Without an updater nothing can tick the timer, so starting it logs an error. The times are still
// stored, which is why 5 seconds remain and it is not expired.
TEST_F(TimerWithOffsetTest, TimerWithoutUpdaterIsLoggedOnTheTimeChannel) {
    auto& orphan = registry.Create<TimerWithOffsetVariable>("Orphan");
    orphan.SetStartAndEndTime(kNow, kNow + 5);
    EXPECT_TRUE(world->Logged("Orphan was started without a TimeUpdater", "Time", LogSeverity::Error));
    EXPECT_FALSE(orphan.Expired());
}

TEST_F(TimerWithOffsetTest, DestroyedTimerLeavesTheUpdater) {
    {
        // Owns the timer for the length of this block. Leaving the block destroys it while it is
        // still registered, so its destruction has to remove the entry from the updater.
        AssetRegistry local(ctx);
        auto& shortLived = local.Create<TimerWithOffsetVariable>("ShortLived");
        shortLived._timeUpdater = &updater;
        shortLived.SetStartAndEndTime(kNow, kNow + 100);
        EXPECT_EQ(updater.TimerCount(), 1u);
    }
    EXPECT_EQ(updater.TimerCount(), 0u);
    world->Advance(2.0);  // no tick reaches the destroyed timer
}

class StopwatchTest : public GameTest {};

TEST_F(StopwatchTest, CountsGameTimeWhileNotPaused) {
    QY_Timer timer(loop);
    // At double scale, one second of world time adds 2 to TimePassed. StartedAt reads 1.0 after
    // that first second, so it is not scaled.
    loop.timeScale = 2.0;
    world->Advance(1.0);
    timer.Start();
    EXPECT_TRUE(timer.Started);
    EXPECT_FLOAT_EQ(timer.StartedAt, 1.0f);
    world->Advance(1.0);
    EXPECT_NEAR(timer.TimePassed, 2.0f, 1e-4);
    timer.Pause();
    world->Advance(1.0);
    EXPECT_NEAR(timer.TimePassed, 2.0f, 1e-4);
    timer.Unpause();
    timer.AddTime(10.0f);
    world->Advance(0.5);
    EXPECT_NEAR(timer.TimePassed, 11.0f, 1e-4);
    timer.Start();  // restarts from zero with a single routine
    world->Advance(0.5);
    // Half a second at double scale is 1.0. A routine left over from the first start would have
    // added the same amount again.
    EXPECT_NEAR(timer.TimePassed, 1.0f, 1e-4);
    timer.Stop();
    EXPECT_FALSE(timer.Started);
    world->Advance(1.0);
    // Stopping freezes the counted time and does not reset it.
    EXPECT_NEAR(timer.TimePassed, 1.0f, 1e-4);
}

}  // namespace
}  // namespace kestro
