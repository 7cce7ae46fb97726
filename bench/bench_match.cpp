// Whole matches against the computer opponent, headless, through the real hub, modes, events and
// variables. The local player's turns use the same evaluation as the opponent (wiseness 1,
// aggressiveness 0, eagerness 0, as the roll engine steers), and every wait is zero, so the manual
// loop only steps the frames in which delayed calls land.
//
// BM_BotMatch measures matches a second. BM_OpponentMeanScore plays 10,000 matches once and reports
// the opponent's mean final score: with no luck on either side and both five-of-a-kind caps off
// (skill alone, at the hardest step's personality), and at the ramp's hardest step as drawn.
#include <benchmark/benchmark.h>

#include "BenchContext.h"

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "dice/AdaptiveBot.h"
#include "dice/CombinationsUtility.h"
#include "dice/DiceBehavior.h"
#include "dice/DiceContent.h"
#include "dice/DiceRollSystem.h"
#include "dice/ScoreCalculationBase.h"
#include "engine/AppLifecycle.h"
#include "engine/Clock.h"
#include "engine/EngineLog.h"
#include "engine/FrameLoop.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "foundation/Asset.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/GameContext.h"
#include "match/EndGameHandler.h"
#include "match/GameModeBot.h"
#include "match/GameplayHandler.h"
#include "match/MatchContent.h"

namespace {

using namespace kestro;

struct MatchWorld : bench::BenchContext {

    GameplayHandler* hub = nullptr;
    GameModeBot* bot = nullptr;
    AdaptiveBot* opponent = nullptr;
    DiceRollSystem* rolls = nullptr;
    IntVariable* current = nullptr;
    IntVariable* blocked = nullptr;
    FloatVariable* luckiness = nullptr;
    GameModeBaseEvent* start = nullptr;
    SimpleEventOrdered* gameplayStarted = nullptr;
    ScoreCalculationChangedEvent* select = nullptr;
    // Holds for the local player, chosen as the opponent would for the same target.
    AdaptiveBot* localHands = nullptr;
    bool completed = false;
    Subscription completedSub;
    int64_t gamesPlayed = 100000;  // past the ramp's last step: its hardest entry

    MatchWorld() : BenchContext(2024) {
        CreateDiceContent(registry);
        CreateMatchContent(registry);
        localHands = &registry.Create<AdaptiveBot>("Bench_LocalHands");
        registry.EnableAll();
        WireMatchStatistics(
            registry, [this] { return int(gamesPlayed); }, [] { return 0; });
        hub = &registry.Get<GameplayHandler>(match_assets::GameplayHandler);
        bot = &registry.Get<GameModeBot>(match_assets::GameModeBot);
        opponent = &registry.Get<AdaptiveBot>(match_assets::BotPlayer);
        rolls = &registry.Get<DiceRollSystem>(dice_assets::DiceRollSystem);
        current = &registry.Get<IntVariable>(match_assets::CurrentPlayerIndex);
        blocked = &registry.Get<IntVariable>(match_assets::InputBlocked);
        luckiness = &registry.Get<FloatVariable>(dice_assets::PlayerLuckiness);
        start = &registry.Get<GameModeBaseEvent>(match_assets::OnGameModeStartGame);
        gameplayStarted = &registry.Get<SimpleEventOrdered>(match_assets::OnGameplayStarted);
        select = &registry.Get<ScoreCalculationChangedEvent>(match_assets::OnScoreCalculationChanged);
        registry.Get<FloatVariable>(match_assets::PlayScoreAnimationDuration).SetValue(0.0f);
        registry.Get<FloatVariable>(match_assets::BotPlayDelay).SetValue(0.0f);
        registry.Get<BoolVariable_Configurable>(match_assets::ShowOpponentRollsBot).SetValue(false);
        localHands->_diceRollSystem = rolls;
        completedSub =
            registry.Get<SimpleEvent>(match_assets::OnMatchCompleted).Subscribe([this] { completed = true; });
    }

    void SetCaps(bool on) {
        registry.Get<BoolVariable>(dice_assets::KestroLimitPerMatchPlayer).SetValue(on);
        registry.Get<BoolVariable>(dice_assets::KestroLimitPerMatchBot).SetValue(on);
    }

    // The local player's turn: roll with the roll button, hold toward the evaluation's target, score the
    // best category.
    void LocalTurn() {
        for (int roll = 0; roll < rolls->MaxRolls; ++roll) {
            rolls->Roll();
            if (roll + 1 == rolls->MaxRolls) break;
            localHands->availableScoreCalculations =
                BotPlayer::CombinationsBasedOnDice(rolls->AvailableScoreCalculations());
            DiceCombinationData target = CombinationsUtility::CalculateNextCombinationToPlay(
                *rolls, localHands->availableScoreCalculations, 0, 1, 0);
            bool stop = false;
            localHands->LockDiceForCombination(target, [&](bool s) { stop = s; });
            if (stop) break;
        }
        ScoreCalculationBase* choice =
            CombinationsUtility::GetMaximumScore(rolls->AvailableScoreCalculations());
        select->Invoke(choice);
        hub->PlayScore();
    }

    // One whole match; false if it did not finish (never expected).
    bool PlayMatch(bool noLuck) {
        completed = false;
        start->Invoke(bot);
        if (noLuck) {
            luckiness->SetValue(0.0f);
            opponent->luckiness = 0.0f;
        }
        gameplayStarted->Invoke();
        for (int guard = 0; guard < 100000 && !completed; ++guard) {
            if (current->Value() == 0 && blocked->Value() == 0 && !bot->HandOverPending())
                LocalTurn();
            else
                loop.Step();
        }
        return completed;
    }
};

void BM_BotMatch(benchmark::State& state) {
    MatchWorld w;
    int64_t matches = 0;
    for (auto _ : state) {
        if (!w.PlayMatch(false)) state.SkipWithError("a match did not finish");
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
        MatchWorld w;
        w.SetCaps(!skillOnly);
        int64_t total = 0, playerTotal = 0;
        for (int i = 0; i < kMatches; ++i) {
            if (!w.PlayMatch(skillOnly)) state.SkipWithError("a match did not finish");
            total += w.hub->GetTotalScoreForPlayer(1);
            playerTotal += w.hub->GetTotalScoreForPlayer(0);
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
