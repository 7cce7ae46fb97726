#pragma once
// One logical die of the match: its face (1 to 6, 0 = blank), its hold flag and three notifications.
// Five of them, in die order, serve both players and every view.
//
//   auto sub = die.OnDiceValueChanged.Add([](const int& face) { ... });   // rolled or blanked
//   die.Roll();          // a plain roll under the active roll configuration (nothing when held)
//   die.ToggleLock();    // a tap: the configuration decides the new hold state
#include "foundation/Asset.h"
#include "foundation/Subscription.h"

namespace kestro {

class DiceRollSystem;
class DiceRollConfigurationBase;

class DiceBehavior : public Asset {
  public:
    Required<DiceRollSystem> _diceRollSystem{"_diceRollSystem"};
    int _diceIndex = 0;
    // The face; may be written directly, without a notification.
    int DiceValue = 1;
    bool _isLocked = false;

    ListenerList<int> OnDiceValueChanged;  // a face was rolled or blanked
    ListenerList<bool> OnDiceLockChanged;  // the hold flag changed
    ListenerList<int> OnDiceValueSet;      // a face was placed without a roll (a restored match)

    bool IsLocked() const { return _isLocked; }
    int DiceIndex() const { return _diceIndex; }

    void OnEnable() override;

    // A plain roll through the active configuration; nothing when held.
    void Roll();
    // 0 blanks the die (even when held); any other face passes the five-of-a-kind cap first.
    void Roll(int value);
    // Stores the face and notifies, without the cap.
    void ChangeDiceValue(int value);
    // Places a face without a roll (restoring a saved match).
    void SetDiceValue(int value);
    // A tap: asks the configuration for the new hold state and notifies only on a change.
    void ToggleLock();
    // Sets the hold flag and notifies, without asking the configuration.
    void ToggleLock(bool value);
    // Releases the hold without a notification.
    void Reset() { _isLocked = false; }

  private:
    DiceRollConfigurationBase* Configuration() const;
};

}  // namespace kestro
