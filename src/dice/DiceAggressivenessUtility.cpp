/*
 * Turns an aggressiveness into a die face, either by rank among given faces or directly on the 1
 * to 6 scale.
 */
#include "dice/DiceAggressivenessUtility.h"

#include <algorithm>
#include <array>
#include <vector>

#include "dice/DiceFaces.h"

namespace kestro {

int DiceAggressivenessUtility::GetDieValue(std::span<const int> dice, float aggressiveness) {
    const int n = int(dice.size());
    if (n == 0) return -1;
    // Four faces at 0.5 give 1.5, which rounds to index 2, the third smallest.
    int index = RoundToEvenClamped(float(n - 1) * aggressiveness, 0, n - 1);
    // The steering path never passes more than four faces; keep that path free of allocation.
    if (n <= 8) {
        // Insertion sort into a fixed buffer, so the caller's faces keep their order.
        std::array<int, 8> sorted{};
        for (int i = 0; i < n; ++i) {
            int v = dice[size_t(i)], j = i;
            for (; j > 0 && sorted[size_t(j - 1)] > v; --j) sorted[size_t(j)] = sorted[size_t(j - 1)];
            sorted[size_t(j)] = v;
        }
        return sorted[size_t(index)];
    }
    std::vector<int> sorted(dice.begin(), dice.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted[size_t(index)];
}

int DiceAggressivenessUtility::AggressiveFace(float aggressiveness) {
    // 0.25 gives 1.25, rounded to 1, so face 2.
    return RoundToEvenClamped(aggressiveness * 5.0f, 0, 5) + 1;
}

}  // namespace kestro
