#include "foundation/Utilities.h"

#include <cmath>

namespace kestro {

int RandomUtility::RandomExcept(engine::Random& random, int min, int max, int except) {
    int r = random.Range(min, max);
    if (r != except) return r;
    return r + 1 == max ? r - 1 : r + 1;
}

int DoubleExtensions::ToInt(double value) {
    // Range checked before the cast, with the half-way bounds that still round into range.
    if (!(value >= -2147483648.5 && value < 2147483647.5))
        throw std::overflow_error("Value was either too large or too small for an Int32.");
    double floor = std::floor(value);
    double frac = value - floor;
    int64_t result = int64_t(floor);
    if (frac > 0.5 || (frac == 0.5 && (result & 1) != 0)) ++result;
    return int(result);
}

}  // namespace kestro
