#pragma once
// Tells the match when a dice set has come to rest after a roll: on every roll of its player (or of
// anyone in the local two-player mode) it waits, once per frame, until none of its dice spins, then
// raises the roll-completed event.
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/scene/Node.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class DiceController;
class GameModeBase;
class GameplayHandler;

class DiceRotationsController : public engine::Component {
  public:
    Required<SimpleEvent> _onDiceRoll{"_onDiceRoll"};
    Required<SimpleEvent> _onDiceRollCompleted{"_onDiceRollCompleted"};
    int _playerIndex = 0;
    Required<IntVariable> _currentPlayerIndex{"_currentPlayerIndex"};
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<GameModeBase> _gameModeLocal{"_gameModeLocal"};
    std::vector<DiceController*> _diceControllers;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

    void OnDiceRoll();
    bool AnyRolling() const;

  private:
    Subscription rollSub_;
    engine::FrameLoop* loop_ = nullptr;
};

}  // namespace kestro
