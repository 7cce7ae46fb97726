#pragma once
// One player alone; the player's luckiness comes from the solo ramp for the solo game number (solo
// games played plus one).
#include <functional>

#include "match/GameModeBase.h"
#include "match/LayoutContainerReference.h"

namespace kestro {

class SoloDifficultyVariable;

class GameModeSolo : public GameModeBase {
  public:
    LayoutContainerReference* _soloGameModeContainer = nullptr;
    LayoutContainerReference* _opponentGameModeContainer = nullptr;
    SoloDifficultyVariable* _soloDifficulty = nullptr;
    // Games played over the solo modes (the progress statistics); none counts 0.
    std::function<int()> _gamesPlayedHandler;

    bool IsSoloMode() const override { return true; }

    void Setup() override;
    void SetPlayerLuckiness() override;
    int SoloGameNumber() const;
};

}  // namespace kestro
