#pragma once
// A match against the computer opponent: player 0 is the local user, player 1 the opponent ("Bot"),
// whose skill is drawn from the difficulty ramp at every set-up. A rematch keeps the opponent and its
// draw, including the human player's luckiness drawn with it, but may show a new dice skin.
#include <functional>

#include "match/GameModeBase.h"
#include "match/MatchVariables.h"

namespace kestro {

class BotPlayer;

class GameModeBot : public GameModeBase {
  public:
    // The layout the match screen shows: the two-player one.
    Required<MatchLayoutVariable> _activeLayout{"_activeLayout"};
    // The texture of the opponent's dice; the skin picked for each match is written here.
    Required<PhotoVariable> _player2DiceMaterial{"_player2DiceMaterial"};
    // Picks the opponent's dice skin; none, or an empty picture, leaves the dice as they are.
    std::function<PlayerPhoto()> _botsTexturesController;
    Required<BotPlayer> _botPlayer{"_botPlayer"};
    PlayerPhoto _defaultBotPhoto;

    bool IsBotMode() const override { return true; }
    bool IsOpponentMode() const override { return true; }

    void Setup() override;
    void SetPlayerLuckiness() override;
    void SetupPlayers(std::function<void()> done) override;
    void HandRound(int playerIndex) override;
    // Appends the opponent, then calls `done`.
    virtual void SetBot(std::function<void()> done);
};

}  // namespace kestro
