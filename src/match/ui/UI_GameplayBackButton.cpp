/*
 * Turns a button press, by tap or back key, into a quit. OnButtonClick either quits at once or
 * raises an event that carries OnConfirmQuitGame as a callback. The popup class stores that
 * callback when it is shown and runs it on confirm, so the popup knows nothing of the routes.
 * OnConfirmQuitGame picks one screen to go to, then raises the quit and finish events.
 */
#include "match/ui/UI_GameplayBackButton.h"

#include <algorithm>

#include "events/JigsawGameplayLogic.h"
#include "foundation/UIStateBase.h"
#include "foundation/UISystem.h"
#include "match/GameplayHandler.h"

namespace kestro {

void UI_GameplayBackButton::OnEnable() {
    ButtonElement::OnEnable();
    if (_backKeyState)
        backKeySub_ = _backKeyState->onBackKey.Add([this] {
            if (engine::Button* button = ThisButton()) button->Press();
        });
}

void UI_GameplayBackButton::OnDisable() {
    backKeySub_.Reset();
    ButtonElement::OnDisable();
}

void UI_GameplayBackButton::OnButtonClick() {
    if (_inputBlocked->Value() != 0) return;
    GameModeBase* mode = _gameplayHandler->gameMode();
    // The null test keeps a missing mode from matching a null entry in the list.
    if (mode && std::find(_gameModesWithNoConfirmation.begin(), _gameModesWithNoConfirmation.end(), mode) !=
                    _gameModesWithNoConfirmation.end()) {
        OnConfirmQuitGame();
        return;
    }
    if (_onShowQuitGamePopup) {
        _onShowQuitGamePopup->Invoke([this] { OnConfirmQuitGame(); });
        return;
    }
    OnConfirmQuitGame();
}

void UI_GameplayBackButton::OnConfirmQuitGame() {
    GameModeBase* mode = _gameplayHandler->gameMode();
    // mode is tested first because an unset optional mode is null too, and two nulls would compare
    // equal.
    if (mode && mode == _tournamentGamemode && _uiSystem && _tournamentState) {
        _uiSystem->RemoveLastState();
        _uiSystem->RemoveLastState();
        _tournamentState->Activate();
    } else if (mode && mode == _jigsawGameMode && _jigsawGameplayLogic) {
        _jigsawGameplayLogic->ReturnToStateAfterQuit();
    } else if (_homeState) {
        _homeState->Activate();
    }
    _gameplayQuit->Invoke();
    // The hub's gameplay-finished step: the match's systems stop following this match.
    if (_gameplayHandler->_onGameplayFinishedSystems) _gameplayHandler->_onGameplayFinishedSystems->Invoke();
}

void UI_QuitGamePopupBehaviour::OnEnable() {
    UIBehaviour::OnEnable();
    if (_onShowQuitGamePopup)
        showSub_ = _onShowQuitGamePopup->Subscribe([this](const std::function<void()>& onConfirm) {
            if (!activeStates.empty() && activeStates.front()) activeStates.front()->Activate();
            _onConfirmQuit = onConfirm;
        });
}

void UI_QuitGamePopupBehaviour::OnDisable() {
    showSub_.Reset();
    UIBehaviour::OnDisable();
}

void UI_QuitGamePopupBehaviour::OnConfirmQuit() {
    if (uiSystem) uiSystem->OnBack();
    // Taken first: the quit may close this popup's screen and drop the stored step.
    auto confirm = std::move(_onConfirmQuit);
    // A moved-from std::function holds an unspecified value, so it is cleared by hand; a second
    // confirm then finds nothing to run.
    _onConfirmQuit = nullptr;
    if (confirm) confirm();
}

}  // namespace kestro
