#pragma once
// What the dice need to know of the running match. The match hub implements it; until a match runs
// (or in tests) StaticDiceGameplay holds the cards itself.
#include <vector>

#include "dice/ScoreCard.h"

namespace kestro {

class IDiceGameplayHandler {
  public:
    virtual ~IDiceGameplayHandler() = default;
    // The card of the player at that index among the running game mode's players; null when there is
    // no such player (no match running).
    virtual const ScoreCard* PlayerScoreCard(int playerIndex) const = 0;
    // Whether the running game mode is the local two-player mode (both players count as local).
    virtual bool IsLocalMultiplayerMode() const = 0;
};

// A fixed set of cards and a mode flag.
class StaticDiceGameplay final : public IDiceGameplayHandler {
  public:
    std::vector<ScoreCard> cards;
    bool localMultiplayer = false;

    explicit StaticDiceGameplay(int players = 2) : cards(size_t(players)) {}
    const ScoreCard* PlayerScoreCard(int playerIndex) const override {
        if (playerIndex < 0 || size_t(playerIndex) >= cards.size()) return nullptr;
        return &cards[size_t(playerIndex)];
    }
    bool IsLocalMultiplayerMode() const override { return localMultiplayer; }
};

}  // namespace kestro
