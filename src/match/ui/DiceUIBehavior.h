#pragma once
// The button on one die of the local player's tray: a tap holds or releases the die, the glow shows the
// hold, and a refused roll (every die held) blinks the glow once.
#include "engine/Tween.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/IDumpDetails.h"
#include "foundation/AudioSystem.h"
#include "foundation/ButtonElement.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class DiceBehavior;
class DiceRollSystem;
class GameModeBase;
class GameplayHandler;

// A script's dump shows the die's face (0 before its first roll) and hold on the button's node.
class DiceUIBehavior : public ButtonElement, public engine::IDumpDetails {
  public:
    Required<DiceRollSystem> _diceRollSystem{"_diceRollSystem"};
    Required<IntVariable> _currentPlayer{"_currentPlayer"};
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<GameModeBase> _localGameMode{"_localGameMode"};
    // None on the opponent's hold display, which takes no taps (and so never blinks).
    Optional<IntVariable> _inputBlocked{"_inputBlocked"};
    Optional<SimpleEvent> _onWrongDiceRoll{"_onWrongDiceRoll"};
    Required<engine::Image> _diceGlow{"_diceGlow"};
    int _playerIndex = 0;
    engine::Color _wrongBlinkColor{1, 0.2f, 0.2f, 1};
    engine::AnimationCurve _blinkCurve =
        engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});  // there and back
    float _blinkDuration = 0.4f;
    Required<DiceBehavior> _assignedDice{"_assignedDice"};
    engine::TweenPtr _tween;
    // Played when a tap changed the hold; none on the opponent's hold display, which takes no taps.
    Optional<AudioData> _holdSFX{"_holdSFX"};

    void OnButtonClick() override;
    void OnDiceLockChanged(bool held);
    void OnDiceLockReset();
    void OnWrongRoll();

    void OnEnable() override;
    void OnDisable() override;
    void AddDumpDetails(engine::Json& state) const override;

  private:
    void ShowGlow(bool on);
    SubscriptionBag subs_;
};

}  // namespace kestro
