/*
 * Values the goals a roll could be played toward and picks the next target, and separately picks
 * the rule to score once rolling is over. For targets, a table probability is blended with
 * wiseness, weighted by the goal's score and aggressiveness, and collected in one list; the best
 * goal whose category is open wins. For scoring, the rules are compared by the share of their
 * category's maximum that the faces reach. The functions keep no state between calls, so a result
 * depends only on the faces, rules and personality values passed in.
 */
#include "dice/CombinationsUtility.h"

#include <algorithm>
#include <cmath>

#include "dice/DiceRollSystem.h"
#include "dice/ProbabilityData.h"
#include "dice/ScoreCalculationBase.h"

namespace kestro {

namespace {

constexpr std::array<int, 4> kSmallRun1 = {1, 2, 3, 4};
constexpr std::array<int, 4> kSmallRun2 = {2, 3, 4, 5};
constexpr std::array<int, 4> kSmallRun3 = {3, 4, 5, 6};
constexpr std::array<int, 5> kLargeRunLow = {1, 2, 3, 4, 5};
constexpr std::array<int, 5> kLargeRunHigh = {2, 3, 4, 5, 6};

DiceCombinationType UpperCategory(int face) {
    return static_cast<DiceCombinationType>(face - 1);
}

// The row is how many dice already show the face, the column how many are wanted; `wanted` has to
// be 1 to 5, as it is not clamped.
float Probability(const std::array<int, 7>& counts, int face, int wanted) {
    int n = std::clamp(counts[size_t(face)], 0, 5);
    return ProbabilityData::ProbabilityMatrix[size_t(n)][size_t(wanted - 1)];
}

}  // namespace

// A type outside the table gives 0, which GetMaximumScore treats as a share of 0 instead of
// dividing by it.
int CombinationsUtility::MaxScoreValue(DiceCombinationType type) {
    int t = static_cast<int>(type);
    return t >= 0 && t < int(maxScoreValues.size()) ? maxScoreValues[size_t(t)] : 0;
}

// Moves the probability toward 1 by the bot's lack of wisdom, so an unwise bot sees long shots as
// likely. With probability 0.2 and wiseness 0.75 the result is 0.8 x 0.25 + 0.2 = 0.4. The lack of
// wisdom stays between 0.01 and 0.99, so neither extreme removes the table or the distortion
// entirely.
float CombinationsUtility::CalculateFinalProbability(float probability, float wiseness) {
    float unwisdom = wiseness < 0.01f ? 0.99f : (wiseness > 0.99f ? 0.01f : 1.0f - wiseness);
    unwisdom = std::clamp(unwisdom, 0.0f, 1.0f);
    return (1.0f - probability) * unwisdom + probability;
}

float CombinationsUtility::CalculateFinalProbabilityScore(float probability, int score, float aggressiveness,
                                                          float wiseness) {
    float q = CalculateFinalProbability(probability, wiseness);
    float s = float(score);
    // The score counts twice, as a weight and as the payoff. With q 0.4 and aggressiveness 0, a
    // score of 25 gives 0.5 x 10 = 5 and a score of 50 gives 1 x 20 = 20. Aggressiveness scales
    // all goals alike; at -1 or below no goal comes out above 0.
    return ((s / 50.0f) * (aggressiveness + 1.0f)) * (q * s);
}

// Sets how much five alike is worth to this bot as a goal, not what it scores: freakness 0 gives
// 50 and 0.001 gives 60.
int CombinationsUtility::KestroGoalScore(float kestroFreakness) {
    float r = kestroFreakness * 10000.0f + 50.0f;
    // Widened, then rounded half to even; a wild remote value is kept inside the integer range.
    double wide = std::nearbyint(double(r));
    // Converting a double outside the integer range is undefined, so the limits come before the
    // cast. The negated comparison is also true for NaN, which a plain "less than" would let
    // through.
    if (!(wide > -1e9)) return -1000000000;  // NaN included
    if (wide > 1e9) return 1000000000;
    return int(wide);
}

void CombinationsUtility::SameValueProbabilities(const DiceFaces& faces, CombinationGoalList& goals,
                                                 float aggressiveness, float wiseness,
                                                 float kestroFreakness) {
    auto counts = CountFaces(faces);
    const int kestroScore = KestroGoalScore(kestroFreakness);
    for (int v = 1; v <= 6; ++v) {
        // Each count of a face is a goal of its own: three 4s are valued at 12 with the chance of
        // reaching three. The index stored is the count here, but the face for the Kestro goal
        // below.
        for (int k = 1; k <= 5; ++k)
            goals.Add(
                DiceCombinationData(UpperCategory(v), k),
                CalculateFinalProbabilityScore(Probability(counts, v, k), v * k, aggressiveness, wiseness));
        goals.Add(
            DiceCombinationData(DiceCombinationType::Kestro, v),
            CalculateFinalProbabilityScore(Probability(counts, v, 5), kestroScore, aggressiveness, wiseness));
    }
}

namespace {
// Goals (type, i) for faces 1..6: `wanted` dice of face i, valued at wanted x i + bonus.
void OfAKindGoals(const DiceFaces& faces, CombinationGoalList& goals, DiceCombinationType type, int wanted,
                  int bonus, float aggressiveness, float wiseness) {
    auto counts = CountFaces(faces);
    for (int i = 1; i <= 6; ++i)
        goals.Add(DiceCombinationData(type, i),
                  CombinationsUtility::CalculateFinalProbabilityScore(
                      Probability(counts, i, wanted), wanted * i + bonus, aggressiveness, wiseness));
}
}  // namespace

void CombinationsUtility::ThreeOfAKindProbabilities(const DiceFaces& faces, CombinationGoalList& goals,
                                                    float aggressiveness, float wiseness) {
    // Three 5s are valued at 3 x 5 + 8 = 23, the extra 8 standing in for the two other dice.
    OfAKindGoals(faces, goals, DiceCombinationType::ThreeOfAKind, 3, 8, aggressiveness, wiseness);
}

void CombinationsUtility::FourOfAKindProbabilities(const DiceFaces& faces, CombinationGoalList& goals,
                                                   float aggressiveness, float wiseness) {
    // Four 5s are valued at 4 x 5 + 4 = 24.
    OfAKindGoals(faces, goals, DiceCombinationType::FourOfAKind, 4, 4, aggressiveness, wiseness);
}

// Relies on the groups being ordered by size, largest first. Five alike does not pass, since its
// first group counts 5.
bool CombinationsUtility::CheckForFullHouse(const FaceGroups& groups) {
    return groups.CountAt(0) == 3 && groups.CountAt(1) == 2;
}

bool CombinationsUtility::CheckForTwoPairs(const FaceGroups& groups) {
    int pairs = 0;
    for (int i = 0; i < groups.size; ++i)
        if (groups[i].count == 2) ++pairs;
    return pairs == 2;
}

float CombinationsUtility::FullHouseShapeProbability(const DiceFaces& faces) {
    FaceGroups groups = GroupFacesBySize(faces);
    // The order of the tests matters: two pairs also have a largest group of 2 and would otherwise
    // be taken for one pair. Three alike without a pair falls to the last case, together with four
    // alike and all different.
    if (CheckForFullHouse(groups)) return ProbabilityData::FullHouseComplete;
    if (CheckForTwoPairs(groups)) return ProbabilityData::FullHouseTwoPairs;
    if (groups.CountAt(0) == 2) return ProbabilityData::FullHouseOnePair;
    return ProbabilityData::FullHouseOther;
}

void CombinationsUtility::FullHouseProbabilities(const DiceFaces& faces, CombinationGoalList& goals,
                                                 float aggressiveness, float wiseness) {
    goals.Add(DiceCombinationData(DiceCombinationType::FullHouse, 0),
              CalculateFinalProbabilityScore(FullHouseShapeProbability(faces), 25, aggressiveness, wiseness));
}

// Counts the dice that do not contribute to the run: the number of dice less the run faces
// present. A repeated face contributes once.
int CombinationsUtility::NumberOfDifferentElements(const DiceFaces& faces, std::span<const int> run) {
    int left = int(faces.size());
    for (int face : run)
        if (std::find(faces.begin(), faces.end(), face) != faces.end()) --left;
    return left;
}

float CombinationsUtility::GetSmallStraightProbability(const DiceFaces& faces) {
    int left =
        std::min({NumberOfDifferentElements(faces, kSmallRun1), NumberOfDifferentElements(faces, kSmallRun2),
                  NumberOfDifferentElements(faces, kSmallRun3)});
    // A four-face run always leaves one of five dice over, hence the - 1. With 1, 1, 3, 4, 6 the
    // best run has three faces present, so left is 2 and the index is 1, for one missing face.
    int index = std::clamp(left - 1, 0, int(ProbabilityData::StraightProbability.size()) - 1);
    return ProbabilityData::StraightProbability[size_t(index)];
}

float CombinationsUtility::GetLargeStraightProbability(const DiceFaces& faces) {
    int left = std::min(NumberOfDifferentElements(faces, kLargeRunLow),
                        NumberOfDifferentElements(faces, kLargeRunHigh));
    // All five dice belong to a large run, so `left` is already the number of missing faces and
    // needs no shift.
    int index = std::clamp(left, 0, int(ProbabilityData::StraightProbability.size()) - 1);
    return ProbabilityData::StraightProbability[size_t(index)];
}

void CombinationsUtility::StraightProbability(const DiceFaces& faces, CombinationGoalList& goals,
                                              float aggressiveness, float wiseness) {
    goals.Add(DiceCombinationData(DiceCombinationType::SmallStraight, 0),
              CalculateFinalProbabilityScore(GetSmallStraightProbability(faces),
                                             MaxScoreValue(DiceCombinationType::SmallStraight),
                                             aggressiveness, wiseness));
    goals.Add(DiceCombinationData(DiceCombinationType::LargeStraight, 0),
              CalculateFinalProbabilityScore(GetLargeStraightProbability(faces),
                                             MaxScoreValue(DiceCombinationType::LargeStraight),
                                             aggressiveness, wiseness));
}

CombinationGoal CombinationsUtility::GetHighestDiceCombination(const CombinationGoalList& goals,
                                                               CategoryMask open) {
    // Chance at 0 is the floor: it is returned, open or not, when no open goal is worth more than
    // 0. No goal is generated for Chance itself, and BotPlayer finds no dice to hold for it and
    // stops rolling.
    CombinationGoal best{DiceCombinationData(DiceCombinationType::Chance, 0), 0.0f};
    for (const auto& g : goals) {
        int t = g.goal.Type();
        // The range test has to come before the shift, which is undefined for a negative or too
        // large count.
        if (t < 0 || t > 31 || !(open & (CategoryMask(1) << t))) continue;
        // The strict comparison lets the goal met first win a tie.
        if (g.value > best.value) best = g;
    }
    return best;
}

CategoryMask CombinationsUtility::OpenCategories(const std::vector<ScoreCalculationBase*>& rules) {
    CategoryMask mask = 0;
    for (const ScoreCalculationBase* r : rules) {
        int t = r ? r->DiceCombination.Type() : -1;
        if (t >= 0 && t < 32) mask |= CategoryMask(1) << t;
    }
    return mask;
}

// Goals for closed categories are valued too; they are filtered out later by the mask in
// GetHighestDiceCombination.
CombinationGoalList CombinationsUtility::AllGoalValues(const DiceFaces& faces, float aggressiveness,
                                                       float wiseness, float kestroFreakness) {
    CombinationGoalList goals;
    SameValueProbabilities(faces, goals, aggressiveness, wiseness, kestroFreakness);
    ThreeOfAKindProbabilities(faces, goals, aggressiveness, wiseness);
    FourOfAKindProbabilities(faces, goals, aggressiveness, wiseness);
    FullHouseProbabilities(faces, goals, aggressiveness, wiseness);
    StraightProbability(faces, goals, aggressiveness, wiseness);
    return goals;
}

CombinationGoal CombinationsUtility::EvaluateNextCombination(const DiceFaces& faces, CategoryMask open,
                                                             float aggressiveness, float wiseness,
                                                             float kestroFreakness) {
    return GetHighestDiceCombination(AllGoalValues(faces, aggressiveness, wiseness, kestroFreakness), open);
}

DiceCombinationData CombinationsUtility::CalculateNextCombinationToPlay(
    const DiceRollSystem& diceRollSystem, const std::vector<ScoreCalculationBase*>& available,
    float aggressiveness, float wiseness, float kestroFreakness) {
    return EvaluateNextCombination(diceRollSystem.Faces(), OpenCategories(available), aggressiveness,
                                   wiseness, kestroFreakness)
        .goal;
}

ScoreCalculationBase* CombinationsUtility::GetMaximumScore(
    const std::vector<ScoreCalculationBase*>& scoreCalculations) {
    // The faces come from the first rule that has a roll system, on the footing that all rules
    // look at the same dice. If none has one, the rules are scored on all-zero faces.
    DiceFaces faces{};
    for (const ScoreCalculationBase* r : scoreCalculations)
        if (r && r->diceRollSystem) {
            faces = r->diceRollSystem->Faces();
            break;
        }
    return GetMaximumScore(scoreCalculations, faces);
}

ScoreCalculationBase* CombinationsUtility::GetMaximumScore(
    const std::vector<ScoreCalculationBase*>& scoreCalculations, const DiceFaces& faces) {
    // The first entry seeds the comparison, so a null there gives null even if later entries are
    // set.
    if (scoreCalculations.empty() || !scoreCalculations.front()) return nullptr;
    auto share = [](const ScoreCalculationBase& rule, int score) {
        int max = MaxScoreValue(rule.Category());
        return max > 0 ? float(score) / float(max) : 0.0f;
    };
    ScoreCalculationBase* current = scoreCalculations.front();
    int currentScore = current->CalculateScore(faces);
    float currentShare = share(*current, currentScore);

    for (ScoreCalculationBase* rule : scoreCalculations) {
        // Chance does not compete here. It can be chosen only as the first entry, which seeds the
        // comparison, or as the fallback below.
        if (!rule || rule->Category() == DiceCombinationType::Chance) continue;
        int a = rule->CalculateScore(faces);
        float c = share(*rule, a);
        bool better = c > currentShare;
        // Between nearly equal shares the smaller score is spent, keeping the bigger category
        // open. 11 of 20 (0.55) replaces 18 of 30 (0.60): the gap is 0.05 and the sum 1.15.
        // Near-full pairs, with a sum above 1.9, go by points instead.
        bool closeButCheaper =
            std::fabs(c - currentShare) < 0.1f && a < currentScore && c + currentShare < 1.9f;
        // A scoring Kestro replaces the current choice whatever the shares say; rules after it in
        // the list are still compared with it.
        bool fiveOfAKind = a != 0 && rule->Category() == DiceCombinationType::Kestro;
        bool bothFullButMore = c + currentShare > 1.9f && a > currentScore;
        // All three values move together, since each rule is measured against the running choice.
        // The result can therefore depend on the order of the list.
        if (better || closeButCheaper || fiveOfAKind || bothFullButMore) {
            current = rule;
            currentScore = a;
            currentShare = c;
        }
    }
    // When the choice scores nothing, an open Chance is taken instead. Without one the
    // zero-scoring rule is returned, and its category is given up.
    if (currentScore != 0) return current;
    for (ScoreCalculationBase* rule : scoreCalculations)
        if (rule && rule->Category() == DiceCombinationType::Chance) return rule;
    return current;
}

std::array<int, 5> CombinationsUtility::GetLockDiceForStraight(std::span<const int> diceValues) {
    // Distinct faces outside each run: with 1, 1, 6, 3, 4 both runs leave one face out, so the higher
    // run is kept rather than letting a pair of 1s outweigh the 6.
    auto outside = [&](const std::array<int, 5>& run) {
        // One bit per face makes a repeated outsider count once. Values outside 0 to 31 share the
        // top bit, which keeps the shift defined.
        unsigned seen = 0;
        int count = 0;
        for (int f : diceValues) {
            if (std::find(run.begin(), run.end(), f) != run.end()) continue;
            unsigned bit = f >= 0 && f < 32 ? 1u << f : 1u << 31;
            if (!(seen & bit)) {
                seen |= bit;
                ++count;
            }
        }
        return count;
    };
    // A tie goes to the high run: 2, 3, 4, 5, 5 has no outsider for either, so 2 to 6 is returned.
    // With 1, 1, 2, 3, 4 only the high run has one, so 1 to 5 wins. The result is the whole run,
    // including faces no die shows yet.
    return outside(kLargeRunLow) < outside(kLargeRunHigh) ? kLargeRunLow : kLargeRunHigh;
}

}  // namespace kestro
