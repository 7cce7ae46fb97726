#pragma once
// Two people on one device: both use the roll button; only player 0's rolls are luck-steered.
#include "match/GameModeBase.h"
#include "match/LayoutContainerReference.h"

namespace kestro {

class LocalizationSystem;

class GameModeLocalMultiplayer : public GameModeBase {
  public:
    Required<LayoutContainerReference> _soloGameModeContainer{"_soloGameModeContainer"};
    Required<LayoutContainerReference> _opponentGameModeContainer{"_opponentGameModeContainer"};
    Required<LocalizationSystem> _localizationSystem{"_localizationSystem"};
    PlayerPhoto _playersPhoto;

    void Setup() override;
    // Two players named by "player_1" and "player_2" (capitalized); the keys themselves without a
    // localization system.
    void SetupPlayers(std::function<void()> done) override;
};

}  // namespace kestro
