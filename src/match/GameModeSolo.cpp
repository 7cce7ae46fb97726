/*
 * Selects the solo layout after the base set-up and takes the player's luckiness from the solo
 * ramp, or 0 without one.
 */
#include "match/GameModeSolo.h"

#include "dice/DifficultyRamp.h"

namespace kestro {

void GameModeSolo::Setup() {
    GameModeBase::Setup();
    if (_activeLayout) _activeLayout->SetValue(MatchLayout::Solo);
}

// Counts from 1: no handler or 0 games gives 1, 4 games give 5.
int GameModeSolo::SoloGameNumber() const {
    return (_gamesPlayedHandler ? _gamesPlayedHandler() : 0) + 1;
}

void GameModeSolo::SetPlayerLuckiness() {
    if (!_playerLuckiness) return;
    if (!_soloDifficulty) {
        LogMatchError("no solo ramp is wired; the player's luckiness is 0");
        _playerLuckiness->SetValue(0.0f);
        return;
    }
    _playerLuckiness->SetValue(_soloDifficulty->GetLuckiness(SoloGameNumber()));
}

}  // namespace kestro
