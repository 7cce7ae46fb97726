#pragma once
// The computer opponent in use: at every match set-up it takes its skill and the human player's
// luckiness from the opponent ramp, for the game number of the opponent games played so far plus one.
#include <functional>

#include "dice/BotPlayer.h"

namespace kestro {

class OpponentDifficultyVariable;

class AdaptiveBot : public BotPlayer {
  public:
    Required<OpponentDifficultyVariable> opponentDifficulty{"opponentDifficulty"};
    // Games played over the opponent modes (the progress statistics); none counts 0.
    std::function<int()> _gamesPlayedHandler;
    Required<FloatVariable> _playerLuckiness{"_playerLuckiness"};
    // The human player's luckiness drawn for this opponent, kept for a rematch.
    float drawnPlayerLuckiness = 0;

    // Draws, in this order: the player's luckiness, wiseness, aggressiveness, luckiness and
    // five-of-a-kind eagerness.
    void Initialize() override;
    void ApplyPlayerLuckiness() override;
    int GameNumber() const;
};

}  // namespace kestro
