#pragma once
// Two people on one device: both use the roll button; only player 0's rolls are luck-steered.
#include "match/GameModeBase.h"
#include "match/LayoutContainerReference.h"

namespace kestro {

class LocalizationSystem;

class GameModeLocalMultiplayer : public GameModeBase {
  public:
    LayoutContainerReference* _soloGameModeContainer = nullptr;
    LayoutContainerReference* _opponentGameModeContainer = nullptr;
    LocalizationSystem* _localizationSystem = nullptr;
    PlayerPhoto _playersPhoto;

    bool IsLocalMultiplayerMode() const override { return true; }

    void Setup() override;
    // Two players named by "player_1" and "player_2" (capitalized); the keys themselves without a
    // localization system.
    void SetupPlayers(std::function<void()> done) override;
};

}  // namespace kestro
