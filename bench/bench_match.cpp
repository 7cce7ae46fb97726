// Whole matches against the computer opponent, headless, through the real hub, modes, events and
// variables (BotMatchSimulator): the local player's turns follow the opponent's own evaluation at
// wiseness 1, and every wait is zero, so the manual loop only steps the frames in which delayed calls
// land.
//
// BM_BotMatch measures matches a second. BM_OpponentMeanScore plays 10,000 matches once and reports
// the opponent's mean final score: with no luck on either side and both five-of-a-kind caps off
// (skill alone, at the hardest step's personality), and at the ramp's hardest step as drawn.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "BotMatchSimulator.h"

namespace {

using namespace kestro;

constexpr int kHardestStep = 100000;  // games played past the ramp's last step: its hardest entry

void BM_BotMatch(benchmark::State& state) {
    BotMatchSimulator sim(2024);
    sim.gamesPlayed = kHardestStep;
    int64_t matches = 0;
    for (auto _ : state) {
        if (!sim.PlayMatch().completed) state.SkipWithError("a match did not finish");
        ++matches;
    }
    state.SetItemsProcessed(matches);
    state.counters["matches_per_s"] = benchmark::Counter(double(matches), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotMatch)->Unit(benchmark::kMicrosecond);

void BM_OpponentMeanScore(benchmark::State& state) {
    const bool skillOnly = state.range(0) == 0;
    constexpr int kMatches = 10000;
    double mean = 0, playerMean = 0;
    for (auto _ : state) {
        BotMatchSimulator sim(2024);
        sim.gamesPlayed = kHardestStep;
        sim.SetCaps(!skillOnly);
        int64_t total = 0, playerTotal = 0;
        for (int i = 0; i < kMatches; ++i) {
            BotMatchResult r = sim.PlayMatch(skillOnly);
            if (!r.completed) state.SkipWithError("a match did not finish");
            total += r.opponentScore;
            playerTotal += r.playerScore;
        }
        mean = double(total) / kMatches;
        playerMean = double(playerTotal) / kMatches;
    }
    state.counters["opponent_mean"] = mean;
    state.counters["player_mean"] = playerMean;
    std::printf("%s: opponent mean final score %.2f (local player %.2f) over %d matches\n",
                skillOnly ? "luckiness 0, caps off, hardest personality" : "hardest ramp entry", mean,
                playerMean, kMatches);
}
BENCHMARK(BM_OpponentMeanScore)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
