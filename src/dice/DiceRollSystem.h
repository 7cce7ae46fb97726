#pragma once
// The roll engine: owns the five dice of a match, the roll count of the current turn and the active
// roll configuration, and performs every roll.
//
// A roll of the local player is luck-steered: a target category is picked, and each free die, with a
// chance equal to the player's luckiness, shows a face that helps the target. Before any die moves, the
// debug menu's forced dice and (on a bonus roll) the lucky roll may replace the whole roll with fixed
// faces. Every other face passes the roll configuration's five-of-a-kind cap.
//
// Notifications of one roll: each die's OnDiceValueChanged in die order, then onCurrentRollChanged,
// then _onDiceRoll.
#include <array>
#include <span>
#include <vector>

#include "dice/DiceCombinationData.h"
#include "dice/DiceFaces.h"
#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class DiceBehavior;
class DiceRollConfigurationBase;
class IDebugMenuOverrideDiceToggle;
class IDebugMenuRollButton;
class IDiceGameplayHandler;
class ILuckyRollController;
class ScoreCalculationBase;
class ScoreCard;

class DiceRollSystem : public Asset {
  public:
    Required<IntVariable> currentPlayerIndex{"currentPlayerIndex"};  // whose turn it is; 0 = the local player
    std::vector<DiceBehavior*> Dices;           // the five dice, index 0 to 4
    Required<IDiceGameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Optional<ILuckyRollController> _luckyRollController{"_luckyRollController"};  // none: no bonus roll is replaced
    Required<FloatVariable> _playerLuckiness{"_playerLuckiness"};             // the local player's luckiness, 0 to 1
    Required<DiceRollConfigurationBase> _defaultDiceRollConfiguration{"_defaultDiceRollConfiguration"};
    std::vector<ScoreCalculationBase*> _scoreCalculations;   // the card's rules
    std::vector<ScoreCalculationBase*> _combinationWeights;  // preference order of first-roll targets
    Required<SimpleEvent> _onDiceRoll{"_onDiceRoll"};                      // raised after every roll
    int MaxRolls = 3;                                        // regular rolls per turn
    ListenerList<> onCurrentRollChanged;                     // the roll count was set
    ListenerList<> onDiceLockReset;                          // all holds were released
    // The debug menu's forced dice; both null on devices without the debug menu.
    Optional<IDebugMenuOverrideDiceToggle> _debugOverrideDiceToggle{"_debugOverrideDiceToggle"};
    Optional<IDebugMenuRollButton> _debugRollButton{"_debugRollButton"};
    // The small-straight windows 1-4, 2-5, 3-6 as face masks (bit f - 1 for face f).
    static constexpr std::array<int, 3> _diceMasksSmallStraight = {15, 30, 60};

    void OnEnable() override;

    DiceRollConfigurationBase* DiceRollConfiguration() const { return active_; }
    int CurrentRoll() const { return _currentRoll; }
    // Fires onCurrentRollChanged.
    void SetCurrentRoll(int value);
    int RestartTurnsUsed() const { return restartTurnsUsed_; }
    void SetRestartTurnsUsed(int value) { restartTurnsUsed_ = value; }
    int CurrentPlayer() const;
    // The card of the current player; null when no match is running.
    const ScoreCard* CurrentPlayerScoreCard() const;
    // The five faces in die order (0 for a missing die).
    DiceFaces Faces() const;

    // The roll button: a plain roll for the second local player, otherwise a steered roll with the
    // player's luckiness and aggressiveness 0.5.
    void Roll();
    // A steered roll toward a target chosen here; nothing once MaxRolls rolls were made.
    void Roll(float luckiness, float aggressiveness);
    // The roll routine toward a given target (Bonus: plain).
    void DiceRoll(bool isBonusRoll, DiceCombinationType diceCombinationType, float luckiness,
                  float aggressiveness);
    // An extra roll bought with a booster: plain, but the lucky roll may replace it.
    void BonusRoll();
    // Blanks and releases the dice and rolls again at once.
    void RestartTurn();
    // Fixed faces, without cap or configuration: die i takes values[i] unless it is 0 (or held, with
    // checkLocked). Counts as one roll.
    void Roll(std::span<const int> values, bool checkLocked);

    void DiceValueReset();
    void DiceLockReset();
    void Reset();
    void DiceReset();
    void SetDiceRollConfiguration(DiceRollConfigurationBase* diceRollConfiguration);
    void ResetDiceConfiguration();

    // The first-roll target: among the preferred rules still available, the one at
    // round_half_even((1 - aggressiveness) x (n - 1)), never the last of two or more; Bonus for none.
    DiceCombinationType GetFirstCombinationToPlay(
        const std::vector<ScoreCalculationBase*>& availableScoreCalculations, float aggressiveness) const;
    // The steered face of one die toward a target, from the faces known so far; -1 = no steering.
    int DieRoll(DiceCombinationType combination, int diceIndex, float luckiness, float aggressiveness);
    // The overrides (local player only): forced dice, then on a bonus roll the lucky roll. True when
    // one of them has rolled.
    bool CheckDiceOverrides(bool isBonusRoll);
    // The forced dice, or empty when the debug menu forces none (or one of them is 0).
    std::vector<int> CheckOverridesDebugMenu() const;

    // Queries over the held dice, for the lucky roll's builders.
    // Five entries: the face of each held die, 0 for each free die.
    std::array<int, kDiceCount> GetArrayWithLockedDice() const;
    // Bit f - 1 set for every face f shown by a held die.
    int GetDiceLockedMask() const;
    // Bit v - 1 set for every entry v in 1..6.
    static int GetDiceMaskFromArray(std::span<const int> dice);
    int GetDifferentDiceLockedCount() const;
    // The largest number of held dice sharing one face; 0 with nothing held.
    int GetMaxCountDiceLockedSameValue() const;
    // Held dice whose face also shows on at least one other die, held or free.
    int GetCountDiceLockedSameValue() const;
    bool IsDiceWithValueLocked(int value) const;

    // The lucky roll's builders: five entries, a face for each die to set and 0 for a die that keeps its
    // own. A try-operation gives its builder's array when the combination is still possible, else none.
    bool IsKestroPossible() const;
    std::vector<int> TryGetDiceForKestro();
    std::vector<int> GetDiceForKestro();
    bool IsLargeStraightPossible() const;
    std::vector<int> TryGetDiceForLargeStraight();
    std::vector<int> GetDiceForLargeStraight();
    bool IsFullHousePossible() const;
    std::vector<int> TryGetDiceForFullHouse();
    std::vector<int> GetDiceForFullHouse();
    bool IsSmallStraightPossible() const;
    std::vector<int> TryGetDiceForSmallStraight();
    std::vector<int> GetDiceForSmallStraight();

    // The rules whose category is still empty on the current player's card (Bonus left out).
    std::vector<ScoreCalculationBase*> AvailableScoreCalculations() const;

  private:
    void LogError(const std::string& message) const;
    // Whether the current player's column-0 slot of the category is still empty.
    bool IsSlotEmpty(DiceCombinationType type) const;
    // Positions 0 to 4 in a random order.
    std::vector<int> RandomPositions();

    DiceRollConfigurationBase* active_ = nullptr;
    int _currentRoll = 0;
    int restartTurnsUsed_ = 0;
};

}  // namespace kestro
