#pragma once
// The game's one uniform random generator. The range mapping is our own, so a seed gives the same
// sequence on every platform and standard library.
//   Range(a, b)      integers in [a, b): never b; a when a >= b
//   Range(a, b) (f)  floats in [a, b]: either end may come up
#include <cstdint>

namespace kestro::engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t SeedValue() const { return seed_; }

    uint32_t NextU32();
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    uint64_t seed_ = 0;
    uint64_t s_[2] = {0, 0};
};

}  // namespace kestro::engine
