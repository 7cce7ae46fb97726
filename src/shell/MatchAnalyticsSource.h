#pragma once
// Answers the game analytics (foundation's AnalyticsEventsHandler) from the match hub, the games-played
// statistics and the computer opponent, which foundation cannot see.
//
//   source._gameplayHandler = &hub; source._gamesPlayedHandler = &games; source._adaptiveBot = &bot;
//   analytics._match = &source;
#include "foundation/Asset.h"
#include "foundation/IMatchAnalyticsSource.h"

namespace kestro {

class AdaptiveBot;
class GameModeBase;
class GameplayHandler;
class GamesPlayedHandler;

class MatchAnalyticsSource : public Asset, public IMatchAnalyticsSource {
  public:
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<GamesPlayedHandler> _gamesPlayedHandler{"_gamesPlayedHandler"};
    // The opponent whose personality is reported in bot modes.
    Required<AdaptiveBot> _adaptiveBot{"_adaptiveBot"};

    std::string ModeName() const override;
    bool IsLocalMultiplayerMode() const override;
    bool IsBotMode() const override;
    bool IsOpponentMode() const override;
    int GetTotalGamesPlayed() const override;
    int ModeGamesPlayed() const override;
    float MatchSeconds() const override;
    int GetTotalScoreForPlayer(int playerIndex) const override;
    OpponentPersonality Opponent() const override;

  private:
    GameModeBase* CurrentMode() const;
};

}  // namespace kestro
