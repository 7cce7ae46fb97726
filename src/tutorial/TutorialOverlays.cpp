/*
 * Adapts the match screen to the guided tutorial through small components that do not call one
 * another. They meet in shared objects: the tutorial system's events and step number, and the
 * switch that makes the tutorial skippable. Each subscribes when bound or enabled and drops its
 * subscriptions when destroyed or disabled. Those that can start in the middle of a tutorial also
 * apply the current state straight away.
 */
#include "tutorial/TutorialOverlays.h"

#include "dice/DiceBehavior.h"
#include "dice/DiceRollSystem.h"
#include "engine/TweenHelpers.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Scene.h"
#include "tutorial/TutorialAnimationsController.h"
#include "tutorial/TutorialConfiguration.h"
#include "tutorial/TutorialSystem.h"

namespace kestro {

void UI_TutorialSkipButton::OnButtonClick() {
    // The variable is a number, not a flag: any value above zero makes the tap do nothing.
    if (_inputBlocked->Value() > 0) return;
    _tutorialSystem->SkipTutorial();
}

// The handler sits on the button's parent, which stays active, and shows or hides the button.
void UI_TutorialSkipButtonHandler::Bind() {
    _button->GetNode().SetActive(false);
    subs_ += _tutorialSystem->onTutorialInitialized.Add([this] { TutorialInitialized(); });
    subs_ += _tutorialSystem->onCurrentStepChanged.Add([this] { CurrentStepChanged(); });
    subs_ += _tutorialSystem->onTutorialEnd.Add([this] { TutorialEnd(); });
}

void UI_TutorialSkipButtonHandler::OnDestroy() {
    subs_.Clear();
}

void UI_TutorialSkipButtonHandler::TutorialInitialized() {
    if (!_skippableTutorial->Value()) return;
    // The button appears at once but dimmed and unusable, until CurrentStepChanged() sees step 1.
    _button->GetNode().SetActive(true);
    _button->interactable = false;
    _buttonText->color = _buttonTextColorInactive;
}

void UI_TutorialSkipButtonHandler::CurrentStepChanged() {
    // Only the arrival at step 1 matters. Later steps return here and leave the button enabled, as
    // nothing in this handler disables it before the next start.
    if (!_skippableTutorial->Value() || _tutorialSystem->currentStep != 1) return;
    _button->interactable = true;
    _buttonText->color = _buttonTextColorActive;
}

void UI_TutorialSkipButtonHandler::TutorialEnd() {
    if (_skippableTutorial->Value()) _button->GetNode().SetActive(false);
}

void UI_TutorialShadowPanels::OnEnable() {
    subs_ += _tutorialSystem->onCurrentStepChanged.Add([this] { CheckPanels(); });
    subs_ += _onDiceRoll->Subscribe([this] { CheckPanels(); });
    for (DiceBehavior* die : _diceRollSystem->Dices)
        subs_ += die->OnDiceLockChanged.Add([this](const bool&) { CheckPanels(); });
    // No event may follow for a while, so the moment already reached is shaded now.
    CheckPanels();
}

void UI_TutorialShadowPanels::OnDisable() {
    subs_.Clear();
}

// Looks up the shading for the present step, roll and held state. When the script has no entry,
// the panels keep what the last moment gave them: with only {1, true} listed, nothing changes
// after roll 1 until all the dice to hold are held.
void UI_TutorialShadowPanels::CheckPanels() {
    const int step = _tutorialSystem->currentStep;
    if (step == kBonusStep && !_tutorialConfiguration->Value().showBonusStepHighlight) return;
    auto entry = _tutorialStepPanels.find(step);
    if (entry == _tutorialStepPanels.end()) return;
    const int roll = _diceRollSystem->CurrentRoll();
    if (!entry->second.count({roll, true}) && !entry->second.count({roll, false})) return;
    auto moment = entry->second.find({roll, _tutorialAnimationsController->AllTutorialDiceSelected()});
    if (moment == entry->second.end()) return;
    // Names without a panel are passed over. Only the alpha is written, so each panel keeps its
    // own colour.
    for (const auto& [name, shaded] : moment->second)
        if (auto it = panels.find(name); it != panels.end() && it->second)
            it->second->color.a = shaded ? 0.5f : 0;
}

void UI_TutorialFadeInPanel::Bind() {
    _panel->SetActive(false);
    sub_ = _tutorialSystem->onTutorialInitialized.Add([this] { TutorialInitialized(); });
}

void UI_TutorialFadeInPanel::OnDestroy() {
    sub_.Reset();
}

void UI_TutorialFadeInPanel::TutorialInitialized() {
    _panel->SetActive(true);
    engine::Scene* scene = GetScene();
    auto* group = _panel->GetComponent<engine::CanvasGroup>();
    if (!scene || !group) return;
    // Full alpha is set before the tween so that the panel covers the screen during the delay.
    // With the defaults it stays for 1.6, fades for 0.4 and is destroyed at 2.0.
    group->alpha = 1;
    engine::TweenAlpha(scene->Tweens(), *group, 0.0f, _fadeDuration)->SetDelay(_showFor).OnComplete([this] {
        DestroyPanel();
    });
}

void UI_TutorialFadeInPanel::DestroyPanel() {
    if (engine::Scene* scene = GetScene()) scene->Destroy(*_panel);
}

void UI_TutorialSafeAreaBehaviour::OnEnable() {
    subs_ += _tutorialSystem->onTutorialInitialized.Add([this] { TutorialInitialized(); });
    subs_ += _onGameplayFinishedSystems->Subscribe([this] { OnGameplayFinished(); });
    SafeAreaBehaviourKestro::OnEnable();
}

void UI_TutorialSafeAreaBehaviour::OnDisable() {
    subs_.Clear();
    SafeAreaBehaviourKestro::OnDisable();
}

void UI_TutorialSafeAreaBehaviour::ApplyOffsets() {
    // The base class places the rect first and the raise is added to its result: a bottom offset
    // of 34 becomes 144 with the default 110, while the top stays put.
    SafeAreaBehaviourKestro::ApplyOffsets();
    if (!_applySkipButtonOffset || !_skippableTutorial->Value()) return;
    auto& rect = Target().rect;
    rect.SetOffsets(rect.OffsetMin() + engine::Vec2{0, _skipButtonOffset}, rect.OffsetMax());
}

void UI_TutorialSafeAreaBehaviour::TutorialInitialized() {
    // The flag must change before Apply(), because ApplyOffsets() reads it to decide on the raise.
    _applySkipButtonOffset = true;
    Apply();
}

void UI_TutorialSafeAreaBehaviour::OnGameplayFinished() {
    _applySkipButtonOffset = false;
    Apply();
}

void UI_TutorialButtonDeactivator::OnEnable() {
    sub_ = _isTutorialActive->Subscribe([this] { OnTutorialStateChanged(); });
    // The subscription reports later changes; this call covers a tutorial that is already active
    // when the button is enabled.
    OnTutorialStateChanged();
}

void UI_TutorialButtonDeactivator::OnDisable() {
    sub_.Reset();
}

void UI_TutorialButtonDeactivator::OnTutorialStateChanged() {
    _button->interactable = !_isTutorialActive->Value();
}

}  // namespace kestro
