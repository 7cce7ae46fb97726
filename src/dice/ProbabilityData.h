#pragma once
// The opponent's fixed probability tables, in single precision (each entry the float nearest its
// fraction).
#include <array>

namespace kestro {

struct ProbabilityData {
    // [n][k]: n dice already show the face (0..5); k of that face are wanted (1..5, column k - 1).
    // Row 0 is kept as the tables were tuned: one wanted die counts less likely than two.
    static constexpr std::array<std::array<float, 5>, 6> ProbabilityMatrix = {{
        {float(5.0 / 54), float(25.0 / 36), float(125.0 / 648), float(25.0 / 1296), float(1.0 / 1296)},
        {1.0f, float(25.0 / 36), float(125.0 / 648), float(25.0 / 1296), float(1.0 / 1296)},
        {1.0f, 1.0f, float(10.0 / 27), float(5.0 / 72), float(1.0 / 216)},
        {1.0f, 1.0f, 1.0f, float(5.0 / 18), float(1.0 / 36)},
        {1.0f, 1.0f, 1.0f, 1.0f, float(1.0 / 6)},
        {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    }};

    // By the number of dice that still have to change, 0..5.
    static constexpr std::array<float, 6> StraightProbability = {
        1.0f, float(1.0 / 6), float(1.0 / 18), float(1.0 / 36), float(1.0 / 54), float(5.0 / 324)};

    // By the shape of the dice.
    static constexpr float FullHouseComplete = 1.0f;
    static constexpr float FullHouseTwoPairs = float(1.0 / 3);
    static constexpr float FullHouseOnePair = float(5.0 / 108);
    static constexpr float FullHouseOther = float(5.0 / 648);
};

}  // namespace kestro
