#pragma once
// One player alone; the player's luckiness comes from the solo ramp for the solo game number (solo
// games played plus one).
#include <functional>

#include "match/GameModeBase.h"
#include "match/MatchVariables.h"

namespace kestro {

class SoloDifficultyVariable;

class GameModeSolo : public GameModeBase {
  public:
    // The layout the match screen shows: the one-player one.
    Required<MatchLayoutVariable> _activeLayout{"_activeLayout"};
    Required<SoloDifficultyVariable> _soloDifficulty{"_soloDifficulty"};
    // Games played over the solo modes (the progress statistics); none counts 0.
    std::function<int()> _gamesPlayedHandler;

    bool IsSoloMode() const override { return true; }

    void Setup() override;
    void SetPlayerLuckiness() override;
    int SoloGameNumber() const;
};

}  // namespace kestro
