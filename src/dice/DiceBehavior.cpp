/*
 * Keeps one die's face and hold flag and tells listeners when they change. A plain roll takes a
 * face from the active configuration and passes it to the overload with a value, where the
 * configuration may still replace it. Placing or changing a face directly goes around the
 * configuration.
 */
#include "dice/DiceBehavior.h"

#include "dice/DiceRollConfigurationBase.h"
#include "dice/DiceRollSystem.h"
#include "foundation/GameContext.h"

namespace kestro {

void DiceBehavior::OnEnable() {
    _isLocked = false;
    DiceValue = 1;
}

DiceRollConfigurationBase* DiceBehavior::Configuration() const {
    // Looked up on every call, so a configuration swapped in the roll engine takes effect at once.
    DiceRollConfigurationBase* config = _diceRollSystem ? _diceRollSystem->DiceRollConfiguration() : nullptr;
    if (!config && IsRegistered())
        Context().logging.Kestro().Error("Die " + name + " has no roll configuration; the roll is skipped");
    return config;
}

void DiceBehavior::Roll() {
    if (_isLocked) return;
    DiceRollConfigurationBase* config = Configuration();
    if (!config) return;
    Roll(config->CalculateRoll(*this));
}

void DiceBehavior::Roll(int value) {
    // A blank returns before the configuration is asked, so blanking works without one.
    if (value == 0) {
        DiceValue = 0;
        OnDiceValueChanged.Raise(0);
        return;
    }
    DiceRollConfigurationBase* config = Configuration();
    if (config) value = config->CheckValue(value, *this);
    // Stored before the event is raised, so a listener that reads the die sees the new face.
    DiceValue = value;
    OnDiceValueChanged.Raise(value);
}

void DiceBehavior::ChangeDiceValue(int value) {
    DiceValue = value;
    OnDiceValueChanged.Raise(value);
}

void DiceBehavior::SetDiceValue(int value) {
    // Faces come back from a saved record: a face no die can show is placed as a blank instead.
    if (value < 0 || value > 6) {
        if (IsRegistered())
            Context().logging.Kestro().Log(
                "Die " + name + " cannot show face " + std::to_string(value) + "; placed blank",
                LogSeverity::Warning);
        value = 0;
    }
    DiceValue = value;
    OnDiceValueSet.Raise(value);
}

void DiceBehavior::ToggleLock() {
    DiceRollConfigurationBase* config = Configuration();
    // Without a configuration a tap simply flips the flag.
    bool wanted = config ? config->ToggleLock(*this, _isLocked) : !_isLocked;
    if (wanted == _isLocked) return;
    _isLocked = wanted;
    OnDiceLockChanged.Raise(wanted);
}

void DiceBehavior::ToggleLock(bool value) {
    // Listeners are told even when the flag already had this value.
    _isLocked = value;
    OnDiceLockChanged.Raise(value);
}

}  // namespace kestro
