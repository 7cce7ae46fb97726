/*
 * Carries a tooltip step through a chain of subscriptions. Initialize follows the step and end
 * events; a tooltip step arms the row's click and the tooltip's close, and each of these drops
 * itself when it fires. An active click or close subscription therefore marks a step in progress,
 * which OnTutorialEnd reads to decide whether the first roll has to be given back.
 */
#include "tutorial/TooltipTutorialController.h"

#include "engine/scene/Selectable.h"
#include "foundation/GameContext.h"
#include "tutorial/TutorialAnimationsController.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/TutorialsController.h"

namespace kestro {

void TooltipTutorialController::OnEnable() {
    initSub_ = _tutorialSystem->onTutorialInitialized.Add([this] { Initialize(); });
}

void TooltipTutorialController::OnDisable() {
    initSub_.Reset();
    stepSub_.Reset();
    endSub_.Reset();
    rowClick_.Reset();
    closedSub_.Reset();
}

void TooltipTutorialController::Initialize() {
    stepSub_ = _tutorialSystem->onCurrentStepChanged.Add([this] { OnStepChanged(); });
    endSub_ = _tutorialSystem->onTutorialEnd.Add([this] { OnTutorialEnd(); });
}

void TooltipTutorialController::SetFirstRollInteractable(bool interactable) {
    engine::Node* node = _firstRollButtonReference.Get();
    if (auto* button = node ? node->GetComponentInChildren<engine::Button>(true) : nullptr)
        button->interactable = interactable;
}

void TooltipTutorialController::StopShake() {
    if (_shakeTween) _shakeTween->Kill();
    _shakeTween.reset();
}

void TooltipTutorialController::OnStepChanged() {
    const TutorialStepTooltip* step = _tutorialSystem->CurrentTooltipStep();
    // Other kinds of step, and tooltip steps without a row, change nothing here.
    if (!step || !step->combinationReference) return;
    _target = step->combinationReference;
    targetRef_ = _target;
    category_ = step->row;
    _shakeTween = _tutorialAnimationsController->HintShake(*_target);
    SetFirstRollInteractable(false);
    engine::FrameLoop& loop = Context().loop;
    loop.Cancel(handRequest_);
    handRequest_ = loop.CallAfter(
        kHandDelay,
        [this] {
            // The row is looked up again when the timer fires, 0.1 s later; a row gone by then
            // gets no hand.
            if (engine::Node* target = targetRef_.Get())
                _onShowHandAnimation->Invoke(target, engine::Vec2{0, -50}, false);
        },
        &Life());
    if (auto* button = _target->GetComponentInChildren<engine::Button>(true))
        rowClick_ = button->onClick.Add([this] { OnRowClicked(); });
    closedSub_ = _onTooltipClosed->Subscribe([this] { OnTooltipClosed(); });
}

void TooltipTutorialController::OnRowClicked() {
    // Dropped first, so a second tap cannot report progress or ask for the tooltip again.
    rowClick_.Reset();
    Context().loop.Cancel(handRequest_);
    _tutorialsController->onTutorialProgressMade.Raise();
    StopShake();
    _onTooltipShow->Invoke(category_, targetRef_.Get());
}

void TooltipTutorialController::OnTooltipClosed() {
    closedSub_.Reset();
    engine::FrameLoop& loop = Context().loop;
    loop.Cancel(firstRollBack_);
    firstRollBack_ = loop.CallAfter(
        kFirstRollBackDelay, [this] { SetFirstRollInteractable(true); }, &Life());
    _tutorialSystem->NextStep(TutorialSystem::kTooltipAdvanceDelay);
}

// Once the tooltip has closed, both subscriptions are inactive and the pending first-roll timer
// gives the button back, so that timer is left running here.
void TooltipTutorialController::OnTutorialEnd() {
    stepSub_.Reset();
    endSub_.Reset();
    // A step cut short must not leave the next match without its first roll, nor let a tooltip closed
    // later advance a tutorial that is over.
    if (rowClick_.Active() || closedSub_.Active()) SetFirstRollInteractable(true);
    rowClick_.Reset();
    closedSub_.Reset();
    if (IsRegistered()) Context().loop.Cancel(handRequest_);
    StopShake();
}

}  // namespace kestro
