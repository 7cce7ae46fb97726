/*
 * Checks the thirteen scoring rules of the dice content, first on faces passed in, then on the
 * dice of the roll system. Rules come from the registry by category, and the loops use one index
 * from 0 to 12 both as the category and as the column of expected scores, so the columns must stay
 * in enum order.
 */
#include "DiceTestWorld.h"
#include "dice/ScoreCalculationBase.h"

namespace kestro::testing {
namespace {

using T = DiceCombinationType;

class ScoreCalculationTest : public DiceTest {};

TEST_F(ScoreCalculationTest, EveryCategoryScoresAnyFiveFaces) {
    struct Row {
        DiceFaces faces;
        // Aces..Sixes, 3K, 4K, FH, SS, LS, 5K, Chance
        std::array<int, 13> scores;
    };
    // Number categories add up the matching dice, while three and four of a kind add up all five:
    // 2, 2, 2, 5, 6 gives 6 for Twos and 17 for three of a kind. Five equal faces are no full
    // house.
    const Row rows[] = {
        {{2, 2, 2, 5, 6}, {0, 6, 0, 0, 5, 6, 17, 0, 0, 0, 0, 0, 17}},
        {{4, 4, 4, 4, 4}, {0, 0, 0, 20, 0, 0, 20, 20, 0, 0, 0, 50, 20}},
        {{3, 3, 5, 5, 5}, {0, 0, 6, 0, 15, 0, 21, 0, 25, 0, 0, 0, 21}},
        {{5, 5, 5, 3, 3}, {0, 0, 6, 0, 15, 0, 21, 0, 25, 0, 0, 0, 21}},
        {{5, 3, 5, 3, 5}, {0, 0, 6, 0, 15, 0, 21, 0, 25, 0, 0, 0, 21}},
        {{1, 2, 3, 4, 4}, {1, 2, 3, 8, 0, 0, 0, 0, 0, 30, 0, 0, 14}},
        {{1, 2, 3, 5, 6}, {1, 2, 3, 0, 5, 6, 0, 0, 0, 0, 0, 0, 17}},
        {{6, 2, 5, 4, 3}, {0, 2, 3, 4, 5, 6, 0, 0, 0, 30, 40, 0, 20}},
        {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0, 0, 0, 0, 30, 40, 0, 15}},
        {{6, 6, 6, 6, 1}, {1, 0, 0, 0, 0, 24, 25, 25, 0, 0, 0, 0, 25}},
        {{6, 6, 1, 1, 1}, {3, 0, 0, 0, 0, 12, 15, 0, 25, 0, 0, 0, 15}},
        // Blank dice before the first roll score nothing, except as a value of their own when grouping.
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{0, 0, 3, 3, 3}, {0, 0, 9, 0, 0, 0, 9, 0, 25, 0, 0, 0, 9}},
        {{0, 0, 0, 3, 3}, {0, 0, 6, 0, 0, 0, 6, 0, 25, 0, 0, 0, 6}},
        {{0, 0, 0, 0, 2}, {0, 2, 0, 0, 0, 0, 2, 2, 0, 0, 0, 0, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.faces));
        for (int t = 0; t < 13; ++t) {
            SCOPED_TRACE(std::string(DiceCombinationData::combinationKeys.at(T(t))));
            EXPECT_EQ(Rule(T(t)).CalculateScore(row.faces), row.scores[size_t(t)]);
        }
    }
}

TEST_F(ScoreCalculationTest, ScoresTheEngineDiceAsTheyLieNow) {
    // Held and free dice count alike: five sixes make 30.
    Place({6, 6, 6, 6, 6}, {true, false, true, false, false});
    EXPECT_EQ(Rule(T::Kestro).CalculateScore(), 50);
    EXPECT_EQ(Rule(T::Sixes).CalculateScore(), 30);
    rolls->DiceValueReset();
    for (int t = 0; t < 13; ++t) EXPECT_EQ(Rule(T(t)).CalculateScore(), 0);
}

TEST_F(ScoreCalculationTest, AnyAcceptedRunCountsOnceAndRepeatsDoNotHurt) {
    // The cast is unchecked and relies on this rule being a sequence rule; it gives access to
    // _diceSequences.
    auto& small = static_cast<ScoreCalculationSequence&>(Rule(T::SmallStraight));
    EXPECT_EQ(small.CalculateScore(DiceFaces{3, 4, 5, 6, 6}), 30);
    EXPECT_EQ(small.CalculateScore(DiceFaces{1, 2, 3, 4, 5}), 30);  // two runs present: still 30
    EXPECT_EQ(small.CalculateScore(DiceFaces{1, 1, 2, 2, 3}), 0);
    // Without accepted runs nothing can match, so even 1 to 5 scores 0.
    small._diceSequences = {};
    EXPECT_EQ(small.CalculateScore(DiceFaces{1, 2, 3, 4, 5}), 0);
}

}  // namespace
}  // namespace kestro::testing
