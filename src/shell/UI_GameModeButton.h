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
    Required<GameModeBase> _gameMode{"_gameMode"};
    Required<SaveSystem> _saveSystem{"_saveSystem"};
    Required<GameModeBaseEvent> _continuePopupEvent{"_continuePopupEvent"};
    Required<GameModeBaseEvent> _onStartGame{"_onStartGame"};

    void OnButtonClick() override;
};

}  // namespace kestro
