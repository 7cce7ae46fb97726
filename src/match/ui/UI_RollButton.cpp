/*
 * Turns taps into rolls and a committed score, and keeps the roll and play buttons in step with
 * the match. Enabling subscribes to the roll count and the allowed variables, then refreshes once
 * by hand, because changes made while the button was disabled were not received. The click
 * handlers check their conditions again instead of relying on the interactable flag.
 */
#include "match/ui/UI_RollButton.h"

#include "dice/DiceRollConfigurationBase.h"
#include "dice/DiceRollSystem.h"
#include "foundation/FailSoft.h"
#include "match/GameplayHandler.h"

namespace kestro {

void UI_FirstRollButton::OnButtonClick() {
    // The configuration decides only about the sound, and a missing one counts as able to roll.
    // Roll is called in either case.
    DiceRollConfigurationBase* config = _diceRollSystem->DiceRollConfiguration();
    if (_rollSFX && (!config || config->CanRoll())) _rollSFX->Play();
    _diceRollSystem->Roll();
    if (_onRollHaptic) _onRollHaptic->Play();
}

void UI_RollButton::OnEnable() {
    ButtonElement::OnEnable();
    if (_diceRollSystem)
        rollSub_ = _diceRollSystem->onCurrentRollChanged.Add([this] {
            RefreshPips();
            RefreshInteractable();
        });
    if (_rollAllowed) allowedSub_ = _rollAllowed->Subscribe([this] { RefreshInteractable(); });
    RefreshPips();
    RefreshInteractable();
}

void UI_RollButton::OnDisable() {
    rollSub_.Reset();
    allowedSub_.Reset();
    ButtonElement::OnDisable();
}

void UI_RollButton::RefreshInteractable() {
    engine::Button* button = ThisButton();
    if (KESTRO_FAIL_SOFT(!button, *this)) return;
    const bool allowed = _rollAllowed->Value();
    // With MaxRolls at 3, rolls 0 to 2 leave the button on if the match allows it, and roll 3
    // turns it off.
    button->interactable = allowed && _diceRollSystem->CurrentRoll() < _diceRollSystem->MaxRolls;
}

// At roll 1 both pips are filled (0 and 1 are below 2), at roll 2 only pip 0, at roll 3 neither.
// Roll 0 also shows both filled. Unset pip nodes are skipped.
void UI_RollButton::RefreshPips() {
    const int r = _diceRollSystem->CurrentRoll();
    for (int i = 0; i < 2; ++i) {
        if (_filledPips[size_t(i)]) _filledPips[size_t(i)]->SetActive(i < 3 - r);
        if (_emptyPips[size_t(i)]) _emptyPips[size_t(i)]->SetActive(i >= 3 - r);
    }
}

void UI_RollButton::OnButtonClick() {
    // Any value other than 0 blocks the tap.
    if (_inputBlocked->Value() != 0) return;
    if (_diceRollSystem->CurrentRoll() >= _diceRollSystem->MaxRolls) return;
    if (_onRollHaptic) _onRollHaptic->Play();
    DiceRollConfigurationBase* config = _diceRollSystem->DiceRollConfiguration();
    if (!config || config->CanRoll()) {
        _rollSFX->Play();
    }
    _diceRollSystem->Roll();
}

void UI_PlayButton::OnEnable() {
    ButtonElement::OnEnable();
    if (_playAllowed) allowedSub_ = _playAllowed->Subscribe([this] { RefreshInteractable(); });
    RefreshInteractable();
}

void UI_PlayButton::OnDisable() {
    allowedSub_.Reset();
    ButtonElement::OnDisable();
}

void UI_PlayButton::RefreshInteractable() {
    // With no button or no variable the interactable flag stays as it was.
    if (engine::Button* button = ThisButton(); button && _playAllowed)
        button->interactable = _playAllowed->Value();
}

void UI_PlayButton::OnButtonClick() {
    // In the local mode either player may commit with this button; elsewhere only the player at
    // _playerIndex.
    const bool local = _gameplayHandler->gameMode() == _gameModeLocalMultiplayer;
    if (!local && _currentPlayer->Value() != _playerIndex) return;
    if (_inputBlocked->Value() != 0) return;
    // The button is on only after a selection; a stray click without one changes nothing.
    if (!_gameplayHandler->currentScoreCalculationBase) return;
    _gameplayHandler->PlayScore();
}

}  // namespace kestro
