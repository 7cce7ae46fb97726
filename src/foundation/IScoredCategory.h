#pragma once
// A score-card category as the rewards-app milestones judge it: its place on the card and what it
// scores for the dice now. The dice's scoring rules implement it; foundation sees no dice.
namespace kestro {

// Places on the score card of the categories the milestones name (the dice check they agree).
namespace card_category {
inline constexpr int ThreeOfAKind = 6;
inline constexpr int LargeStraight = 10;
inline constexpr int FiveOfAKind = 11;
}  // namespace card_category

class IScoredCategory {
  public:
    virtual ~IScoredCategory() = default;
    virtual int CategoryIndex() const = 0;
    // The category's own score of the current dice.
    virtual int CalculateScore() const = 0;
};

}  // namespace kestro
