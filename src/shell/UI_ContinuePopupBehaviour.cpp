/*
 * Opens the popup for the mode an event delivers and turns the player's answer into a start event
 * for that mode. Both answers pass through TakeChoice, which lets one through until the next
 * opening; they differ in what happens to the save before the start.
 */
#include "shell/UI_ContinuePopupBehaviour.h"

#include "foundation/Localization.h"
#include "match/GameModeBase.h"
#include "match/SaveSystem.h"

namespace kestro {

void UI_ContinuePopupBehaviour::OnEnable() {
    UIBehaviour::OnEnable();
    if (_onContinuePopup)
        openSub_ = _onContinuePopup->Subscribe([this](GameModeBase* const& mode) { OnActivate(mode); });
}

void UI_ContinuePopupBehaviour::OnDisable() {
    openSub_.Reset();
    UIBehaviour::OnDisable();
}

void UI_ContinuePopupBehaviour::OnActivate(GameModeBase* mode) {
    if (!mode) return;
    _gameMode = mode;
    // Allows one answer again. The flag starts as true, so the buttons do nothing before the first
    // opening.
    choiceMade_ = false;
    if (_titleText) {
        _titleText->SetText(_localizationSystem ? _localizationSystem->Localize(mode->localizedGamemodeName,
                                                                                TextCase::UPPERCASE)
                                                : TextCaseConverter::ToUpper(mode->localizedGamemodeName));
    }
    if (!activeStates.empty() && activeStates.front()) activeStates.front()->Activate();
}

bool UI_ContinuePopupBehaviour::TakeChoice() {
    if (choiceMade_ || !_gameMode) return false;
    choiceMade_ = true;
    return true;
}

void UI_ContinuePopupBehaviour::OnContinue() {
    if (!TakeChoice()) return;
    // Done before the start event, so its listeners run after the load.
    if (_saveSystem) _saveSystem->Load();
    if (_startGame) _startGame->Invoke(_gameMode);
}

void UI_ContinuePopupBehaviour::OnNewGame() {
    if (!TakeChoice()) return;
    // The old save is deleted before the start event, so it cannot remove anything the new match
    // saves.
    if (_saveSystem) _saveSystem->DeleteSave(_gameMode);
    if (_startGame) _startGame->Invoke(_gameMode);
}

}  // namespace kestro
