/*
 * Watches a dice set after each roll it answers for. OnDiceRoll registers a per-frame poll on the
 * loop, and the poll cancels itself and raises _onDiceRollCompleted once AnyRolling finds no
 * spinning die.
 */
#include "match/ui/DiceRotationsController.h"

#include <memory>

#include "engine/scene/Scene.h"
#include "match/GameplayHandler.h"
#include "match/ui/DiceController.h"

namespace kestro {

void DiceRotationsController::Awake() {
    loop_ = &GetScene()->Loop();
    if (_diceControllers.empty()) _diceControllers = GetNode().GetComponentsInChildren<DiceController>(true);
}

void DiceRotationsController::OnEnable() {
    if (_onDiceRoll) rollSub_ = _onDiceRoll->Subscribe([this] { OnDiceRoll(); });
}

void DiceRotationsController::OnDisable() {
    rollSub_.Reset();
    // Drops a poll that is still waiting, so a disabled set raises no completion.
    Life().Reset();
}

bool DiceRotationsController::AnyRolling() const {
    for (const DiceController* c : _diceControllers)
        if (c && c->isRolling) return true;
    return false;
}

void DiceRotationsController::OnDiceRoll() {
    const bool local = _gameplayHandler && _gameModeLocal && _gameplayHandler->gameMode() == _gameModeLocal;
    const bool mine = _currentPlayerIndex->Value() == _playerIndex;
    if (!mine && !local) return;
    // The callback cancels its own timer, whose handle exists only after EveryFrame returns; the
    // shared pointer lets the lambda read it later.
    auto handle = std::make_shared<engine::TimerHandle>();
    *handle = loop_->EveryFrame(
        [this, handle] {
            if (AnyRolling()) return;
            loop_->Cancel(*handle);
            _onDiceRollCompleted->Invoke();
        },
        &Life());
}

}  // namespace kestro
