#pragma once
// Picks among known faces by aggressiveness: low values pick low faces, high values high faces.
#include <span>

namespace kestro {

class DiceAggressivenessUtility {
  public:
    // The face at index round_half_even((n - 1) x aggressiveness) of the faces sorted ascending; the
    // index is kept inside the array whatever the aggressiveness. An empty array gives -1.
    static int GetDieValue(std::span<const int> dice, float aggressiveness);
    // (round_half_even(aggressiveness x 5) + 1), kept within 1..6: 3 for 0.5.
    static int AggressiveFace(float aggressiveness);
};

}  // namespace kestro
