#include "dice/LuckUtility.h"

#include "dice/DiceFaces.h"

namespace kestro {

int LuckUtility::Threshold(float luckiness) {
    float percent = luckiness * 100.0f;
    // Past 0..100 the answer no longer changes, so the clamp only keeps the conversion defined.
    return RoundToEvenClamped(percent, 0, 100);
}

bool LuckUtility::CheckLuck(float luckiness, engine::Random& random) {
    int threshold = Threshold(luckiness);
    return random.Range(0, 100) < threshold;
}

}  // namespace kestro
