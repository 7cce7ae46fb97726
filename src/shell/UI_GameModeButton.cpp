#include "shell/UI_GameModeButton.h"

#include "match/SaveSystem.h"

namespace kestro {

void UI_GameModeButton::OnButtonClick() {
    ButtonElement::OnButtonClick();
    if (!_gameMode) return;
    if (_saveSystem && _saveSystem->IsGamemodeSaved(_gameMode)) {
        if (_continuePopupEvent) _continuePopupEvent->Invoke(_gameMode);
        return;
    }
    if (_onStartGame) _onStartGame->Invoke(_gameMode);
}

}  // namespace kestro
