#pragma once
// The roll controls of the action area: the first roll of a turn, the roll with its remaining-roll pips,
// the play button that commits the selected category, and the get-more-rolls button. The roll and play
// buttons take taps while the match allows them (its roll-allowed and play-allowed variables).
#include <array>

#include "engine/scene/Node.h"
#include "foundation/AudioSystem.h"
#include "foundation/ButtonElement.h"
#include "foundation/Events.h"
#include "foundation/FailSoft.h"
#include "foundation/Haptics.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"
#include "match/MatchVariables.h"

namespace kestro {

class DiceRollSystem;
class GameModeBase;
class GameplayHandler;

class UI_FirstRollButton : public ButtonElement {
  public:
    Required<DiceRollSystem> _diceRollSystem{"_diceRollSystem"};
    Optional<HapticData> _onRollHaptic{"_onRollHaptic"};  // none: the roll plays no haptic
    // Played with the roll (the first roll of a turn sounds like any other).
    Required<AudioData> _rollSFX{"_rollSFX"};
    void OnButtonClick() override;
};

class UI_RollButton : public ButtonElement {
  public:
    Required<DiceRollSystem> _diceRollSystem{"_diceRollSystem"};
    Required<IntVariable> _inputBlocked{"_inputBlocked"};
    Required<AudioData> _rollSFX{"_rollSFX"};
    Optional<HapticData> _onRollHaptic{"_onRollHaptic"};  // none: the roll plays no haptic
    std::array<engine::Node*, 2> _filledPips{};
    std::array<engine::Node*, 2> _emptyPips{};
    Required<AllowedVariable> _rollAllowed{"_rollAllowed"};

    void OnButtonClick() override;
    // Pip i is filled while i < 3 - roll (the total of 3 is fixed, whatever MaxRolls says).
    void RefreshPips();
    // Interactive while the match allows a roll and the turn's regular rolls are not used up.
    void RefreshInteractable();
    void OnEnable() override;
    void OnDisable() override;

  private:
    Subscription rollSub_;
    Subscription allowedSub_;
};

class UI_PlayButton : public ButtonElement {
  public:
    Required<GameModeBase> _gameModeLocalMultiplayer{"_gameModeLocalMultiplayer"};
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<IntVariable> _currentPlayer{"_currentPlayer"};
    Required<IntVariable> _inputBlocked{"_inputBlocked"};
    int _playerIndex = 0;
    Required<AllowedVariable> _playAllowed{"_playAllowed"};
    void OnButtonClick() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void RefreshInteractable();
    Subscription allowedSub_;
};

class UI_GetMoreDiceButton : public ButtonElement {
  public:
    Required<SimpleEvent> _onOpenOufOfDicePopup{"_onOpenOufOfDicePopup"};
    void OnButtonClick() override {
        if (KESTRO_FAIL_SOFT(!_onOpenOufOfDicePopup, *this)) return;
        _onOpenOufOfDicePopup->Invoke();
    }
};

}  // namespace kestro
