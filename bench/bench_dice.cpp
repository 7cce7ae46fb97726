// The dice's hot paths: scoring a roll in every category (each cell previews it), the opponent's
// evaluation (once per roll) and one steered roll of five dice.
#include <benchmark/benchmark.h>

#include "BenchContext.h"

#include <array>
#include <vector>

#include "dice/CombinationsUtility.h"
#include "dice/DiceBehavior.h"
#include "dice/DiceContent.h"
#include "dice/DiceRollSystem.h"
#include "dice/IDiceGameplayHandler.h"
#include "dice/ScoreCalculationBase.h"
#include "engine/AppLifecycle.h"
#include "engine/Clock.h"
#include "engine/EngineLog.h"
#include "engine/FrameLoop.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "foundation/Asset.h"
#include "foundation/GameContext.h"

namespace {

using namespace kestro;

struct World : bench::BenchContext {
    StaticDiceGameplay gameplay{2};
    IntVariable& currentPlayer = registry.Create<IntVariable>("CurrentPlayer");
    DiceRollSystem* rolls = nullptr;

    World() {
        CreateDiceContent(registry);
        WireDiceMatch(registry, currentPlayer, gameplay);
        registry.EnableAll();
        rolls = &registry.Get<DiceRollSystem>(dice_assets::DiceRollSystem);
    }
};

const std::array<DiceFaces, 8> kRolls = {{{6, 6, 6, 2, 3},
                                          {1, 2, 3, 4, 6},
                                          {5, 5, 1, 1, 3},
                                          {3, 3, 3, 5, 5},
                                          {2, 3, 4, 2, 2},
                                          {4, 4, 4, 4, 4},
                                          {0, 0, 0, 0, 0},
                                          {6, 2, 5, 4, 1}}};

void BM_ScoreAllCategories(benchmark::State& state) {
    World w;
    const auto& rules = w.rolls->_scoreCalculations;
    size_t i = 0;
    for (auto _ : state) {
        const DiceFaces& faces = kRolls[i++ % kRolls.size()];
        int total = 0;
        for (const ScoreCalculationBase* rule : rules) total += rule->CalculateScore(faces);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ScoreAllCategories);

void BM_CalculateNextCombinationToPlay(benchmark::State& state) {
    World w;
    const auto& rules = w.rolls->_scoreCalculations;
    size_t i = 0;
    for (auto _ : state) {
        const DiceFaces& faces = kRolls[i++ % kRolls.size()];
        for (int d = 0; d < 5; ++d) w.rolls->Dices[size_t(d)]->DiceValue = faces[size_t(d)];
        auto target =
            CombinationsUtility::CalculateNextCombinationToPlay(*w.rolls, rules, 0.3f, 0.7f, 0.001f);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_CalculateNextCombinationToPlay);

// A later roll of the local player's turn: two dice held, luckiness 1, the target picked by the
// evaluation; every free die is steered.
void BM_SteeredRollOfFiveDice(benchmark::State& state) {
    World w;
    w.rolls->Roll(1.0f, 0.5f);
    w.rolls->Dices[0]->ToggleLock(true);
    w.rolls->Dices[3]->ToggleLock(true);
    for (auto _ : state) {
        w.rolls->SetCurrentRoll(1);
        w.rolls->Roll(1.0f, 0.5f);
        benchmark::DoNotOptimize(w.rolls->Dices[4]->DiceValue);
    }
}
BENCHMARK(BM_SteeredRollOfFiveDice);

// A first roll (nothing held): the target comes from the preference order.
void BM_FirstSteeredRoll(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        w.rolls->SetCurrentRoll(0);
        w.rolls->Roll(1.0f, 0.5f);
        benchmark::DoNotOptimize(w.rolls->Dices[4]->DiceValue);
    }
}
BENCHMARK(BM_FirstSteeredRoll);

}  // namespace
