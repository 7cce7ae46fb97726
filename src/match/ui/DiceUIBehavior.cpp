/*
 * Turns taps on a die button into lock toggles and mirrors the die's lock state on a glow.
 * OnButtonClick changes only the die; the glow follows through OnDiceLockChanged, so a hold made
 * elsewhere shows the same way. OnEnable gathers the subscriptions in subs_ and OnDisable clears
 * them.
 */
#include "match/ui/DiceUIBehavior.h"

#include "dice/DiceBehavior.h"
#include "dice/DiceRollSystem.h"
#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "match/GameplayHandler.h"

namespace kestro {

void DiceUIBehavior::OnEnable() {
    ButtonElement::OnEnable();
    subs_.Clear();
    if (_assignedDice)
        subs_ += _assignedDice->OnDiceLockChanged.Add([this](const bool& held) { OnDiceLockChanged(held); });
    if (_diceRollSystem) subs_ += _diceRollSystem->onDiceLockReset.Add([this] { OnDiceLockReset(); });
    if (_onWrongDiceRoll) subs_ += _onWrongDiceRoll->Subscribe([this] { OnWrongRoll(); });
}

void DiceUIBehavior::OnDisable() {
    subs_.Clear();
    ButtonElement::OnDisable();
}

void DiceUIBehavior::AddDumpDetails(engine::Json& state) const {
    state["face"] = _assignedDice->DiceValue;
    state["held"] = _assignedDice->IsLocked();
}

void DiceUIBehavior::ShowGlow(bool on) {
    _diceGlow->GetNode().SetActive(on);
}

void DiceUIBehavior::OnButtonClick() {
    if (_inputBlocked && _inputBlocked->Value() != 0) return;
    if (_assignedDice->DiceValue == 0) return;
    const bool before = _assignedDice->IsLocked();
    _assignedDice->ToggleLock();
    // The sound needs a real change of the lock, not just a tap.
    if (_holdSFX && before != _assignedDice->IsLocked()) _holdSFX->Play();
}

void DiceUIBehavior::OnDiceLockChanged(bool held) {
    const int current = _currentPlayer->Value();
    int p;
    if (current == _playerIndex) {
        p = current;
    } else if (_gameplayHandler && _localGameMode && _gameplayHandler->gameMode() == _localGameMode) {
        p = _playerIndex;
    } else {
        return;
    }
    // Player 1's holds light the glow only while the handler shows opponent rolls; player 0's need
    // no such permission.
    if (p != 1 || (_gameplayHandler->ShowOpponentRolls())) ShowGlow(held);
}

void DiceUIBehavior::OnDiceLockReset() {
    ShowGlow(false);
}

void DiceUIBehavior::OnWrongRoll() {
    if (_playerIndex != 0 || !_diceGlow || !GetScene()) return;
    // The blink curve ends where it began, so a blink started in the middle of another would
    // settle on a tinted glow.
    if (_tween && _tween->IsActive()) return;
    _tween = engine::TweenColor(GetScene()->Tweens(), *_diceGlow, _wrongBlinkColor, _blinkDuration);
    _tween->SetEase(_blinkCurve);
}

}  // namespace kestro
