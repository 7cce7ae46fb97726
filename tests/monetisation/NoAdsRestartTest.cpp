// The no-ads entitlement survives a restart on the SQLite store: the ad-free period's end and the
// permanent flag, over the monetisation content and a real file.
#include <gtest/gtest.h>

#include "engine/AppLifecycle.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/TempDir.h"
#include "foundation/FoundationContent.h"
#include "foundation/GameContext.h"
#include "foundation/StorageSystem.h"
#include "foundation/UIContent.h"
#include "monetisation/AdsSystem.h"
#include "monetisation/MonetisationContent.h"
#include "monetisation/NoAdsHandler.h"

namespace kestro {
namespace {

constexpr int64_t kNow = 1'800'000'000;

// One run of the content over the store file; the ads system (no platform) starts after the load.
struct NoAdsRun {
    engine::FrameLoop loop;
    engine::ManualClock clock{kNow * 1000};
    engine::Random random{5};
    engine::EngineLog engineLog;
    engine::RecordingCrashReporter crash;
    engine::AppLifecycle lifecycle;
    engine::SqliteKeyValueStore::Opened opened;
    std::unique_ptr<GameContext> ctx;
    std::unique_ptr<AssetRegistry> registry;

    explicit NoAdsRun(const std::string& file, int64_t now = kNow)
        : clock(now * 1000), opened(engine::SqliteKeyValueStore::Open(file, clock)) {
        engineLog.SetWriter([](engine::EngineLogLevel, std::string_view) {});
        ctx = std::make_unique<GameContext>(loop, clock, random, engineLog, crash, *opened.store, lifecycle);
        ctx->dispatcher.Attach();
        registry = std::make_unique<AssetRegistry>(*ctx);
        FoundationContentOptions options;
        options.storeOpen = &opened.result;
        options.sqliteStore = opened.store.get();
        CreateFoundationContent(*registry, options);
        CreateUIContent(*registry);
        CreateMonetisationContent(*registry, nullptr);
        registry->EnableAll();
        registry->Get<StorageSystem>(assets::StorageSystem).Initialize();
        loop.Frames(1);
        registry->Get<AdsSystem>(assets::AdsSystem).Initialize();
        loop.Frames(2);
    }
    ~NoAdsRun() {
        registry->DisableAll();
        registry.reset();
        ctx.reset();
    }
    NoAdsHandler& Handler() { return registry->Get<NoAdsHandler>(assets::NoAdsHandler); }
    NoAdsTimer& Timer() { return registry->Get<NoAdsTimer>(assets::NoAdsTimer); }
    bool Bought() { return registry->Get<BoolVariable>(assets::NoAdsBought).Value(); }
    void Award(int days) {
        registry->Get<IntEvent>(assets::OnDaysWithNoAdsAwarded).Invoke(days);
        loop.Frames(1);  // the player's group saves once a frame
    }
};

TEST(NoAdsRestartTest, ThePeriodAndThePermanentFlagSurviveARestart) {
    testing::TempDir dir;
    const std::string file = dir.File("kestro.db");
    {
        NoAdsRun first(file);
        ASSERT_TRUE(first.opened.store);
        EXPECT_FALSE(first.Handler().HasTemporarilyNoAdsActive());
        first.Award(3);
        ASSERT_TRUE(first.Handler().HasTemporarilyNoAdsActive());
    }
    {
        NoAdsRun second(file, kNow + 86400);  // a day later: two days left
        EXPECT_EQ(second.Timer().EndTimestamp(), kNow + 3 * 86400);
        EXPECT_TRUE(second.Handler().HasTemporarilyNoAdsActive());
        EXPECT_FALSE(second.Bought());
        second.Award(NoAdsHandler::kPermanentDays);
        EXPECT_TRUE(second.Bought());
    }
    NoAdsRun third(file, kNow + 4 * 86400);  // after the period's end
    EXPECT_TRUE(third.Bought());
    EXPECT_EQ(third.Timer().EndTimestamp(), kNow + 3 * 86400);
    EXPECT_FALSE(third.Handler().HasTemporarilyNoAdsActive());
}

}  // namespace
}  // namespace kestro
