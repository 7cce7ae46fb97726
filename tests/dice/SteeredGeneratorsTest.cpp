/*
 * Checks the helpers that steer dice: a luck test against a percentage, a choice of face by
 * aggressiveness, and generators that pick the next die for a straight or a full house. The full
 * house generator combines the other two ideas, with luck and aggressiveness both shaping its
 * face. Generators are seeded, so runs repeat, and most tables use inputs whose result does not
 * hang on a draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "dice/CombinationDiceGenerator.h"
#include "dice/DiceAggressivenessUtility.h"
#include "dice/LuckUtility.h"

namespace kestro {
namespace {

using engine::Random;

TEST(LuckUtility, ThresholdIsTheSinglePrecisionPercentRoundedHalfToEven) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Halves go to the even neighbour: 0.285 gives 28.5 and then 28, 0.015 gives 1.5 and then 2.
    // Results are held within 0 to 100, and NaN counts as 0.
    const std::pair<float, int> rows[] = {{0.0f, 0},    {0.005f, 0}, {0.015f, 2}, {0.285f, 28}, {0.5f, 50},
                                          {0.125f, 12}, {1.0f, 100}, {1.7f, 100}, {-0.3f, 0},   {nan, 0}};
    for (auto [luck, threshold] : rows) {
        SCOPED_TRACE(luck);
        EXPECT_EQ(LuckUtility::Threshold(luck), threshold);
    }
    // The same product in double precision rounds the other way; the dice depend on the float one.
    EXPECT_EQ(int(std::nearbyint(double(0.015f) * 100.0)), 1);
}

TEST(LuckUtility, DrawsOnEveryCallAndPassesBelowTheThreshold) {
    // Both generators start from the same seed and stay in step only while CheckLuck makes exactly
    // one draw per call; an extra or skipped draw would shift all later comparisons.
    Random random(7), mirror(7);
    int passes = 0;
    for (int i = 0; i < 2000; ++i) {
        bool pass = LuckUtility::CheckLuck(0.285f, random);
        EXPECT_EQ(pass, mirror.Range(0, 100) < 28);
        passes += pass;
    }
    EXPECT_GT(passes, 0);
    // Threshold 0 lets no draw pass and 100 lets all pass. A luck of 0.005 rounds down to
    // threshold 0, so it never passes.
    for (int i = 0; i < 500; ++i) {
        EXPECT_FALSE(LuckUtility::CheckLuck(0.0f, random));
        EXPECT_TRUE(LuckUtility::CheckLuck(1.0f, random));
        EXPECT_FALSE(LuckUtility::CheckLuck(0.005f, random));
    }
}

TEST(DiceAggressivenessUtility, PicksTheSortedFaceAtTheRoundedIndex) {
    struct Row {
        std::vector<int> dice;
        float aggressiveness;
        int face;
    };
    // The index is aggressiveness times the last index, rounded half to even. For 1, 2, 3, 4 at
    // 0.5 that is 1.5, rounded to 2, which is face 3; for 2, 6 it is 0.5, rounded to 0, which is
    // face 2. Values outside 0 to 1 are clamped, NaN takes the lowest face, and an empty list
    // gives -1.
    const Row rows[] = {
        {{5, 1, 3}, 0.5f, 3},
        {{2, 6}, 0.5f, 2},
        {{1, 2, 3, 4}, 0.5f, 3},
        {{4, 1, 6}, 0.0f, 1},
        {{4, 1, 6}, 1.0f, 6},
        {{3}, 0.7f, 3},
        {{1, 2, 3, 4}, 1.7f, 4},
        {{1, 2, 3, 4}, -2.0f, 1},
        {{2, 5}, std::numeric_limits<float>::quiet_NaN(), 2},
        {{}, 0.5f, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.dice) + " @ " + std::to_string(row.aggressiveness));
        EXPECT_EQ(DiceAggressivenessUtility::GetDieValue(row.dice, row.aggressiveness), row.face);
    }
    // The same choice over faces 1 to 6: 0.5 gives index 2.5, rounded to 2, so face 3.
    EXPECT_EQ(DiceAggressivenessUtility::AggressiveFace(0.5f), 3);
    EXPECT_EQ(DiceAggressivenessUtility::AggressiveFace(0.0f), 1);
    EXPECT_EQ(DiceAggressivenessUtility::AggressiveFace(1.0f), 6);
    EXPECT_EQ(DiceAggressivenessUtility::AggressiveFace(0.3f), 3);  // 1.5 goes to 2
    EXPECT_EQ(DiceAggressivenessUtility::AggressiveFace(1.7f), 6);
    EXPECT_EQ(DiceAggressivenessUtility::AggressiveFace(-1.0f), 1);
}

TEST(CombinationDiceGenerator, StraightTakesTheHighestMissingFace) {
    // The order of the known dice does not matter, and -1 means that no face is missing.
    const std::pair<std::vector<int>, int> rows[] = {
        {{}, 6}, {{6, 5}, 4}, {{1, 2, 3}, 6}, {{6, 4, 5, 3}, 2}, {{1, 2, 3, 4, 5, 6}, -1}};
    for (const auto& [dice, face] : rows) {
        SCOPED_TRACE(::testing::PrintToString(dice));
        EXPECT_EQ(CombinationDiceGenerator::Straight(dice), face);
    }
}

TEST(CombinationDiceGenerator, GenerateDieExceptIsUniformOverTheOtherFaces) {
    Random random(3);
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[CombinationDiceGenerator::GenerateDieExcept(4, random)];
    EXPECT_EQ(seen.count(4), 0u);
    ASSERT_EQ(seen.size(), 5u);
    // 3000 draws over five faces average 600 each; the margin of 120 is more than five standard
    // deviations.
    for (auto [face, n] : seen) EXPECT_NEAR(n, 600, 120) << face;
}

TEST(CombinationDiceGenerator, FullHouseFaceFollowsTheKnownFaces) {
    struct Row {
        std::vector<int> known;
        float luckiness;
        float aggressiveness;
        int face;
    };
    // Luckiness 1 passes every fresh luck test, 0 fails every one.
    const Row rows[] = {
        {{}, 0.0f, 0.5f, 3},
        {{}, 0.0f, 1.0f, 6},
        {{2}, 1.0f, 0.5f, 3},
        {{2}, 0.0f, 0.5f, 2},
        {{2, 5}, 0.0f, 0.0f, 2},
        {{2, 5}, 0.0f, 1.0f, 5},
        {{4, 4}, 1.0f, 0.0f, 1},
        {{4, 4}, 0.0f, 0.0f, 4},
        {{3, 3, 5}, 1.0f, 0.5f, 5},
        {{3, 3, 5}, 0.0f, 0.5f, 3},
        {{5, 3, 3}, 1.0f, 0.5f, 3},  // first face once: the pick over 3, 3, 5
        {{5, 3, 3}, 1.0f, 1.0f, 5},
        {{6, 6, 6, 6}, 0.0f, 0.5f, 3},
        {{2, 2, 2, 5}, 0.0f, 0.5f, 5},
        {{5, 2, 2, 2}, 0.0f, 0.5f, 2},  // first face once: the pick over 2, 2, 2, 5
        {{3, 3, 6, 6}, 0.0f, 0.5f, 3},
        {{3, 3, 6, 6}, 0.0f, 1.0f, 6},
        {{3, 6, 3, 6}, 0.0f, 1.0f, 6},
        {{3, 3, 6, 1}, 0.0f, 1.0f, 3},
        {{1, 3, 4, 6}, 0.0f, 0.5f, 4},
        {{6, 6, 6, 6}, 0.0f, 1.7f, 6},  // a remote value past 1 still gives a face
    };
    Random random(11);
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.known) + " luck " + std::to_string(row.luckiness) +
                     " aggr " + std::to_string(row.aggressiveness));
        EXPECT_EQ(
            CombinationDiceGenerator::FullHouseDieRoll(row.known, row.luckiness, row.aggressiveness, random),
            row.face);
    }
    // After three equal dice the next face is drawn from the other five, so 4 must never appear
    // and each other face must turn up.
    std::map<int, int> seen;
    const std::vector<int> triple = {4, 4, 4};
    for (int i = 0; i < 1500; ++i)
        ++seen[CombinationDiceGenerator::FullHouseDieRoll(triple, 0.5f, 0.5f, random)];
    EXPECT_EQ(seen.count(4), 0u);
    EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
}  // namespace kestro
