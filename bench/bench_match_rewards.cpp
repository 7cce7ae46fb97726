// The match's completion in the running game on a real store file: the match-completed event's
// listeners (save deleted, match counted), then the rewards composed and credited with their record,
// all committed at once. It is part of the budget from the match-completed event to the results screen's
// first frame (2 ms). The composition alone is timed beside it.
#include <benchmark/benchmark.h>

#include "BenchContext.h"
#include "app/Game.h"
#include "app/Options.h"
#include "engine/automation/ScriptDriver.h"
#include "match/GameModeSolo.h"
#include "match/MatchContent.h"
#include "match/SaveSystem.h"
#include "match/results/MatchCompletedRewardsHandler.h"

namespace {
using namespace kestro;

struct CompletedSoloMatch {
    bench::BenchDir dir;
    std::unique_ptr<app::Game> game;
    GameModeSolo* solo = nullptr;
    MatchCompletedRewardsHandler* rewards = nullptr;
    SaveSystem* save = nullptr;
    SimpleEvent* onGameStart = nullptr;

    // False when the game did not reach a solo match.
    bool Start() {
        app::Options options;
        options.headless = true;
        options.seed = 5;
        options.dataDir = (dir.path / "data").string();
        game = std::make_unique<app::Game>(options);
        game->Start();
        engine::ScriptDriver driver(game->Scene(), game->Loop());
        if (!driver.Load("waitfor ModeSolo 15\nwait 0.8s\ntap ModeSolo\nwaitfor FirstRollButton 10\n") ||
            driver.RunToEnd(60000) != 0)
            return false;
        AssetRegistry& registry = game->Registry();
        solo = &registry.Get<GameModeSolo>(match_assets::GameModeSolo);
        rewards = &registry.Get<MatchCompletedRewardsHandler>(match_rewards_assets::Handler);
        save = &registry.Get<SaveSystem>(match_assets::SaveSystem);
        onGameStart = &registry.Get<SimpleEvent>(match_assets::OnGameStart);
        for (auto& [key, value] : solo->PlayerScores[0].playerScoreCard.ScoreData)
            if (key.diceCombinationType != DiceCombinationType::Bonus) value = 5;
        registry.Get<IntVariable>(match_assets::Turn).SetValue(13);
        return true;
    }
    // The last box scored and saved, the next completion allowed, as before a real one.
    void Rearm() {
        save->SaveBetweenTurns();
        onGameStart->Invoke();
    }
};

void BM_MatchCompletionWithRewardsCommit(benchmark::State& state) {
    CompletedSoloMatch match;
    if (!match.Start()) {
        state.SkipWithError("no solo match was reached");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        match.Rearm();
        state.ResumeTiming();
        match.solo->TriggerLevelComplete();
    }
}
BENCHMARK(BM_MatchCompletionWithRewardsCommit)->Unit(benchmark::kMicrosecond);

void BM_ComposeMatchRewards(benchmark::State& state) {
    CompletedSoloMatch match;
    if (!match.Start()) {
        state.SkipWithError("no solo match was reached");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(match.rewards->ComposeRewards());
}
BENCHMARK(BM_ComposeMatchRewards)->Unit(benchmark::kMicrosecond);

}  // namespace
