// The match's completion in the running game on a real store file: the match-completed event's
// listeners (save deleted, match counted), then the rewards composed and credited with their record,
// all committed at once. It is part of the budget from the match-completed event to the results screen's
// first frame (2 ms). The composition alone is timed beside it.
#include <benchmark/benchmark.h>

#include "CompletedSoloMatch.h"
#include "match/results/MatchCompletedRewardsHandler.h"

namespace {
using namespace kestro;
using bench::CompletedSoloMatch;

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
    auto& rewards = match.game->Registry().Get<MatchCompletedRewardsHandler>(match_rewards_assets::Handler);
    for (auto _ : state) benchmark::DoNotOptimize(rewards.ComposeRewards());
}
BENCHMARK(BM_ComposeMatchRewards)->Unit(benchmark::kMicrosecond);

}  // namespace
