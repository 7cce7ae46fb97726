/*
 * Plays an element's opening and closing animations, one at a time. Open and Close both stop what
 * is running, ask an animation object for a tween, and keep that tween so a later call can kill
 * it. Closing may reuse the opening animation in reverse. An animation may return a null tween, so
 * the result is checked before use.
 */
#include "foundation/UIAnimatable.h"

#include "engine/scene/Scene.h"
#include "foundation/AnimationController.h"

namespace kestro {

engine::TweenPtr UIAnimation_Scale::ScaleTween(int index, bool backwards, float from, float to) {
    if (!target || !target->GetScene()) return nullptr;
    engine::Node* node = target;
    auto t = target->GetScene()->Tweens().FromTo(from, to, 0.2f,
                                                 [node](float v) { node->rect.SetUniformScale(v); });
    t->SetEase(engine::Ease::OutBack).SetLink(*node).SetTarget(node);
    // Staggers the elements of a list: index 4 starts 0.1 seconds late. Backwards playback has no
    // delay, so the elements close together.
    if (!backwards && index > 0) t->SetDelay(float(index) * 0.025f);
    return t;
}

engine::TweenPtr UIAnimation_Scale::Play(int index, bool backwards) {
    return backwards ? ScaleTween(index, true, END_VALUE, START_VALUE)
                     : ScaleTween(index, false, START_VALUE, END_VALUE);
}

// Applies the tween's first value at once, so that a delayed or paused tween does not leave the
// old scale showing.
void UIAnimation_Scale::SetStartValue(bool backwards) {
    if (target) target->rect.SetUniformScale(backwards ? 1.0f : 0.0f);
}

engine::TweenPtr UIAnimation_Scale_WithParameters::Play(int index, bool backwards) {
    return backwards ? ScaleTween(index, true, endValue, startValue)
                     : ScaleTween(index, false, startValue, endValue);
}

void UIAnimation_Scale_WithParameters::SetStartValue(bool backwards) {
    if (target) target->rect.SetUniformScale(backwards ? endValue : startValue);
}

// The index and the direction have no effect here; without a controller there is no tween.
engine::TweenPtr UIAnimation_AnimationController::Play(int, bool) {
    return animationController ? animationController->Play() : nullptr;
}

UIAnimatable::UIAnimatable() {
    openAnimation = std::make_unique<UIAnimation_Scale>();
}

// Cancels the delayed start as well as the tween, so that a pending call cannot play a tween that
// has been killed.
void UIAnimatable::Stop() {
    if (auto* scene = GetScene()) scene->Loop().Cancel(_openCall);
    _openCall = {};
    if (_currentTween) _currentTween->Kill();
    _currentTween.reset();
}

void UIAnimatable::Open(int index, float time) {
    Stop();
    if (!openAnimation) return;
    // A scale animation without a target gets this element's own node, as the one made in the
    // constructor does on first use. A target set beforehand is kept.
    if (auto* scale = dynamic_cast<UIAnimation_Scale*>(openAnimation.get()); scale && !scale->target)
        scale->target = &GetNode();
    _currentTween = openAnimation->Play(index, false);
    openAnimation->SetStartValue(false);
    if (addOpenTimeDelay && _currentTween) {
        // Held paused until `time` has passed. The callback owns a copy of the pointer, so it does
        // not depend on _currentTween.
        _currentTween->Pause();
        engine::TweenPtr t = _currentTween;
        if (auto* scene = GetScene())
            _openCall = scene->Loop().CallAfter(
                time, [t] { t->Play(); }, &Life());
    }
}

void UIAnimatable::Close(int index) {
    Stop();
    // Reversing the open animation takes precedence over closeAnimation, which is played forwards.
    // With neither available, Close merely stops what was running.
    if (closePlayBackwards && openAnimation) {
        if (auto* scale = dynamic_cast<UIAnimation_Scale*>(openAnimation.get()); scale && !scale->target)
            scale->target = &GetNode();
        _currentTween = openAnimation->Play(index, true);
        openAnimation->SetStartValue(true);
    } else if (closeAnimation) {
        _currentTween = closeAnimation->Play(index, false);
    }
}

void UIAnimatable::OnDestroy() {
    // The animation may target another node, so its tween is ended here and not left to that
    // node's lifetime.
    if (_currentTween) _currentTween->Kill();
}

}  // namespace kestro
