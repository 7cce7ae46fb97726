#include "tutorial/TutorialTextPanel.h"

#include "dice/DiceBehavior.h"
#include "dice/DiceRollSystem.h"
#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "foundation/Localization.h"
#include "tutorial/TutorialAnimationsController.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/TutorialsController.h"

namespace kestro {

void TutorialTextPanel_Kestro::Bind() {
    _container->rect.SetUniformScale(0);
    initSub_ = _tutorialAnimationsController->onTutorialInitialize.Add([this] { Initialize(); });
}

void TutorialTextPanel_Kestro::OnDestroy() {
    initSub_.Reset();
    subs_.Clear();
    _inputBlockedAction = nullptr;
    if (tween_) tween_->Kill();
}

void TutorialTextPanel_Kestro::Initialize() {
    subs_.Clear();
    if (_onStartFeatureTutorial) _onStartFeatureTutorial->Invoke(TutorialName);
    _lastStep = {-1, -1, false};
    _inputBlockedAction = nullptr;
    subs_ += _inputBlocked->Subscribe([this] {
        if (_inputBlocked->Value() != 0 || !_inputBlockedAction) return;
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
    if (entry == _tutorialStepText.end() ||
        (!entry->second.count({roll, true}) && !entry->second.count({roll, false}))) {
        Hide();
        return;
    }
    const bool held = _tutorialAnimationsController->AllTutorialDiceSelected();
    auto text = entry->second.find({roll, held});
    if (text == entry->second.end()) return;
    if (std::tuple(step, roll, held) == _lastStep && shown_) return;
    _lastStep = {step, roll, held};
    Show(text->second);
    if (_onShowTutorialCharacter) _onShowTutorialCharacter->Invoke(std::nullopt);
}

void TutorialTextPanel_Kestro::Show(const std::string& key) {
    _text->SetText(_localizationSystem->Localize(key));
    shown_ = true;
    if (tween_) tween_->Kill();
    engine::Scene* scene = GetScene();
    if (!scene) return;
    // The new text pops in from nothing.
    _container->rect.SetUniformScale(0);
    tween_ = engine::TweenScale(scene->Tweens(), *_container, 1.0f, _textPanelScaleDuration);
}

void TutorialTextPanel_Kestro::Hide() {
    if (!shown_) return;
    shown_ = false;
    if (_onHideHelper) _onHideHelper->Invoke();
    if (tween_) tween_->Kill();
    if (engine::Scene* scene = GetScene())
        tween_ = engine::TweenScale(scene->Tweens(), *_container, 0.0f, _textPanelScaleDuration);
}

void TutorialTextPanel_Kestro::UpdateText() {
    auto [step, roll, held] = _lastStep;
    auto entry = _tutorialStepText.find(step);
    if (entry == _tutorialStepText.end()) return;
    auto text = entry->second.find({roll, held});
    if (text != entry->second.end()) _text->SetText(_localizationSystem->Localize(text->second));
}

void TutorialTextPanel_Kestro::OnTutorialEnd() {
    Hide();
    subs_.Clear();
    _inputBlockedAction = nullptr;
}

}  // namespace kestro
