#pragma once
// Which dice the computer opponent holds when it aims at a full house.
#include <vector>

#include "dice/CombinationsUtility.h"
#include "dice/DiceFaces.h"

namespace kestro {

class DiceBehavior;
class DiceRollSystem;
class ScoreCalculationBase;

class DiceLockUtility {
  public:
    // The dice to hold, in the order chosen; a die may appear twice (holding it once is enough).
    static std::vector<DiceBehavior*> LockDiceForFullHouse(
        const DiceRollSystem& diceRollSystem, const std::vector<ScoreCalculationBase*>& available);
    // The same as die indices, for given faces and open categories.
    static std::vector<int> LockDiceForFullHouse(const DiceFaces& faces, CategoryMask open);
};

}  // namespace kestro
