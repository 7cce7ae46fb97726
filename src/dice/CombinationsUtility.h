#pragma once
// The computer opponent's reasoning after a roll: the value of every reachable goal from the
// probability tables and its personality (aggressiveness, wiseness, five-of-a-kind eagerness), the
// best goal still open, the category to score at the end of a turn, and the run to hold for a straight.
// The roll engine asks the same evaluation (aggressiveness 0, wiseness 1, eagerness 0) to steer a
// later roll of the local player. Everything is single precision, as the values were tuned.
//
//   DiceCombinationData target = CombinationsUtility::CalculateNextCombinationToPlay(
//       rollSystem, openRules, bot.aggressiveness, bot.wiseness, bot.kestroFreakness);
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "dice/DiceCombinationData.h"
#include "dice/DiceFaces.h"

namespace kestro {

class DiceRollSystem;
class ScoreCalculationBase;

// A goal and its value. The goal's combinationIndex is a detail: the number of dice wanted (upper
// categories) or the face aimed at (of-a-kind and five of a kind).
struct CombinationGoal {
    DiceCombinationData goal;
    float value = 0;
};

// The goals of one evaluation in insertion order (51 of them); no allocation.
class CombinationGoalList {
  public:
    static constexpr size_t kCapacity = 51;
    void Add(DiceCombinationData goal, float value) {
        if (count_ < kCapacity) items_[count_++] = {goal, value};
    }
    size_t size() const { return count_; }
    const CombinationGoal* begin() const { return items_.data(); }
    const CombinationGoal* end() const { return items_.data() + count_; }
    const CombinationGoal& operator[](size_t i) const { return items_[i]; }

  private:
    std::array<CombinationGoal, kCapacity> items_{};
    size_t count_ = 0;
};

// Bit t set for every category t (0..13) among a list of rules.
using CategoryMask = uint32_t;
inline constexpr CategoryMask CategoryBit(DiceCombinationType t) {
    return CategoryMask(1) << int(t);
}

class CombinationsUtility {
  public:
    // Highest score counted per category, Aces .. Chance (Bonus has none).
    static constexpr std::array<int, 13> maxScoreValues = {5, 10, 15, 20, 25, 30, 30, 30, 25, 30, 40, 50, 30};
    // 0 for a category without an entry.
    static int MaxScoreValue(DiceCombinationType type);

    static DiceCombinationData CalculateNextCombinationToPlay(
        const DiceRollSystem& diceRollSystem, const std::vector<ScoreCalculationBase*>& available,
        float aggressiveness, float wiseness, float kestroFreakness);
    // The same for given faces and open categories, with the winning value.
    static CombinationGoal EvaluateNextCombination(const DiceFaces& faces, CategoryMask open,
                                                   float aggressiveness, float wiseness,
                                                   float kestroFreakness);
    // Every goal with its value, in insertion order.
    static CombinationGoalList AllGoalValues(const DiceFaces& faces, float aggressiveness, float wiseness,
                                             float kestroFreakness);

    // The rule to score at the end of a turn, from the engine's current dice; null for an empty list.
    static ScoreCalculationBase* GetMaximumScore(const std::vector<ScoreCalculationBase*>& scoreCalculations);
    static ScoreCalculationBase* GetMaximumScore(const std::vector<ScoreCalculationBase*>& scoreCalculations,
                                                 const DiceFaces& faces);

    // The run to hold toward: 1-2-3-4-5 when fewer distinct faces lie outside it than outside
    // 2-3-4-5-6, otherwise 2-3-4-5-6.
    static std::array<int, 5> GetLockDiceForStraight(std::span<const int> diceValues);

    static float CalculateFinalProbability(float probability, float wiseness);
    static float CalculateFinalProbabilityScore(float probability, int score, float aggressiveness,
                                                float wiseness);

    // Steps of the evaluation: each adds its goals in order.
    static void SameValueProbabilities(const DiceFaces& faces, CombinationGoalList& goals,
                                       float aggressiveness, float wiseness, float kestroFreakness);
    static void ThreeOfAKindProbabilities(const DiceFaces& faces, CombinationGoalList& goals,
                                          float aggressiveness, float wiseness);
    static void FourOfAKindProbabilities(const DiceFaces& faces, CombinationGoalList& goals,
                                         float aggressiveness, float wiseness);
    static void FullHouseProbabilities(const DiceFaces& faces, CombinationGoalList& goals,
                                       float aggressiveness, float wiseness);
    static void StraightProbability(const DiceFaces& faces, CombinationGoalList& goals, float aggressiveness,
                                    float wiseness);

    // The best open goal: the first of the highest positive value, or (Chance, 0).
    static CombinationGoal GetHighestDiceCombination(const CombinationGoalList& goals, CategoryMask open);
    static CategoryMask OpenCategories(const std::vector<ScoreCalculationBase*>& rules);

    static float GetSmallStraightProbability(const DiceFaces& faces);
    static float GetLargeStraightProbability(const DiceFaces& faces);
    // Dice left after taking one die for each face of the run that shows.
    static int NumberOfDifferentElements(const DiceFaces& faces, std::span<const int> run);
    static float FullHouseShapeProbability(const DiceFaces& faces);
    static bool CheckForFullHouse(const FaceGroups& groups);
    static bool CheckForTwoPairs(const FaceGroups& groups);
    // The score the five-of-a-kind goals are valued at: eagerness x 10000 + 50, rounded half to even.
    static int KestroGoalScore(float kestroFreakness);
};

}  // namespace kestro
