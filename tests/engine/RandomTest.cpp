/*
 * Checks that integer ranges leave out their upper bound, that float ranges include both ends, and
 * that a seed fixes the whole sequence. Seeds are constant, so the loops see the same draws on
 * each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/Random.h"

using kestro::engine::Random;

TEST(RandomTest, IntegerRangeNeverYieldsItsUpperBound) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        int v = r.Range(1, 7);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);  // every face in [1, 7)
    // [-3, -2) holds a single integer.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(r.Range(-3, -2), -3);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(9, 2), 9);  // reversed bounds: the first
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 4294967295, which does not fit a signed 32-bit int, so the
        // mapping has to work in a wider or unsigned type.
        int v = r.Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(RandomTest, FloatRangeYieldsBothEnds) {
    Random r(11);
    // Two neighbouring floats: every draw rounds to one end or the other.
    const float lo = 1.0f, hi = std::nextafter(1.0f, 2.0f);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 1000; ++i) {
        float v = r.Range(lo, hi);
        ASSERT_TRUE(v == lo || v == hi) << v;
        sawLo |= v == lo;
        sawHi |= v == hi;
    }
    EXPECT_TRUE(sawLo);
    EXPECT_TRUE(sawHi);
    for (int i = 0; i < 10000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(12345), b(12345), c(54321);
    bool differs = false;
    // The three generators advance in step. Two seeds may agree on single draws, so c has to
    // differ from a only once.
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 1000);
        ASSERT_EQ(x, b.Range(0, 1000));
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
    // Pinned: a change of generator or mapping changes every seeded replay and test.
    Random pinned(12345);
    int draws[5];
    for (int& d : draws) d = pinned.Range(1, 7);
    EXPECT_EQ(std::vector<int>(draws, draws + 5), (std::vector<int>{3, 1, 2, 4, 1}));
    Random reseeded(1);
    // Moves the generator on first, so Seed must discard that progress to give the pinned sequence
    // from its start.
    reseeded.Range(0, 10);
    reseeded.Seed(12345);
    EXPECT_EQ(reseeded.SeedValue(), 12345u);
    EXPECT_EQ(reseeded.Range(1, 7), draws[0]);
}
