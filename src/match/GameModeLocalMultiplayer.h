#pragma once
// Two people on one device: both use the roll button; only player 0's rolls are luck-steered.
#include "match/GameModeBase.h"
#include "match/MatchVariables.h"

namespace kestro {

class LocalizationSystem;

class GameModeLocalMultiplayer : public GameModeBase {
  public:
    // The layout the match screen shows: the two-player one.
    Required<MatchLayoutVariable> _activeLayout{"_activeLayout"};
    Required<LocalizationSystem> _localizationSystem{"_localizationSystem"};
    PlayerPhoto _playersPhoto;

    bool IsLocalMultiplayerMode() const override { return true; }

    void Setup() override;
    // Two players named by "player_1" and "player_2" (capitalized); the keys themselves without a
    // localization system.
    void SetupPlayers(std::function<void()> done) override;
};

}  // namespace kestro
