// The player's bookkeeping after a match and around a purchase: one completed match through the
// statistics, the attribution and rewards-app commands and the "game_end" analytics event, and a
// spend plus an award of a currency with their reports, drained through the dispatcher.
#include <benchmark/benchmark.h>

#include <memory>

#include "dice/DiceContent.h"
#include "economy/EconomyContent.h"
#include "economy/KestroResource.h"
#include "engine/Analytics.h"
#include "engine/AppLifecycle.h"
#include "engine/Clock.h"
#include "engine/EngineLog.h"
#include "engine/FrameLoop.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "foundation/Analytics.h"
#include "foundation/FoundationContent.h"
#include "foundation/GameContext.h"
#include "foundation/StorageCommands.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"
#include "match/MatchContent.h"
#include "shell/ProgressContent.h"

namespace kestro {
namespace {

// Counts events without keeping them, so the sink costs the same on every iteration.
class CountingSink final : public engine::AnalyticsSink {
  public:
    using engine::AnalyticsSink::LogEvent;
    void LogEvent(std::string_view, const std::vector<engine::AnalyticsParam>& params) override {
        events += 1;
        parameters += int64_t(params.size());
    }
    int64_t events = 0, parameters = 0;
};

struct World {
    engine::FrameLoop loop;
    engine::ManualClock clock;
    engine::Random random{3};
    engine::EngineLog engineLog;
    engine::RecordingCrashReporter crash;
    engine::MemoryKeyValueStore store;
    engine::AppLifecycle lifecycle;
    CountingSink sink;
    GameContext ctx{loop, clock, random, engineLog, crash, store, lifecycle};
    AssetRegistry registry{ctx};

    World() {
        engineLog.SetWriter([](engine::EngineLogLevel, std::string_view) {});
        ctx.dispatcher.Attach();
        CreateFoundationContent(registry, {});
        CreatePlayerName(registry);
        CreateDiceContent(registry);
        CreateMatchContent(registry);
        CreateProgressContent(registry, {&sink});
        CreateEconomyContent(registry);
        registry.EnableAll();
        ctx.facade.AddSystem(std::make_unique<AnalyticsSubsystem>(sink));
        ctx.facade.AddSystem(std::make_unique<StorageCommandsSubsystem>(
            registry.Get<IntVariable>(progress_assets::CurrentLevel)));
        auto& mode = registry.Get<GameModeBase>(match_assets::GameModeBot);
        registry.Get<GameplayHandler>(match_assets::GameplayHandler).SetGameMode(&mode);
        mode.PlayerScores.clear();
        mode.PlayerScores.emplace_back("Ann");
        mode.PlayerScores.emplace_back("Bot");
        const DiceCombinationData chance(DiceCombinationType::Chance, 0);
        mode.PlayerScores[0].playerScoreCard.ScoreData[chance] = 240;
        mode.PlayerScores[1].playerScoreCard.ScoreData[chance] = 200;
    }
    ~World() { registry.DisableAll(); }
};

void BM_MatchCompletedBookkeeping(benchmark::State& state) {
    World world;
    auto& completed = world.registry.Get<SimpleEvent>(match_assets::OnMatchCompleted);
    for (auto _ : state) {
        completed.Invoke();
        world.loop.Frames(1);  // the counters' notifications
    }
    state.counters["events"] =
        benchmark::Counter(double(world.sink.events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MatchCompletedBookkeeping);

void BM_SpendAndAward(benchmark::State& state) {
    World world;
    auto& dice = world.registry.Get<KestroResource>(economy_assets::Dice);
    dice.SetValue(1000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(dice.TrySpend(5, "booster_bonus_roll"));
        dice.Award(5, "free_dice");
        world.loop.Frames(1);  // the currency's own queued report and the change notifications
    }
    state.counters["events"] =
        benchmark::Counter(double(world.sink.events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SpendAndAward);

}  // namespace
}  // namespace kestro
