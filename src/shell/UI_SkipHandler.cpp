/*
 * Shows and hides the skip control on request and passes its press on as an event. Enabling hides
 * the control and waits for the systems' event; only then, and only with the switch on, does it
 * subscribe to the show and hide requests. Showing and hiding share one fade tween, and hiding
 * also holds input for a moment.
 */
#include "shell/UI_SkipHandler.h"

#include <exception>

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "foundation/GameContext.h"
#include "foundation/ProcessesVariable.h"

namespace kestro {

engine::TweenManager* UI_SkipHandler::Tweens() const {
    engine::Scene* scene = GetScene();
    return scene ? &scene->Tweens() : nullptr;
}

void UI_SkipHandler::KillFade() {
    if (fade_) fade_->Kill();
    fade_.reset();
}

void UI_SkipHandler::OnEnable() {
    // Taken as the home position that later offsets start from.
    if (_skipButton) _skipButtonOriginalPosition = _skipButton->rect.anchoredPosition;
    if (_skipButtonCanvasGroup) {
        KillFade();
        _skipButtonCanvasGroup->alpha = 0;
        _skipButtonCanvasGroup->GetNode().SetActive(false);
    }
    if (_onSystemsInitialized)
        initSub_ = _onSystemsInitialized->Subscribe([this] { OnSystemsInitialized(); });
}

void UI_SkipHandler::OnDisable() {
    initSub_.Reset();
    showSub_.Reset();
    hideSub_.Reset();
    // After a new enabling, OnSystemsInitialized has to run again before requests are heard.
    armed_ = false;
}

void UI_SkipHandler::OnSystemsInitialized() {
    // Read once: turning the switch on later in the run does not arm the control.
    if (armed_ || !_kestroSkipAnimationsEnabled || !_kestroSkipAnimationsEnabled->Value()) return;
    armed_ = true;
    if (_onEnableSkipUI)
        showSub_ =
            _onEnableSkipUI->Subscribe([this](const SkipFlowEventData& data) { OnEnableSkipUI(data); });
    if (_onDisableSkipUI) hideSub_ = _onDisableSkipUI->Subscribe([this] { OnDisableSkipUI(); });
}

void UI_SkipHandler::OnEnableSkipUI(const SkipFlowEventData& data) {
    if (engine::CanvasGroup* group = _skipButtonCanvasGroup) {
        // A fade-out may still be running; ended first, it can neither lower the alpha further nor
        // switch the container off after it is shown again.
        KillFade();
        group->alpha = 0;
        group->interactable = true;
        group->blocksRaycasts = true;
        group->GetNode().SetActive(true);
        if (auto* tweens = Tweens()) fade_ = engine::TweenAlpha(*tweens, *group, 1.0f, kFadeDuration);
    }
    _skipButton->SetActive(data.ShowSkipButton);
    // Offsets count from home, not from the current place, so they do not add up: home {0, 100}
    // with {0, -240} gives {0, -140} each time. Without a reset, an offset shorter than 0.00001
    // leaves the button where it is.
    engine::Vec2 offset = data.SkipButtonOffset;
    if (data.ResetSkipButtonToOriginalPosition)
        _skipButton->rect.anchoredPosition = _skipButtonOriginalPosition;
    else if (offset.x * offset.x + offset.y * offset.y >= 1e-10f)
        _skipButton->rect.anchoredPosition = _skipButtonOriginalPosition + offset;
}

void UI_SkipHandler::OnSkip() {
    if (_onSkipTriggered) _onSkipTriggered->Invoke();
}

void UI_SkipHandler::OnDisableSkipUI() {
    TemporaryInputBlock();
    engine::CanvasGroup* group = _skipButtonCanvasGroup;
    if (!group) return;
    // Presses end at once, while the control is still fading.
    group->interactable = false;
    KillFade();
    auto* tweens = Tweens();
    // With no scene to run a tween, go straight to the end state of the fade.
    if (!tweens) {
        group->alpha = 0;
        group->GetNode().SetActive(false);
        return;
    }
    fade_ = engine::TweenAlpha(*tweens, *group, 0.0f, kFadeDuration);
    // A reference rather than a pointer, as the node may be gone when the fade completes.
    engine::NodeRef container(&group->GetNode());
    fade_->OnComplete([container] {
        if (engine::Node* n = container.Get()) n->SetActive(false);
    });
}

void UI_SkipHandler::TemporaryInputBlock() {
    ProcessesVariable* blocker = _globalInputBlocked;
    if (!blocker) return;
    // Errors are logged and not passed on, so OnDisableSkipUI still gets to hide the control. If
    // adding the hold throws, no removal is scheduled.
    try {
        blocker->AddProcess(kInputBlockProcess, 1);
        // Not owned by this component: the hold must end even if the control is destroyed meanwhile.
        blocker->Context().loop.CallAfter(_temporaryInputBlockedTime, [blocker] {
            try {
                // Same process and amount as added above, so the hold is balanced.
                blocker->RemoveProcess(kInputBlockProcess, 1);
            } catch (const std::exception& e) {
                blocker->Context().logging.UI().Exception(e, LogSeverity::Error,
                                                          "UI_SkipHandler input block");
            }
        });
    } catch (const std::exception& e) {
        blocker->Context().logging.UI().Exception(e, LogSeverity::Error, "UI_SkipHandler input block");
    }
}

}  // namespace kestro
