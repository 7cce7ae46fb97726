#pragma once
// The scoring rule of one category and column: which slot it fills and the score the five dice would
// give there now. A rule keeps no state; every call computes afresh, blank dice included.
//
//   int preview = registry.Get<ScoreCalculationBase>("ScoreCalculation_FullHouse").CalculateScore();
//   int score = rule.CalculateScore(DiceFaces{3, 3, 5, 5, 5});   // 25
#include <vector>

#include "dice/DiceCombinationData.h"
#include "dice/DiceFaces.h"
#include "foundation/Asset.h"
#include "foundation/IScoredCategory.h"

namespace kestro {

class DiceRollSystem;

class ScoreCalculationBase : public Asset, public IScoredCategory {
  public:
    DiceCombinationData DiceCombination;
    Required<DiceRollSystem> diceRollSystem{"diceRollSystem"};

    // The score of the engine's current dice (blank dice when there is no engine).
    int CalculateScore() const final;
    // The score of the given faces.
    virtual int CalculateScore(const DiceFaces&) const { return 0; }

    DiceCombinationType Category() const { return DiceCombination.diceCombinationType; }
    int CategoryIndex() const final { return static_cast<int>(Category()); }
};

// Aces to Sixes: the sum of the dice showing the rule's face.
class ScoreCalculationSameNumber : public ScoreCalculationBase {
  public:
    DiceValues _diceValue = DiceValues::Ace;
    using ScoreCalculationBase::CalculateScore;
    int CalculateScore(const DiceFaces& faces) const override;
};

// Three and four of a kind: all five faces when some value (blank included) shows on enough dice.
class ScoreCalculationOfAKind : public ScoreCalculationBase {
  public:
    int _numberOfDices = 3;
    using ScoreCalculationBase::CalculateScore;
    int CalculateScore(const DiceFaces& faces) const override;
};

// Exactly two values (blank included) with two or three dice in the group of the first die.
class ScoreCalculationFullHouse : public ScoreCalculationBase {
  public:
    int _scoreValue = 25;
    using ScoreCalculationBase::CalculateScore;
    int CalculateScore(const DiceFaces& faces) const override;
};

// Straights: the fixed score when every face of at least one accepted run shows on some die.
class ScoreCalculationSequence : public ScoreCalculationBase {
  public:
    int _scoreValue = 30;
    std::vector<std::vector<int>> _diceSequences;
    using ScoreCalculationBase::CalculateScore;
    int CalculateScore(const DiceFaces& faces) const override;

  private:
    static bool CheckSequence(const std::vector<int>& sequence, unsigned shownMask);
};

// Five equal faces other than blank.
class ScoreCalculationKestro : public ScoreCalculationBase {
  public:
    int _scoreValue = 50;
    using ScoreCalculationBase::CalculateScore;
    int CalculateScore(const DiceFaces& faces) const override;
};

// The sum of all five faces.
class ScoreCalculationChance : public ScoreCalculationBase {
  public:
    using ScoreCalculationBase::CalculateScore;
    int CalculateScore(const DiceFaces& faces) const override;
};

}  // namespace kestro
