/*
 * Chooses, by the handler's current game mode, between the base class's activation and going
 * straight to gameplay; an ignored mode gets neither.
 */
#include "match/ui/UI_VSBehaviour.h"

#include <algorithm>

#include "foundation/UIStateBase.h"
#include "match/GameplayHandler.h"

namespace kestro {

namespace {
bool Contains(const std::vector<GameModeBase*>& modes, const GameModeBase* mode) {
    return mode && std::find(modes.begin(), modes.end(), mode) != modes.end();
}
}  // namespace

void UI_VSBehaviour::OnActivate() {
    GameModeBase* mode = _gameplayHandler->gameMode();
    if (Contains(_vsGameModes, mode)) {
        UIBehaviour_Event::OnActivate();
        return;
    }
    // A null mode counts as being in neither list, so it goes to gameplay too.
    if (!Contains(_ignoreGameModes, mode)) GoToGameplay();
}

void UI_VSBehaviour::GoToGameplay() {
    _gameplayState->Activate();
    _onGameplayStarted->Invoke();
    _facade->Execute(AppReviewCommands::AskForReview);
}

}  // namespace kestro
