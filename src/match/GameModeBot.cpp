#include "match/GameModeBot.h"

#include "dice/BotPlayer.h"

namespace kestro {

void GameModeBot::Setup() {
    if (_activeLayout) _activeLayout->SetValue(MatchLayout::Opponent);
    if (_botsTexturesController) {
        PlayerPhoto skin = _botsTexturesController();
        if (skin && _player2DiceMaterial) _player2DiceMaterial->SetValue(std::move(skin));
    }
    // A turn of an abandoned match must not commit into this one.
    if (_botPlayer) _botPlayer->CancelTurn();
    GameModeBase::Setup();
}

void GameModeBot::SetPlayerLuckiness() {
    // The opponent drew the player's luckiness with its own skill; a rematch keeps both.
    if (rematch && _botPlayer) {
        _botPlayer->ApplyPlayerLuckiness();
        return;
    }
    GameModeBase::SetPlayerLuckiness();
}

void GameModeBot::SetupPlayers(std::function<void()> done) {
    GameModeBase::SetupPlayers([this, done = std::move(done)]() mutable {
        SetBot([this, done = std::move(done)] {
            if (_botPlayer) _botPlayer->Initialize();
            done();
        });
    });
}

void GameModeBot::SetBot(std::function<void()> done) {
    PlayerScores.emplace_back("Bot", _defaultBotPhoto);
    done();
}

void GameModeBot::HandRound(int playerIndex) {
    if (playerIndex == 0) {
        GameModeBase::HandRound(playerIndex);
        return;
    }
    if (_onCurrentPlayerChanged) _onCurrentPlayerChanged->Invoke(playerIndex);
    if (_botPlayer)
        _botPlayer->PlayHand();
    else
        LogMatchError("no computer opponent is wired; its turn cannot be played");
}

}  // namespace kestro
