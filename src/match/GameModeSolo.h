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
    Required<LayoutContainerReference> _soloGameModeContainer{"_soloGameModeContainer"};
    Required<LayoutContainerReference> _opponentGameModeContainer{"_opponentGameModeContainer"};
    Required<SoloDifficultyVariable> _soloDifficulty{"_soloDifficulty"};
    // Games played over the solo modes (the progress statistics); none counts 0.
    std::function<int()> _gamesPlayedHandler;

    void Setup() override;
    void SetPlayerLuckiness() override;
    int SoloGameNumber() const;
};

}  // namespace kestro
