/*
 * Chooses and shows the text for the current step, roll count and held state. Bind waits for the
 * animations controller's start signal; Initialize then subscribes to everything that can change
 * the text. Step, lock and roll changes go through Request, which runs CheckAnimation now or
 * stores it until the block count is back at 0. CheckAnimation reads the state when it runs, so a
 * stored request shows the situation at that time, not at the time of asking.
 */
#include "tutorial/TutorialTextPanel_Kestro.h"

#include "dice/DiceBehavior.h"
#include "dice/DiceRollSystem.h"
#include "foundation/Localization.h"
#include "tutorial/TutorialAnimationsController.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/TutorialsController.h"

namespace kestro {

void TutorialTextPanel_Kestro::Bind() {
    ResetContainers();
    initSub_ = _tutorialAnimationsController->onTutorialInitialize.Add([this] { Initialize(); });
}

// initSub_ survives this, so a later tutorial start initializes the panel again; OnDestroy drops
// it.
void TutorialTextPanel_Kestro::OnDisable() {
    OnTutorialEnd();
}

void TutorialTextPanel_Kestro::OnDestroy() {
    initSub_.Reset();
    subs_.Clear();
    _inputBlockedAction = nullptr;
    TutorialTextPanel::OnDestroy();
}

void TutorialTextPanel_Kestro::Initialize() {
    subs_.Clear();
    _isInitialized = true;
    if (_onStartFeatureTutorial) _onStartFeatureTutorial->Invoke(TutorialName);
    _lastStep = {-1, -1, false};
    _inputBlockedAction = nullptr;
    subs_ += _inputBlocked->Subscribe([this] {
        if (_inputBlocked->Value() != 0 || !_inputBlockedAction) return;
        // The slot is emptied before the call, so a request made by the action itself can be
        // stored without being wiped afterwards.
        auto action = std::move(_inputBlockedAction);
        _inputBlockedAction = nullptr;
        action();
    });
    subs_ += _tutorialSystem->onCurrentStepChanged.Add([this] { Request(); });
    subs_ += _tutorialSystem->onTutorialEnd.Add([this] { OnTutorialEnd(); });
    subs_ += _tutorialsController->onTutorialProgressMade.Add([this] { Hide(); });
    for (DiceBehavior* die : _diceRollSystem->Dices)
        subs_ += die->OnDiceLockChanged.Add([this](const bool&) { Request(); });
    subs_ += _onDiceRoll->Subscribe([this] { Request(); });
    subs_ += _currentLanguage->Subscribe([this] { UpdateText(); });
}

void TutorialTextPanel_Kestro::Request() {
    // Never during a roll or a score animation: the text waits for the block to end.
    if (_inputBlocked->Value() == 0) {
        CheckAnimation();
        return;
    }
    _inputBlockedAction = [this] { CheckAnimation(); };
}

void TutorialTextPanel_Kestro::CheckAnimation() {
    const int step = _tutorialSystem->currentStep;
    const int roll = _diceRollSystem->CurrentRoll();
    auto entry = _tutorialStepText.find(step);
    // A roll with no text for either held state hides the panel. If only (1, true) is authored,
    // roll 1 with a die still to hold passes this check, finds no text below and leaves the panel
    // as it is, while roll 2 hides it.
    if (entry == _tutorialStepText.end() ||
        (!entry->second.count({roll, true}) && !entry->second.count({roll, false}))) {
        Hide();
        return;
    }
    const bool held = _tutorialAnimationsController->AllTutorialDiceSelected();
    auto text = entry->second.find({roll, held});
    if (text == entry->second.end()) return;
    // Hidden since (a tooltip opened, a step without texts): the same moment shows again.
    if (std::tuple(step, roll, held) == _lastStep && helperShown_) return;
    _lastStep = {step, roll, held};
    helperShown_ = true;
    KillSequence();
    auto s = SetStateHelper(true);
    s->Append(SetPanelText(_localizationSystem->Localize(text->second)));
    _sequence = s;
    if (_onShowTutorialCharacter) _onShowTutorialCharacter->Invoke(std::nullopt);
}

void TutorialTextPanel_Kestro::Hide() {
    if (!helperShown_) return;
    helperShown_ = false;
    _sequence = HideHelper();
    // The mascot leaves with the helper, the static presentation too.
    if (_onHideHelper) _onHideHelper->Invoke();
}

// Translates the moment last shown, not the current one, since a newer request may still be
// waiting. No animation plays; while the panel is hidden _activeContainer is 0 and the text goes
// to container 1.
void TutorialTextPanel_Kestro::UpdateText() {
    auto [step, roll, held] = _lastStep;
    auto entry = _tutorialStepText.find(step);
    if (entry == _tutorialStepText.end()) return;
    auto text = entry->second.find({roll, held});
    if (text == entry->second.end()) return;
    const std::string localized = _localizationSystem->Localize(text->second);
    for (engine::Text* t : Texts(_activeContainer == 2 ? 2 : 1))
        if (t) t->SetText(localized);
}

void TutorialTextPanel_Kestro::OnTutorialEnd() {
    // OnDisable and onTutorialEnd can both lead here; the flag makes the second call do nothing.
    if (!_isInitialized) return;
    _isInitialized = false;
    Hide();
    subs_.Clear();
    _inputBlockedAction = nullptr;
}

}  // namespace kestro
