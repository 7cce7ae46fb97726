#include "shell/UI_GameModeButton.h"

#include "foundation/UIBehaviour.h"
#include "match/SaveSystem.h"

namespace kestro {

void UI_GameModeButton::OnButtonClick() {
    ButtonElement::OnButtonClick();
    // A second tap while the home screen fades out would start the match again.
    if (UIBehaviour* screen = GetNode().GetComponentInParent<UIBehaviour>(true); screen && !screen->IsOpen())
        return;
    if (_saveSystem && _saveSystem->IsGamemodeSaved(_gameMode)) {
        if (_continuePopupEvent) _continuePopupEvent->Invoke(_gameMode);
        return;
    }
    if (_onStartGame) _onStartGame->Invoke(_gameMode);
}

}  // namespace kestro
