/*
 * Derives the result on each call from the gameplay handler's current mode and keeps nothing in
 * between.
 */
#include "match/EndGameHandler.h"

#include <algorithm>

#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"

namespace kestro {

EndGameState EndGameHandler::GetEndGameState() const {
    GameModeBase* mode = _gameplayHandler ? _gameplayHandler->gameMode() : nullptr;
    auto contains = [mode](const std::vector<GameModeBase*>& list) {
        return std::find(list.begin(), list.end(), mode) != list.end();
    };
    // Tested before the opponent check, so a listed mode with an opponent still loses. Requiring a
    // mode keeps a null list entry from matching.
    if (mode && contains(_jigsawGameModes)) return EndGameState::Lose;
    if (!mode || !mode->IsOpponentMode()) return EndGameState::Win;
    int mine = mode->GetTotalPlayerScore(0);
    int theirs = mode->GetTotalPlayerScore(1);
    if (mine < theirs) return EndGameState::Lose;
    if (mine == theirs) return EndGameState::Draw;
    return EndGameState::Win;
}

}  // namespace kestro
