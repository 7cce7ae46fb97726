/*
 * Sets up two players sharing one device: the opponent layout is selected before the base set-up
 * runs, and the score list is rebuilt from empty with two localized names and one shared photo.
 */
#include "match/GameModeLocalMultiplayer.h"

#include "foundation/Localization.h"

namespace kestro {

void GameModeLocalMultiplayer::Setup() {
    if (_activeLayout) _activeLayout->SetValue(MatchLayout::Opponent);
    GameModeBase::Setup();
}

void GameModeLocalMultiplayer::SetupPlayers(std::function<void()> done) {
    auto nameOf = [this](const char* key) {
        return _localizationSystem ? _localizationSystem->Localize(key, TextCase::Capitalized)
                                   : std::string(key);
    };
    PlayerScores.clear();
    PlayerScores.emplace_back(nameOf("player_1"), _playersPhoto);
    PlayerScores.emplace_back(nameOf("player_2"), _playersPhoto);
    done();
}

}  // namespace kestro
