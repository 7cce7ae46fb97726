#pragma once
// The shared skip control: long animations ask for it while they run (show request with a
// SkipFlowEventData, hide request), and a tap on it raises the skip event they listen to. Hiding it
// blocks all input for a moment, so that the tap cannot fall through to the screen below.
//
// The handler sits on a node above the control's container (the container is hidden and shown).
// It arms itself once per run, when the systems report, and only while the skip switch is on.
#include <string>

#include "engine/Tween.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"
#include "shell/SkipFlowEvent.h"

namespace kestro {

class ProcessesVariable;

class UI_SkipHandler : public engine::Component {
  public:
    static constexpr const char* kInputBlockProcess = "skipping_wip";
    static constexpr float kFadeDuration = 0.5f;

    Required<SimpleEvent> _onSystemsInitialized{"_onSystemsInitialized"};
    Required<BoolVariable> _kestroSkipAnimationsEnabled{"_kestroSkipAnimationsEnabled"};
    Required<SkipFlowEvent> _onEnableSkipUI{"_onEnableSkipUI"};
    Required<SimpleEvent> _onDisableSkipUI{"_onDisableSkipUI"};
    Required<SimpleEvent> _onSkipTriggered{"_onSkipTriggered"};
    Required<ProcessesVariable> _globalInputBlocked{"_globalInputBlocked"};
    Required<engine::CanvasGroup> _skipButtonCanvasGroup{"_skipButtonCanvasGroup"};
    Required<engine::Node> _skipButton{"_skipButton"};
    float _temporaryInputBlockedTime = 0.5f;
    engine::Vec2 _skipButtonOriginalPosition{0, 0};

    void OnSystemsInitialized();
    void OnEnableSkipUI(const SkipFlowEventData& data);
    void OnDisableSkipUI();
    // The skip button's action.
    void OnSkip();

    // Whether the show and hide requests are heard (armed at the systems' report).
    bool Armed() const { return armed_; }

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    void TemporaryInputBlock();
    void KillFade();
    engine::TweenManager* Tweens() const;

    Subscription initSub_, showSub_, hideSub_;
    engine::TweenPtr fade_;
    bool armed_ = false;
};

}  // namespace kestro
