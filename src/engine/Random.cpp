/*
 * Turns a 64-bit seed into a repeatable stream of numbers and maps it onto ranges. Seed spreads
 * the seed over two state words, NextU32 advances them, and both Range overloads draw from
 * NextU32, so the order of calls decides which numbers a caller gets.
 */
#include "engine/Random.h"

namespace kestro::engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    s_[0] = SplitMix(x);
    s_[1] = SplitMix(x);
    // An all-zero state would stay zero forever, since each step only xors, shifts and rotates it.
    if (s_[0] == 0 && s_[1] == 0) s_[1] = 1;
}

// xoroshiro128+ upper bits.
uint32_t Random::NextU32() {
    uint64_t s0 = s_[0], s1 = s_[1];
    uint64_t result = s0 + s1;
    s1 ^= s0;
    s_[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
    s_[1] = Rotl(s1, 37);
    return uint32_t(result >> 32);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (minInclusive >= maxExclusive) return minInclusive;
    // Widened before subtracting: INT_MIN to INT_MAX spans 4294967295, which does not fit an int.
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Rejection keeps the mapping unbiased and still the same on every platform.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    // For a span of 6 the limit is 4294967292, so the top 4 draws are repeated and each remainder
    // stays equally likely.
    uint64_t r;
    do r = NextU32();
    while (r >= limit);
    return int(int64_t(minInclusive) + int64_t(r % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // 24 bits give every float step of [0, 1], both ends included.
    uint32_t bits = NextU32() >> 8;
    float t = float(bits) / float((1u << 24) - 1);
    float v = minInclusive + (maxInclusive - minInclusive) * t;
    // Rounding may carry the sum just past the upper end; a reversed range is left unclamped.
    if (v > maxInclusive && maxInclusive >= minInclusive) v = maxInclusive;
    return v;
}

}  // namespace kestro::engine
