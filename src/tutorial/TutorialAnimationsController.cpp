/*
 * Turns step, roll, die-lock and score events into shaking nodes and a progress signal. A roll
 * chooses the hint by comparing the roll count with the step's scripted rolls: the dice to hold
 * while rolls remain, the target row after the last. Here each hint is stopped before its
 * replacement starts, because HintShake takes the node's current angle as its rest position.
 * Initialize makes the subscriptions and OnTutorialEnd drops them, also when the asset is
 * disabled.
 */
#include "tutorial/TutorialAnimationsController.h"

#include "dice/DiceBehavior.h"
#include "dice/DiceRollSystem.h"
#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "foundation/GameContext.h"
#include "match/ui/DiceController.h"
#include "match/ui/UI_ResultsButtonsHolder.h"
#include "tutorial/TutorialConfiguration.h"
#include "tutorial/TutorialSystem.h"

namespace kestro {

void TutorialAnimationsController::Initialize() {
    // Emptied first, so that a second Initialize does not leave the handlers running twice.
    subs_.Clear();
    roll = false;
    subs_ += _tutorialSystem->onCurrentStepChanged.Add([this] {
        // One frame later: the views that follow the step change first.
        Context().loop.Cancel(progressCall_);
        progressCall_ = Context().loop.NextFrame([this] { onTutorialProgressChanged.Raise(); }, &Life());
    });
    subs_ += _onDiceRoll->Subscribe([this] {
        const TutorialStepDice* step = _tutorialSystem->CurrentDiceStep();
        if (!step) return;
        // CurrentRoll() also indexes the next scripted roll. With three scripted rolls, counts 1
        // and 2 restart the dice hint and 3 shakes the row.
        if (_diceRollSystem->CurrentRoll() < int(step->diceRolls.size())) {
            RestartDiceHoldHint();
        } else {
            StopRowShake();
            _resultButtonsShake = PlayBoardTween(step->diceCombinationType);
        }
        roll = true;
        onTutorialProgressChanged.Raise();
    });
    for (DiceBehavior* die : _diceRollSystem->Dices)
        subs_ += die->OnDiceLockChanged.Add([this](const bool&) {
            // The whole hint is rebuilt for one lock change: a die now held stops shaking and a
            // released one joins in.
            RestartDiceHoldHint();
            if (roll) onTutorialProgressChanged.Raise();
        });
    subs_ += _onScoreCalculationChanged->Subscribe([this](ScoreCalculationBase* const&) {
        roll = false;
        StopRowShake();
        onTutorialProgressChanged.Raise();
    });
    subs_ += _tutorialSystem->onTutorialEnd.Add([this] { OnTutorialEnd(); });
    onTutorialInitialize.Raise();
}

// Shakes until the returned tween is killed, or returns null for a node outside a scene. A
// negative amount stands for _shakeAmount. Killing the rotation is enough: its OnKill ends the
// scale tween too and restores the starting angle.
engine::TweenPtr TutorialAnimationsController::HintShake(engine::Node& target, float amount, bool withScale) {
    engine::Scene* scene = target.GetScene();
    if (!scene) return nullptr;
    engine::TweenManager& tweens = scene->Tweens();
    const float startRotation = target.rect.rotation;
    const float degrees = amount >= 0 ? amount : _shakeAmount;
    engine::TweenPtr scale;
    if (withScale) {
        scale = engine::TweenScale(tweens, target, _scaleAmount, _shakeDuration);
        scale->SetLoops(-1, engine::LoopType::Yoyo);
        engine::NodeRef ref(&target);
        // Scale goes back to a uniform 1, not to the value before the shake, so the target has to
        // rest at 1.
        scale->OnKill([ref] {
            if (engine::Node* n = ref.Get()) n->rect.SetUniformScale(1);
        });
    }
    engine::TweenPtr rotation = engine::TweenRotation(tweens, target, degrees, _shakeDuration);
    rotation->SetEase(_shakeCurve).SetLoops(-1, engine::LoopType::Yoyo);
    engine::NodeRef ref(&target);
    rotation->OnKill([ref, scale, startRotation] {
        if (scale) scale->Kill();
        if (engine::Node* n = ref.Get()) n->rect.rotation = startRotation;
    });
    return rotation;
}

engine::TweenPtr TutorialAnimationsController::PlayBoardTween(DiceCombinationType type) {
    UI_ResultsButtonsHolder* holder = _resultsButtonsReference->objectReference;
    engine::Node* cell = holder ? holder->Find(0, DiceCombinationData(type, 0)) : nullptr;
    if (!cell) return nullptr;
    const bool flashier = _tutorialConfiguration->Value().flashierBoardHighlight;
    return HintShake(*cell, flashier ? _flashierShakeAmount : _shakeAmount, flashier);
}

std::vector<int> TutorialAnimationsController::DiceStillToHold() const {
    std::vector<int> free;
    const TutorialStepDice* step = _tutorialSystem->CurrentDiceStep();
    const int rolls = _diceRollSystem->CurrentRoll();
    if (!step || rolls >= int(step->diceRolls.size())) return free;
    // A -1 in the next scripted roll marks a die to keep. After roll 1, diceRolls[1] with values
    // {-1, 4, -1, 2, 5} and die 0 locked gives {2}.
    for (DiceBehavior* die : _diceRollSystem->Dices)
        if (step->diceRolls[size_t(rolls)].diceValue[size_t(die->DiceIndex())] == -1 && !die->IsLocked())
            free.push_back(die->DiceIndex());
    return free;
}

bool TutorialAnimationsController::AllTutorialDiceSelected() const {
    const TutorialStepDice* step = _tutorialSystem->CurrentDiceStep();
    // DiceStillToHold is also empty when there is no dice step or no scripted roll left; these
    // cases must not count as everything held.
    if (!step || _diceRollSystem->CurrentRoll() >= int(step->diceRolls.size())) return false;
    return DiceStillToHold().empty();
}

engine::Node* TutorialAnimationsController::DieNode(int index) const {
    if (index < 0 || index >= int(_diceRollSystem->Dices.size())) return nullptr;
    engine::Node* holder = _diceHolderReference->HolderOf(0, _diceRollSystem->Dices[size_t(index)]);
    engine::Node* tray = holder ? holder->Parent() : nullptr;
    return tray ? tray->Find("Set0/DieParent_" + std::to_string(index)) : nullptr;
}

bool TutorialAnimationsController::AnyDieRolling() const {
    for (int i = 0; i < int(_diceRollSystem->Dices.size()); ++i)
        if (engine::Node* n = DieNode(i))
            if (auto* c = n->GetComponentInChildren<DiceController>(true); c && c->isRolling) return true;
    return false;
}

void TutorialAnimationsController::RestartDiceHoldHint() {
    Context().loop.Cancel(diceHoldRoutine_);
    StopDiceShakes();
    if (DiceStillToHold().empty()) return;
    // Polls each frame while a die rolls, then cancels itself and starts the shakes. The dice are
    // read again at that moment, so the hint follows the locks of that frame.
    diceHoldRoutine_ = Context().loop.EveryFrame(
        [this] {
            if (AnyDieRolling()) return;
            Context().loop.Cancel(diceHoldRoutine_);
            for (int index : DiceStillToHold())
                if (engine::Node* n = DieNode(index)) _diceShakeTweens[size_t(index)] = HintShake(*n);
        },
        &Life());
}

void TutorialAnimationsController::StopDiceShakes() {
    for (auto& t : _diceShakeTweens) {
        if (t) t->Kill();
        t.reset();
    }
}

void TutorialAnimationsController::StopRowShake() {
    if (_resultButtonsShake) _resultButtonsShake->Kill();
    _resultButtonsShake.reset();
}

bool TutorialAnimationsController::AnyShakeRunning() const {
    if (_resultButtonsShake && _resultButtonsShake->IsActive()) return true;
    for (auto& t : _diceShakeTweens)
        if (t && t->IsActive()) return true;
    return false;
}

void TutorialAnimationsController::OnTutorialEnd() {
    subs_.Clear();
    // OnDisable comes through here too, and the loop is reached only while the asset is
    // registered.
    if (IsRegistered()) {
        Context().loop.Cancel(diceHoldRoutine_);
        Context().loop.Cancel(progressCall_);
    }
    StopRowShake();
    StopDiceShakes();
}

void TutorialAnimationsController::OnDisable() {
    OnTutorialEnd();
}

}  // namespace kestro
