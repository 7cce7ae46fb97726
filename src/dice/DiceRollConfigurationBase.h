#pragma once
// The active roll rules: how a free die is rolled (with the per-match five-of-a-kind cap), whether a
// tap toggles a hold, whether a category may be selected and whether a roll may happen at all. The
// tutorial and the scripted match derive their own and fall back to these.
//
// Five-of-a-kind cap: when the last free die (in die order) would complete five equal faces and the
// current player's card already holds as many 50s as the limit allows (2 for a local player, 1 for the
// opponent, each only while its switch is on), that die shows one of the five other faces instead.
#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/Variables.h"

namespace kestro {

class DiceBehavior;
class DiceRollSystem;
class IDiceGameplayHandler;
class ScoreCalculationBase;

class DiceRollConfigurationBase : public Asset {
  public:
    Required<BoolVariable> _kestroLimitPerMatchPlayer{"_kestroLimitPerMatchPlayer"};  // cap switch for local players
    Required<BoolVariable> _kestroLimitPerMatchBot{"_kestroLimitPerMatchBot"};     // cap switch for the computer opponent
    Required<DiceRollSystem> _diceRollSystem{"_diceRollSystem"};
    Required<IDiceGameplayHandler> _gameplayHandler{"_gameplayHandler"};  // the running mode's cards and kind
    Required<IntVariable> _currentPlayer{"_currentPlayer"};             // whose turn it is; 0 = the local player
    Required<SimpleEvent> _onWrongRoll{"_onWrongRoll"};               // raised when a roll is refused
    bool checkLuck = true;                             // luck steering may act
    bool showBonusButtons = true;                      // the boosters may be offered

    // The face of a plain roll of a free die (dice of lower index already show this roll's faces).
    virtual int CalculateRoll(DiceBehavior& die);
    // The hold state wanted when the player taps a die.
    virtual bool ToggleLock(DiceBehavior& die, bool isLocked);
    // Whether the player may select that category now.
    virtual bool CheckCalculation(ScoreCalculationBase& scoreCalculation);
    // Whether a roll may happen now; refuses (and raises _onWrongRoll) when all dice are held.
    virtual bool CanRoll();

    // The cap as seen from a die.
    int CheckValue(int value, DiceBehavior& die) { return CheckForMultipleKestro(value, die); }
    int CheckForMultipleKestro(int value, DiceBehavior& die);
    // Whether `value` on `die` would complete five of a kind: `die` is the last free die and every
    // other die already shows `value`.
    bool IsDiceRollKestro(int value, const DiceBehavior& die) const;
    // Whether the current player's card already holds the allowed number of 50s.
    bool CheckKestroLimit() const;
    int GetKestroLimit() const;
    // A uniform draw among the faces 1..6 other than `value`.
    int GenerateRandomValueExcept(int value);

  protected:
    int CurrentPlayer() const;
};

}  // namespace kestro
