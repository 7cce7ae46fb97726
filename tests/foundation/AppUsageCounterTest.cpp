// The app's starts and foreground seconds: counted on top of the stored values, not while in the
// background, and answered on the command bus.
#include <gtest/gtest.h>

#include "foundation/AnalyticsCommands.h"
#include "foundation/AppUsageCounter.h"
#include "foundation/StorageSystem.h"
#include "support/TestContext.h"

namespace kestro::testing {
namespace {

class AppUsageCounterTest : public GameTest {
  protected:
    IntVariable& starts = registry.Create<IntVariable>("Starts");
    IntVariable& seconds = registry.Create<IntVariable>("Seconds");
    StorageSystem& storage = registry.Create<StorageSystem>("StorageSystem");
    AppUsageCounter& counter = registry.Create<AppUsageCounter>("AppUsageCounter");

    void SetUp() override {
        counter._appStarts = &starts;
        counter._timeSpent = &seconds;
        counter._storageSystem = &storage;
        ctx.facade.CreateInstance();
        ctx.facade.AddSystem(std::make_unique<AppUsageCommandsSubsystem>(counter));
        registry.EnableAll();
    }
    int Sessions() { return ctx.facade.ExecuteWithDefault<int>(AnalyticsCommands::GetSessionCount, -1); }
    int Spent() { return ctx.facade.ExecuteWithDefault<int>(AnalyticsCommands::GetTimeSpent, -1); }
};

TEST_F(AppUsageCounterTest, AStartAddsToTheLoadedCountAndForegroundSecondsAreCountedWhole) {
    // The stored values arrive with the storage's load; the start counts only then.
    starts.SetValue(4);
    seconds.SetValue(100);
    world->Advance(3.0);
    EXPECT_EQ(Sessions(), 4);
    EXPECT_EQ(Spent(), 100);
    storage.onSystemInitialized.Raise();
    storage.onSystemInitialized.Raise();  // one start per run
    EXPECT_EQ(Sessions(), 5);

    world->Advance(2.5);
    EXPECT_EQ(Spent(), 102);
    ctx.facade.Notify(AppSubsystemEvents::PauseChanged, true);
    world->Advance(10.0);
    EXPECT_EQ(Spent(), 102) << "the background does not count";
    ctx.facade.Notify(AppSubsystemEvents::PauseChanged, false);
    world->Advance(0.6);
    EXPECT_EQ(Spent(), 103) << "the half second before the pause still counts";
}

}  // namespace
}  // namespace kestro::testing
