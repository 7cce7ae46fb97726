/*
 * Checks how the opponent rates its goals, picks a scoring category and chooses dice to hold. Pure
 * functions are called directly on a DiceFaces array, while the overloads that read the table get
 * their dice through Place first, so both routes are held to the same answer. Open categories
 * travel either as a vector of rule pointers or as the mask that OpenCategories makes from it. The
 * expected values follow one product, score / 50 times the adjusted probability times score, which
 * the later tests take apart piece by piece.
 */
#include <cmath>
#include <limits>
#include <memory>

#include "DiceTestWorld.h"
#include "dice/CombinationsUtility.h"
#include "dice/DiceLockUtility.h"
#include "dice/ProbabilityData.h"

namespace kestro::testing {
namespace {

using T = DiceCombinationType;

// A rule that scores a fixed amount, for choices between given scores.
class FixedScoreRule : public ScoreCalculationBase {
  public:
    FixedScoreRule(T type, int score) : score_(score) { DiceCombination = DiceCombinationData(type, 0); }
    using ScoreCalculationBase::CalculateScore;
    // Ignores the faces, so a row can set any pair of scores against each other. This override
    // would hide the base class overloads of the same name without the using declaration above.
    int CalculateScore(const DiceFaces&) const override { return score_; }

  private:
    int score_;
};

class CombinationsUtilityTest : public DiceTest {
  protected:
    std::vector<ScoreCalculationBase*> Rules(std::initializer_list<T> types) {
        std::vector<ScoreCalculationBase*> out;
        for (T t : types) out.push_back(&Rule(t));
        return out;
    }
    // Relies on the thirteen scoring categories being numbered 0 to 12 without gaps. Bonus is not
    // among the rules tested here.
    std::vector<ScoreCalculationBase*> AllRules() {
        std::vector<ScoreCalculationBase*> out;
        for (int t = 0; t < 13; ++t) out.push_back(&Rule(T(t)));
        return out;
    }
};

// The worked examples of the opponent's evaluation, in one table.
TEST_F(CombinationsUtilityTest, WorkedExamples) {
    enum class Kind { Next, MaximumScore, LockFullHouse };
    // One row type serves three kinds of check, and each kind reads only its own fields. The
    // trailing defaults let a row stop after the last field it needs.
    struct Row {
        const char* name;
        Kind kind;
        DiceFaces faces;
        std::vector<T> open;  // empty: every category
        float wiseness = 1.0f;
        DiceCombinationData goal{};
        float value = 0;
        T chosen = T::Bonus;                      // MaximumScore
        std::vector<std::pair<T, int>> scores{};  // MaximumScore: fixed scores, when given
        std::vector<int> hold{};                  // LockFullHouse: die indices
    };
    const std::vector<T> upperAndChance = {T::Aces,  T::Twos,  T::Threes, T::Fours,
                                           T::Fives, T::Sixes, T::Chance};
    // A finished goal is worth score * score / 50: the small straight gives 30 * 30 / 50 = 18, the
    // full house 25 * 25 / 50 = 12.5. Wiseness 1 still adds a hundredth of the missing
    // probability, so two pairs reach 12.5 * (1/3 + 2/3 * 0.01) = 4.25. Wiseness 0 adds 0.99 of
    // it: two dice that must both show 6 have 1/36, and 50 * (1/36 + 35/36 * 0.99) is about 49.51,
    // which lifts the long shot above everything else.
    const Row rows[] = {
        {"three sixes", Kind::Next, {6, 6, 6, 2, 3}, {}, 1, {T::ThreeOfAKind, 6}, 13.52f},
        {"open small straight", Kind::Next, {1, 2, 3, 4, 6}, {}, 1, {T::SmallStraight, 0}, 18.0f},
        {"two pairs", Kind::Next, {5, 5, 1, 1, 3}, {}, 1, {T::FullHouse, 0}, 4.25f},
        {"full house", Kind::Next, {3, 3, 3, 5, 5}, {}, 1, {T::FullHouse, 0}, 12.5f},
        {"five aces", Kind::Next, {1, 1, 1, 1, 1}, {}, 1, {T::Kestro, 1}, 50.0f},
        {"three twos beat a far straight", Kind::Next, {2, 3, 4, 2, 2}, {}, 1, {T::ThreeOfAKind, 2}, 3.92f},
        {"row 0 favours sixes", Kind::Next, {2, 2, 4, 4, 5}, upperAndChance, 1, {T::Sixes, 2}, 2.0088f},
        {"unwise opponent chases five sixes", Kind::Next, {6, 6, 6, 2, 3}, {}, 0, {T::Kestro, 6}, 49.51f},
        {"only chance open", Kind::Next, {6, 6, 6, 2, 3}, {T::Chance}, 1, {T::Chance, 0}, 0.0f},
        {"equal shares: the cheaper",
         Kind::MaximumScore,
         {},
         {},
         1,
         {},
         0,
         T::Threes,
         {{T::Sixes, 18}, {T::Threes, 9}}},
        {"equal shares, other order",
         Kind::MaximumScore,
         {},
         {},
         1,
         {},
         0,
         T::Threes,
         {{T::Threes, 9}, {T::Sixes, 18}}},
        {"nothing scores: chance",
         Kind::MaximumScore,
         {1, 2, 3, 5, 5},
         {T::Sixes, T::Kestro, T::Chance, T::FourOfAKind},
         1,
         {},
         0,
         T::Chance},
        {"nothing scores, no chance: first",
         Kind::MaximumScore,
         {1, 2, 3, 5, 5},
         {T::Sixes, T::Kestro, T::FourOfAKind},
         1,
         {},
         0,
         T::Sixes},
        {"pair, then highest open upper",
         Kind::LockFullHouse,
         {4, 4, 1, 2, 6},
         {T::Sixes, T::Fives},
         1,
         {},
         0,
         T::Bonus,
         {},
         {0, 1, 4}},
    };
    // Aggressiveness 0 and eagerness 0 (the roll engine's settings) throughout.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // An empty list in the row stands for all rules, and the loop below then adds nothing.
        std::vector<ScoreCalculationBase*> open =
            row.open.empty() ? AllRules() : std::vector<ScoreCalculationBase*>{};
        for (T t : row.open) open.push_back(&Rule(t));
        switch (row.kind) {
            case Kind::Next: {
                auto best = CombinationsUtility::EvaluateNextCombination(
                    row.faces, CombinationsUtility::OpenCategories(open), 0.0f, row.wiseness, 0.0f);
                EXPECT_EQ(best.goal, row.goal) << best.goal.ToString();
                EXPECT_NEAR(best.value, row.value, 0.005f);
                // The same question is asked again through the dice on the table, so the faces
                // must be placed before the overload that takes the roll system runs.
                Place(row.faces);
                EXPECT_EQ(CombinationsUtility::CalculateNextCombinationToPlay(*rolls, open, 0.0f,
                                                                              row.wiseness, 0.0f),
                          row.goal);
                break;
            }
            case Kind::MaximumScore: {
                Place(row.faces);
                // Owns the fixed rules while open holds bare pointers to them. It has to stay
                // alive until the chosen rule has been read at the end of this case.
                std::vector<std::unique_ptr<FixedScoreRule>> fixed;
                if (!row.scores.empty()) {
                    // Rows with fixed scores leave their category list empty, so open was filled
                    // with the real rules and must be emptied first.
                    open.clear();
                    for (auto [t, score] : row.scores) {
                        fixed.push_back(std::make_unique<FixedScoreRule>(t, score));
                        open.push_back(fixed.back().get());
                    }
                }
                // Scores are compared as shares, not as points: 18 of the 30 that five sixes give
                // and 9 of the 15 that five threes give are both 0.6. Both orders of the pair are
                // tested, so the tie cannot be settled by list position.
                ScoreCalculationBase* chosen = CombinationsUtility::GetMaximumScore(open, row.faces);
                // Stops the test here because the next line dereferences the pointer.
                ASSERT_NE(chosen, nullptr);
                EXPECT_EQ(chosen->Category(), row.chosen);
                break;
            }
            case Kind::LockFullHouse: {
                Place(row.faces);
                EXPECT_EQ(DiceLockUtility::LockDiceForFullHouse(row.faces,
                                                                CombinationsUtility::OpenCategories(open)),
                          row.hold);
                // The overload for the table returns the dice themselves, in the same order as the
                // indices above.
                auto dice = DiceLockUtility::LockDiceForFullHouse(*rolls, open);
                // The sizes must agree before the loop indexes row.hold with positions taken from
                // dice.
                ASSERT_EQ(dice.size(), row.hold.size());
                for (size_t i = 0; i < dice.size(); ++i) EXPECT_EQ(dice[i], &Die(row.hold[i]));
                break;
            }
        }
    }
}

TEST_F(CombinationsUtilityTest, ValuesAreSinglePrecisionProducts) {
    // 13.52 exactly as the float expression gives it, not the double one.
    float expected = ((26.0f / 50.0f) * 1.0f) * (1.0f * 26.0f);
    // Compared for exact equality, so the grouping and the float type of the factors matter: a
    // different order of multiplication may round differently.
    EXPECT_EQ(CombinationsUtility::CalculateFinalProbabilityScore(1.0f, 26, 0.0f, 1.0f), expected);
    // Unwisdom is held at 0.99 / 0.01 near the ends.
    const float p = 0.25f;
    // The missing probability, here 0.75, is multiplied by the unwisdom and added to p. A wiseness
    // of 0.005 would mean 0.995 but is held at 0.99, giving 0.9925, while 0.4 lies inside the
    // range and gives 0.45 + 0.25 = 0.7.
    EXPECT_FLOAT_EQ(CombinationsUtility::CalculateFinalProbability(p, 0.005f), 0.75f * 0.99f + p);
    EXPECT_FLOAT_EQ(CombinationsUtility::CalculateFinalProbability(p, 0.995f), 0.75f * 0.01f + p);
    EXPECT_FLOAT_EQ(CombinationsUtility::CalculateFinalProbability(p, 0.4f), 0.75f * 0.6f + p);
    // Aggressiveness scales every value alike.
    EXPECT_FLOAT_EQ(CombinationsUtility::CalculateFinalProbabilityScore(1.0f, 25, 1.0f, 1.0f), 25.0f);
    EXPECT_EQ(CombinationsUtility::KestroGoalScore(0.0f), 50);
    EXPECT_EQ(CombinationsUtility::KestroGoalScore(0.01f), 150);
    // An infinite float has no defined conversion to int, so the result is limited to a large
    // finite score.
    EXPECT_EQ(CombinationsUtility::KestroGoalScore(std::numeric_limits<float>::infinity()), 1000000000);
}

TEST_F(CombinationsUtilityTest, EagernessMakesFiveOfAKindTheGoal) {
    const DiceFaces faces = {6, 6, 6, 2, 3};
    auto open = CombinationsUtility::OpenCategories(AllRules());
    EXPECT_EQ(CombinationsUtility::EvaluateNextCombination(faces, open, 0, 1, 0.0f).goal,
              DiceCombinationData(T::ThreeOfAKind, 6));
    // Eagerness 0.01 raises the score of five of a kind from 50 to 150. Two missing sixes have the
    // adjusted probability 1/36 + 35/36 * 0.01 = 0.0375, so the value grows from 1.875 to 150 *
    // 150 / 50 * 0.0375 = 16.875 and passes the 13.52 of three sixes.
    EXPECT_EQ(CombinationsUtility::EvaluateNextCombination(faces, open, 0, 1, 0.01f).goal,
              DiceCombinationData(T::Kestro, 6));
}

TEST_F(CombinationsUtilityTest, EvaluationValuesFiftyOneGoalsInOrder) {
    auto goals = CombinationsUtility::AllGoalValues({1, 2, 3, 4, 5}, 0, 1, 0);
    // The layout is six blocks of six, one per face and each ending in five of a kind, then six
    // goals each for three and four of a kind, then three goals without a face: 36 + 12 + 3 = 51.
    // Hence five of a kind in sixes sits at 5 * 6 + 5 = 35.
    ASSERT_EQ(goals.size(), 51u);
    EXPECT_EQ(goals[0].goal, DiceCombinationData(T::Aces, 1));
    EXPECT_EQ(goals[5].goal, DiceCombinationData(T::Kestro, 1));
    EXPECT_EQ(goals[35].goal, DiceCombinationData(T::Kestro, 6));
    EXPECT_EQ(goals[36].goal, DiceCombinationData(T::ThreeOfAKind, 1));
    EXPECT_EQ(goals[42].goal, DiceCombinationData(T::FourOfAKind, 1));
    EXPECT_EQ(goals[48].goal, DiceCombinationData(T::FullHouse, 0));
    EXPECT_EQ(goals[50].goal, DiceCombinationData(T::LargeStraight, 0));
    EXPECT_FLOAT_EQ(goals[50].value, 32.0f);  // a complete large straight
    // A closed category never wins, however high its value.
    auto best = CombinationsUtility::GetHighestDiceCombination(goals, CategoryBit(T::SmallStraight));
    EXPECT_EQ(best.goal, DiceCombinationData(T::SmallStraight, 0));
    EXPECT_FLOAT_EQ(best.value, 18.0f);
    // No open goal with a positive value: chance.
    EXPECT_EQ(CombinationsUtility::GetHighestDiceCombination(goals, 0).goal,
              DiceCombinationData(T::Chance, 0));
}

TEST_F(CombinationsUtilityTest, StraightLeftoversAndFullHouseShapes) {
    // With k faces of the run missing, the expected chance is k! / 6^k. One missing face gives
    // 1/6. Blank dice give 4! / 6^4 = 1/54 for the small straight and 5! / 6^5 = 5/324 for the
    // large one.
    EXPECT_FLOAT_EQ(CombinationsUtility::GetSmallStraightProbability({2, 3, 4, 2, 2}), float(1.0 / 6));
    EXPECT_FLOAT_EQ(CombinationsUtility::GetSmallStraightProbability({1, 2, 3, 4, 6}), 1.0f);
    EXPECT_FLOAT_EQ(CombinationsUtility::GetLargeStraightProbability({1, 2, 3, 4, 6}), float(1.0 / 6));
    EXPECT_FLOAT_EQ(CombinationsUtility::GetLargeStraightProbability({0, 0, 0, 0, 0}), float(5.0 / 324));
    EXPECT_FLOAT_EQ(CombinationsUtility::GetSmallStraightProbability({0, 0, 0, 0, 0}), float(1.0 / 54));
    // Three or four of a kind, like five different faces, fall into the remaining class. Blanks
    // are grouped as a face of their own, so two zeros beside three 3s count as a complete shape.
    const std::pair<DiceFaces, float> shapes[] = {
        {{3, 3, 3, 5, 5}, ProbabilityData::FullHouseComplete},
        {{5, 5, 1, 1, 3}, ProbabilityData::FullHouseTwoPairs},
        {{5, 5, 1, 2, 3}, ProbabilityData::FullHouseOnePair},
        {{5, 5, 5, 1, 2}, ProbabilityData::FullHouseOther},
        {{5, 5, 5, 5, 2}, ProbabilityData::FullHouseOther},
        {{1, 2, 3, 4, 5}, ProbabilityData::FullHouseOther},
        {{0, 0, 3, 3, 3}, ProbabilityData::FullHouseComplete},
    };
    for (auto [faces, p] : shapes) {
        SCOPED_TRACE(::testing::PrintToString(faces));
        EXPECT_EQ(CombinationsUtility::FullHouseShapeProbability(faces), p);
    }
}

TEST_F(CombinationsUtilityTest, StraightRunCountsDistinctFacesOutside) {
    // The run starts at 1 or 2, whichever leaves fewer distinct faces outside. In 1, 1, 6, 3, 4
    // the two 1s count once, so each run leaves one face out. Counting dice instead would leave
    // two outside 2 to 6 and wrongly choose 1 to 5.
    const std::pair<DiceFaces, int> rows[] = {
        {{1, 1, 6, 3, 4}, 2},  // one face outside either run: the tie keeps 2-3-4-5-6
        {{1, 2, 3, 4, 4}, 1}, {{2, 3, 4, 5, 6}, 2}, {{1, 6, 6, 2, 3}, 2},
        {{1, 2, 6, 4, 5}, 2}, {{1, 1, 2, 3, 4}, 1}, {{0, 0, 0, 0, 0}, 2},
    };
    for (auto [faces, start] : rows) {
        SCOPED_TRACE(::testing::PrintToString(faces));
        auto run = CombinationsUtility::GetLockDiceForStraight(faces);
        EXPECT_EQ(run[0], start);
        EXPECT_EQ(run[4], start + 4);
    }
}

TEST_F(CombinationsUtilityTest, FullHouseHoldsByShape) {
    const CategoryMask sixesFives = CategoryBit(T::Sixes) | CategoryBit(T::Fives);
    const CategoryMask aces = CategoryBit(T::Aces);
    struct Row {
        DiceFaces faces;
        CategoryMask open;
        std::vector<int> hold;
    };
    // The order of the indices is part of the result: the matching dice come first, then a die
    // with a high open face, as in 1, 2, 3, 0 for three 4s and a six. An index can occur twice, so
    // the length of the list is not the number of dice held.
    const Row rows[] = {
        {{2, 2, 3, 3, 3}, 0, {0, 1, 2, 3, 4}},
        {{5, 1, 5, 1, 6}, sixesFives, {0, 1, 2, 3}},
        {{6, 4, 4, 4, 2}, sixesFives, {1, 2, 3, 0}},
        {{4, 4, 4, 6, 2}, 0, {0, 1, 2}},
        {{5, 5, 1, 2, 3}, sixesFives, {0, 1}},     // no six shows
        {{6, 6, 1, 2, 3}, sixesFives, {0, 1, 0}},  // the six already given is named again
        {{1, 2, 3, 5, 6}, sixesFives, {4, 3}},
        {{1, 2, 3, 4, 6}, sixesFives, {4}},
        {{1, 2, 3, 5, 6}, aces, {}},
        {{4, 4, 4, 4, 1}, sixesFives, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.faces));
        EXPECT_EQ(DiceLockUtility::LockDiceForFullHouse(row.faces, row.open), row.hold);
    }
}

TEST_F(CombinationsUtilityTest, GetMaximumScorePrefersAnyFiveOfAKind) {
    Place({2, 2, 2, 2, 2});
    // Five 2s also fill Twos completely and satisfy four of a kind, so the result shows a
    // preference and not just the only possible score.
    auto rules = Rules({T::FourOfAKind, T::Twos, T::Kestro, T::Chance});
    EXPECT_EQ(CombinationsUtility::GetMaximumScore(rules)->Category(), T::Kestro);
    // With no rules to choose from the result is null, which a caller must check before using it.
    EXPECT_EQ(CombinationsUtility::GetMaximumScore(std::vector<ScoreCalculationBase*>{}), nullptr);
}

}  // namespace
}  // namespace kestro::testing
