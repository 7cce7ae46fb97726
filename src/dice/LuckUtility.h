#pragma once
// The luck test of a steered die: passes with a chance of luckiness (0 to 1), in whole percent.
#include "engine/Random.h"

namespace kestro {

class LuckUtility {
  public:
    // Threshold: luckiness x 100 in single precision, rounded half to even; one draw of 0..99 on
    // every call, true when the draw is below the threshold.
    static bool CheckLuck(float luckiness, engine::Random& random);
    static int Threshold(float luckiness);
};

}  // namespace kestro
