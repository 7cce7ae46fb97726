#pragma once
// The computer opponent's turn. It plays through the same five dice and the same commit path as a
// human: it rolls through the roll engine, holds toward the target its evaluation picks, chooses a
// category and commits it through the match hub (IBotGameplayHandler).
//
//   bot.Initialize();   // at match set-up: draws this match's personality (AdaptiveBot)
//   bot.PlayHand();     // when the opponent's turn begins; returns at once
//
// When the match shows the opponent's rolls, every step waits a random pause on the frame loop;
// otherwise the whole turn is computed at once and only the final commit waits (_botPlayDelay, then
// until the opponent's input block is the only one left).
#include <functional>
#include <vector>

#include "dice/DiceCombinationData.h"
#include "dice/DiceFaces.h"
#include "engine/FrameLoop.h"
#include "foundation/Asset.h"
#include "foundation/AudioSystem.h"
#include "foundation/Variables.h"

namespace kestro {

class DiceBehavior;
class DiceRollSystem;
class IBotGameplayHandler;
class ScoreCalculationBase;
class ScoreCalculationChangedEvent;
class ScoreCard;

class BotPlayer : public Asset {
  public:
    // A pause of a random whole number of milliseconds from x up to, not including, y (x when equal).
    struct WaitRange {
        int x = 0;
        int y = 0;
    };

    Required<FloatVariable> _botPlayDelay{"_botPlayDelay"};
    Required<DiceRollSystem> _diceRollSystem{"_diceRollSystem"};
    Required<IntVariable> _inputBlocked{"_inputBlocked"};
    Required<AudioData> _rollDiceSFX{"_rollDiceSFX"};
    Required<IBotGameplayHandler> _gameplayHandler{"_gameplayHandler"};
    float wiseness = 0;
    float aggressiveness = 0;
    float kestroFreakness = 0;
    float luckiness = 0;
    WaitRange _waitSubmitScore;
    WaitRange _waitBeforeLocking;
    WaitRange _waitNonLockingRoll;
    WaitRange _waitAfterLocking;
    WaitRange _waitBetweenLocks;
    std::vector<ScoreCalculationBase*> scoreCalculations;
    std::vector<ScoreCalculationBase*> availableScoreCalculations;
    Required<ScoreCalculationChangedEvent> _onScoreCalculationChanged{"_onScoreCalculationChanged"};

    ~BotPlayer() override;

    // Draws the match's personality; nothing here.
    virtual void Initialize() {}
    // Puts the human player's luckiness drawn for this opponent back (a rematch keeps the draw).
    virtual void ApplyPlayerLuckiness() {}

    // The opponent's card among the running mode's players: 0 in the solo modes, otherwise 1.
    int playerIndex() const;

    // Starts the whole turn and returns at once.
    void PlayHand();
    // Drops a turn still under way (a new match was set up); the match's set-up resets the block.
    void CancelTurn();
    bool TurnInProgress() const { return turnActive_; }

    // One roll toward `diceCombination` (Bonus: the engine's own first target), then the holds for the
    // next target; `done` receives (stop rolling, the next target's category).
    void RollDice(DiceCombinationType diceCombination, std::function<void(bool, DiceCombinationType)> done);
    // Holds the dice for a target; `done` receives true when the turn should stop rolling.
    void LockDiceForCombination(const DiceCombinationData& diceCombinationData,
                                std::function<void(bool)> done);
    void ToggleLockDice(DiceBehavior& diceBehavior, bool value, std::function<void()> done);
    // The dice to hold for a target (a die may be listed twice for a full house).
    std::vector<DiceBehavior*> GetLockingDice(const DiceCombinationData& diceCombinationData) const;
    // The rule to score for these faces on this card among the open rules; null when none is open.
    static ScoreCalculationBase* ChooseScoreCalculation(const DiceFaces& faces, const ScoreCard* card,
                                                        const std::vector<ScoreCalculationBase*>& available);
    // A copy; Chance is left out while more than three categories are open.
    static std::vector<ScoreCalculationBase*> CombinationsBasedOnDice(
        const std::vector<ScoreCalculationBase*>& remainingScoreCalculations);
    // Announces the choice after _botPlayDelay and commits it once only the turn's own block is left.
    void ContinueHand(ScoreCalculationBase* scoreCalculation);

  private:
    bool ShowRolls() const;
    void Pause(const WaitRange& range, std::function<void()> next);
    void ContinueRolling(bool stop, DiceCombinationType target);
    void ChooseAndCommit();
    void Announce(ScoreCalculationBase* choice);
    void Commit(ScoreCalculationBase* choice);
    // Ends a turn whose match is no longer the running one; true when it did.
    bool DropIfAbandoned();
    void LockStep(std::vector<DiceBehavior*> order, std::vector<DiceBehavior*> holdSet, size_t i,
                  std::function<void(bool)> done);
    void LogTurn(const std::string& line, LogSeverity severity) const;
    void RaiseInputBlock(int delta);
    // Wraps a continuation so that it does nothing once its turn was cancelled.
    std::function<void()> Guard(std::function<void()> fn);

    const Asset* turnMode_ = nullptr;  // the mode the turn was started in
    uint64_t turnId_ = 0;
    bool turnActive_ = false;
    engine::TimerHandle commitWait_;
};

}  // namespace kestro
