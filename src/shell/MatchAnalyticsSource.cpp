/*
 * Each answer is read from the live match hub, statistics handler or bot at the moment of the
 * call, and nothing is cached here. The mode questions go through CurrentMode, so with no hub or
 * no chosen mode they give an empty name or false.
 */
#include "shell/MatchAnalyticsSource.h"

#include "dice/AdaptiveBot.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"
#include "shell/GamesPlayedHandler.h"

namespace kestro {

GameModeBase* MatchAnalyticsSource::CurrentMode() const {
    return _gameplayHandler ? _gameplayHandler->gameMode() : nullptr;
}

std::string MatchAnalyticsSource::ModeName() const {
    GameModeBase* mode = CurrentMode();
    return mode ? mode->gamemodeName : std::string();
}

bool MatchAnalyticsSource::IsLocalMultiplayerMode() const {
    GameModeBase* mode = CurrentMode();
    return mode && mode->IsLocalMultiplayerMode();
}

bool MatchAnalyticsSource::IsBotMode() const {
    GameModeBase* mode = CurrentMode();
    return mode && mode->IsBotMode();
}

bool MatchAnalyticsSource::IsOpponentMode() const {
    GameModeBase* mode = CurrentMode();
    return mode && mode->IsOpponentMode();
}

int MatchAnalyticsSource::GetTotalGamesPlayed() const {
    return _gamesPlayedHandler ? _gamesPlayedHandler->GetTotalGamesPlayed() : 0;
}

int MatchAnalyticsSource::ModeGamesPlayed() const {
    // The statistics handler is indexed by the mode pointer, which is null while no mode is
    // chosen.
    return _gamesPlayedHandler ? (*_gamesPlayedHandler)[CurrentMode()] : 0;
}

float MatchAnalyticsSource::MatchSeconds() const {
    // Zero until both the hub and its timer exist.
    return _gameplayHandler && _gameplayHandler->timer ? _gameplayHandler->timer->TimePassed : 0.0f;
}

int MatchAnalyticsSource::GetTotalScoreForPlayer(int playerIndex) const {
    return _gameplayHandler ? _gameplayHandler->GetTotalScoreForPlayer(playerIndex) : 0;
}

IMatchAnalyticsSource::OpponentPersonality MatchAnalyticsSource::Opponent() const {
    // Filled by position, so this order has to follow the fields of OpponentPersonality.
    return {_adaptiveBot->wiseness, _adaptiveBot->aggressiveness, _adaptiveBot->luckiness,
            _adaptiveBot->kestroFreakness};
}

}  // namespace kestro
