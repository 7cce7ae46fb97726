/*
 * Builds a complete match setup in memory and plays matches on it, taking the local player's turns
 * itself. The constructor creates and enables the assets and keeps pointers to the ones it drives.
 * PlayMatch starts a match through the game's own events, then alternates between LocalTurn and
 * stepping the frame loop until the completion event sets completed_. The assets are reused from
 * match to match, while each result starts afresh.
 */
#include "BotMatchSimulator.h"

#include <algorithm>

#include "dice/AdaptiveBot.h"
#include "dice/CombinationsUtility.h"
#include "dice/DiceBehavior.h"
#include "dice/DiceContent.h"
#include "dice/DiceRollSystem.h"
#include "dice/ScoreCalculationBase.h"
#include "foundation/ConfigurableVariables.h"
#include "match/GameModeBot.h"
#include "match/GameplayHandler.h"
#include "match/MatchContent.h"

namespace kestro {

BotMatchSimulator::BotMatchSimulator(uint64_t seed, const std::string& configDocument) : random_(seed) {
    engineLog_.quietInfo = true;
    ctx_.dispatcher.Attach();
    ctx_.logging.EnsureInstanceExists();
    if (!configDocument.empty()) ctx_.defaultRemoteConfig.SetActiveDocument(configDocument);

    CreateDiceContent(registry_);
    CreateMatchContent(registry_);
    localHands_ = &registry_.Create<AdaptiveBot>("Simulator_LocalHands");
    registry_.EnableAll();
    // The callback reads gamesPlayed when it is called, so a caller can change the number between
    // matches.
    WireMatchStatistics(
        registry_, [this] { return gamesPlayed; }, [] { return 0; });
    hub_ = &registry_.Get<GameplayHandler>(match_assets::GameplayHandler);
    bot_ = &registry_.Get<GameModeBot>(match_assets::GameModeBot);
    opponent_ = &registry_.Get<AdaptiveBot>(match_assets::BotPlayer);
    rolls_ = &registry_.Get<DiceRollSystem>(dice_assets::DiceRollSystem);
    current_ = &registry_.Get<IntVariable>(match_assets::CurrentPlayerIndex);
    blocked_ = &registry_.Get<IntVariable>(match_assets::InputBlocked);
    luckiness_ = &registry_.Get<FloatVariable>(dice_assets::PlayerLuckiness);
    start_ = &registry_.Get<GameModeBaseEvent>(match_assets::OnGameModeStartGame);
    gameplayStarted_ = &registry_.Get<SimpleEventOrdered>(match_assets::OnGameplayStarted);
    select_ = &registry_.Get<ScoreCalculationChangedEvent>(match_assets::OnScoreCalculationChanged);
    registry_.Get<FloatVariable>(match_assets::PlayScoreAnimationDuration).SetValue(0.0f);
    registry_.Get<FloatVariable>(match_assets::BotPlayDelay).SetValue(0.0f);
    registry_.Get<BoolVariable_Configurable>(match_assets::ShowOpponentRollsBot).SetValue(false);
    // Shares the match's roll system, so the holds chosen by localHands_ fall on the dice that
    // LocalTurn rolls.
    localHands_->_diceRollSystem = rolls_;
    completedSub_ =
        registry_.Get<SimpleEvent>(match_assets::OnMatchCompleted).Subscribe([this] { completed_ = true; });
}

BotMatchSimulator::~BotMatchSimulator() = default;

void BotMatchSimulator::SetCaps(bool on) {
    registry_.Get<BoolVariable>(dice_assets::KestroLimitPerMatchPlayer).SetValue(on);
    registry_.Get<BoolVariable>(dice_assets::KestroLimitPerMatchBot).SetValue(on);
}

// The opponent's turn, with the roll button's rolls: roll, narrow the open rules, hold toward the
// evaluation's target, and roll again while the opponent would.
void BotMatchSimulator::LocalTurn(BotMatchResult& result) {
    // A reference to the list inside localHands_, so each narrowing below changes that list too.
    std::vector<ScoreCalculationBase*>& open = localHands_->availableScoreCalculations;
    open = rolls_->AvailableScoreCalculations();
    ++result.playerTurns;
    bool first = true;
    while (true) {
        rolls_->Roll();
        const DiceFaces faces = rolls_->Faces();
        // Five dice at 0 would also be all alike, so a first face of 0 is ruled out before
        // counting.
        if (first && faces[0] != 0 && AllShowFirstFace(faces)) {
            if (result.playerTurns == 1) result.openingKestro = true;
            ++result.playerFirstRollKestros;
        }
        first = false;
        open = BotPlayer::CombinationsBasedOnDice(open);
        if (rolls_->CurrentRoll() >= rolls_->MaxRolls) break;
        DiceCombinationData target =
            CombinationsUtility::CalculateNextCombinationToPlay(*rolls_, open, 0, 1, 0);
        // Read straight after the call, so the callback's answer counts only if it has arrived by
        // then; otherwise stop stays false.
        bool stop = false;
        localHands_->LockDiceForCombination(target, [&](bool s) { stop = s; });
        const auto& dice = rolls_->Dices;
        bool anyFree =
            std::any_of(dice.begin(), dice.end(), [](const DiceBehavior* d) { return !d->IsLocked(); });
        if (stop || !anyFree || AllShowFirstFace(rolls_->Faces())) break;
    }
    ScoreCalculationBase* choice =
        BotPlayer::ChooseScoreCalculation(rolls_->Faces(), hub_->PlayerScoreCard(0), open);
    // PlayScore takes no argument, so the chosen category has to be announced through the event
    // first.
    select_->Invoke(choice);
    hub_->PlayScore();
}

BotMatchResult BotMatchSimulator::PlayMatch(bool noLuck) {
    BotMatchResult result;
    // Cleared before the start event, since a true left from the previous match would skip the
    // loop below.
    completed_ = false;
    start_->Invoke(bot_);
    // Read after the start event and before noLuck zeroes it, so the result reports the drawn
    // value even for an unsteered match.
    result.playerLuckiness = luckiness_->Value();
    if (noLuck) {
        luckiness_->SetValue(0.0f);
        opponent_->luckiness = 0.0f;
    }
    gameplayStarted_->Invoke();
    // The guard counts local turns and frames together; running out leaves completed false, with
    // the scores as they stand.
    for (int guard = 0; guard < 100000 && !completed_; ++guard) {
        if (current_->Value() == 0 && blocked_->Value() == 0 && !bot_->HandOverPending())
            LocalTurn(result);
        else
            loop_.Step();
    }
    result.completed = completed_;
    result.playerScore = hub_->GetTotalScoreForPlayer(0);
    result.opponentScore = hub_->GetTotalScoreForPlayer(1);
    return result;
}

}  // namespace kestro
