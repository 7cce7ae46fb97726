#pragma once
// One player on a card of three columns weighted one, two and three times: 42 slots, 39 playable,
// each column with its own upper-section bonus.
#include "match/GameModeSolo.h"

namespace kestro {

class GameModeTriples : public GameModeSolo {
  public:
    static constexpr int kColumns = 3;

    void SetupPlayers(std::function<void()> done) override;
    void Rematch() override;
    void CheckBonus() override;
    int CalculateTotalScore(const ScoreCard& scoreCard) const override;

    // Column 0 as every card, then (t, 1) and (t, 2) for t = Aces .. Bonus, all empty.
    static ScoreCard NewCard();
};

}  // namespace kestro
