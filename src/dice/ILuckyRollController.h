#pragma once
// The lucky roll as the roll engine asks it on a bonus roll of the local player. The lucky-roll
// controller implements it; without one no bonus roll is replaced.
#include <vector>

namespace kestro {

class ILuckyRollController {
  public:
    virtual ~ILuckyRollController() = default;
    // Whether the lucky roll fires on this bonus roll (may count and draw).
    virtual bool CheckLuckyRoll() = 0;
    // Five faces (index = die, 0 = keep the die's face), or empty when no combination is possible.
    virtual std::vector<int> ApplyLuckyRoll() = 0;
};

}  // namespace kestro
