#pragma once
// A home-screen button of one game mode: starts the mode, or offers to continue it when the mode has
// an unfinished saved match. Taps while its screen is closing are ignored.
#include "foundation/ButtonElement.h"
#include "match/MatchEvents.h"

namespace kestro {

class GameModeBase;
class SaveSystem;

class UI_GameModeButton : public ButtonElement {
  public:
    GameModeBase* _gameMode = nullptr;
    SaveSystem* _saveSystem = nullptr;
    GameModeBaseEvent* _continuePopupEvent = nullptr;
    GameModeBaseEvent* _onStartGame = nullptr;

    void OnButtonClick() override;
};

}  // namespace kestro
