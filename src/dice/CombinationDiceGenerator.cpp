/*
 * Picks the face a steered die should show, given the faces already known in the roll. The
 * full-house path works by how many faces are known and how they group around the first one,
 * falling back on luck or aggressiveness where several faces would do; -1 tells the caller that no
 * face is imposed.
 */
#include "dice/CombinationDiceGenerator.h"

#include <algorithm>
#include <array>

#include "dice/DiceAggressivenessUtility.h"
#include "dice/LuckUtility.h"

namespace kestro {

int CombinationDiceGenerator::GenerateDieExcept(int value, engine::Random& random) {
    int face;
    // The upper bound 7 is exclusive. Redrawing keeps the remaining five faces equally likely.
    do face = random.Range(1, 7);
    while (face == value);
    return face;
}

// Known faces 6, 5, 3 give 4, the highest one missing.
int CombinationDiceGenerator::Straight(std::span<const int> dice) {
    for (int face = 6; face >= 1; --face)
        if (std::find(dice.begin(), dice.end(), face) == dice.end()) return face;
    return -1;
}

int CombinationDiceGenerator::FullHouseDieRoll(std::span<const int> dice, float luckiness,
                                               float aggressiveness, engine::Random& random) {
    const int aggressive = DiceAggressivenessUtility::AggressiveFace(aggressiveness);
    const size_t n = dice.size();
    if (n == 0) return aggressive;
    const int first = dice[0];
    const int firstCount = int(std::count(dice.begin(), dice.end(), first));
    // The first face that differs from the first one, in order of occurrence.
    auto otherIt = std::find_if(dice.begin(), dice.end(), [first](int f) { return f != first; });
    const int other = otherIt == dice.end() ? first : *otherIt;

    switch (n) {
        case 1:
            return LuckUtility::CheckLuck(luckiness, random) ? aggressive : first;
        case 2:
            if (firstCount == 1) return DiceAggressivenessUtility::GetDieValue(dice, aggressiveness);
            return LuckUtility::CheckLuck(luckiness, random) ? aggressive : first;
        case 3:
            // Three alike need a pair beside them, so a fourth equal face is ruled out.
            if (firstCount == 3) return GenerateDieExcept(first, random);
            if (firstCount == 2) return LuckUtility::CheckLuck(luckiness, random) ? other : first;
            return DiceAggressivenessUtility::GetDieValue(dice, aggressiveness);
        case 4:
            if (firstCount == 4) return aggressive;
            // With 4, 4, 4, 2 the last die becomes 2, which completes the full house.
            if (firstCount == 3) return other;
            if (firstCount == 2) {
                const int otherCount = int(std::count(dice.begin(), dice.end(), other));
                // Two pairs are completed by either face, so only those two are offered. With 5,
                // 5, 2, 3 a full house is out of reach and the 5 is returned, making three alike.
                if (otherCount == 2) {
                    const std::array<int, 2> pair = {first, other};
                    return DiceAggressivenessUtility::GetDieValue(pair, aggressiveness);
                }
                return first;
            }
            return DiceAggressivenessUtility::GetDieValue(dice, aggressiveness);
        default:
            // Five known faces leave no die to decide.
            return -1;
    }
}

}  // namespace kestro
