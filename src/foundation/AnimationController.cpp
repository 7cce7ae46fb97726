/*
 * Builds tween sequences from a list of steps. AnimationController::Play creates the sequence and
 * hands it to each step in list order; a step resets its animation, asks it for a tween and places
 * that tween on the timeline. An animation with no scene or no target yields a null tween, which
 * the step leaves out. The controller keeps the sequence in _sequence, and its playback methods
 * act on that handle.
 */
#include "foundation/AnimationController.h"

#include <cmath>

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"

namespace kestro {

engine::TweenManager* Anim_Base::Tweens() const {
    auto* scene = GetScene();
    return scene ? &scene->Tweens() : nullptr;
}

// Passes null through, and leaves the tween's own delay and ease alone when the parameters hold no
// positive delay or an Unset ease.
engine::TweenPtr Anim_Base::Configure(engine::TweenPtr t, const AnimBaseParameters& p) {
    if (!t) return t;
    if (p.delay > 0) t->SetDelay(p.delay);
    if (p.ease != engine::Ease::Unset) t->SetEase(p.ease);
    return t;
}

engine::TweenPtr Anim_Scale::Play(const AnimBaseParameters& p) {
    auto* tm = Tweens();
    if (!tm || !target) return nullptr;
    return Configure(engine::TweenScale(*tm, *target, to, p.duration), p);
}

// Steps call this while the sequence is being built, so the node jumps to `from` at once, even if
// its tween comes late in the timeline.
void Anim_Scale::ResetAnimation(const AnimBaseParameters&) {
    if (useFrom && target) target->rect.SetUniformScale(from);
}

engine::TweenPtr Anim_MoveAnchored::Play(const AnimBaseParameters& p) {
    auto* tm = Tweens();
    if (!tm || !target) return nullptr;
    return Configure(engine::TweenAnchorPos(*tm, *target, to, p.duration), p);
}

engine::TweenPtr Anim_CanvasGroupAlpha::Play(const AnimBaseParameters& p) {
    auto* tm = Tweens();
    if (!tm || !group) return nullptr;
    return Configure(engine::TweenAlpha(*tm, *group, to, p.duration), p);
}

engine::TweenPtr Anim_PunchScale::Play(const AnimBaseParameters& p) {
    auto* tm = Tweens();
    if (!tm || !target) return nullptr;
    return Configure(engine::PunchScale(*tm, *target, punch, p.duration, vibrato, elasticity), p);
}

void AddAnimationStep::Play(engine::Sequence& sequence) {
    if (!animation) return;
    animation->ResetAnimation(baseParameters);
    engine::TweenPtr t = animation->Play(baseParameters);
    if (!t) return;
    switch (operationType) {
        case OperationType::Append:
            sequence.Append(t);
            break;
        case OperationType::Join:
            sequence.Join(t);
            break;
        case OperationType::Prepend:
            sequence.Prepend(t);
            break;
    }
}

// Places the tween at a fixed time in the sequence, independent of where the steps before it end.
void InsertAnimationStep::Play(engine::Sequence& sequence) {
    if (!animation) return;
    animation->ResetAnimation(baseParameters);
    if (engine::TweenPtr t = animation->Play(baseParameters)) sequence.Insert(time, t);
}

void DelayAnimationStep::Play(engine::Sequence& sequence) {
    if (operationType == DelayOperationType::Append)
        sequence.AppendInterval(delay);
    else
        sequence.PrependInterval(delay);
}

void CallbackAnimationStep::Play(engine::Sequence& sequence) {
    // The lambda holds a copy, so the sequence can outlive this step, and a later change to
    // stepEvent does not reach a sequence already built.
    auto fn = stepEvent;
    sequence.AppendCallback([fn] {
        if (fn) fn();
    });
}

// The parameters are ignored: a controller used as another controller's animation takes its timing
// from its own steps, not from the outer step's duration, delay or ease.
engine::TweenPtr AnimationController::Play(const AnimBaseParameters&) {
    auto* tm = Tweens();
    if (!tm) return nullptr;
    _sequence = tm->CreateSequence();
    _sequence->SetTarget(this).SetLink(GetNode());
    // List order matters, as each step adds to what is already there. An appended 0.2 tween
    // followed by a prepended 0.5 delay starts at 0.5 and ends at 0.7.
    for (auto& step : _animation)
        if (step) step->Play(*_sequence);
    _sequence->SetLoops(_loops, _loopType);
    // The handlers are looked up through `this` when they fire, so they may be assigned after
    // Play; OnDestroy kills the sequence that holds these captures.
    _sequence->OnStart([this] {
        if (_onStart) _onStart();
    });
    _sequence->OnComplete([this] {
        if (_onComplete) _onComplete();
    });
    return _sequence;
}

void AnimationController::PlayButton() {
    if (_sequence && _sequence->IsActive())
        _sequence->Play();
    else
        Play();
}

void AnimationController::Stop() {
    if (!_sequence) return;
    _sequence->Goto(0);
    _sequence->Kill(true);
    _sequence.reset();
}

void AnimationController::StopAtCurrentPosition() {
    if (!_sequence) return;
    _sequence->Kill(true);
    _sequence.reset();
}

void AnimationController::Pause() {
    if (_sequence) _sequence->Pause();
}

bool AnimationController::IsPlaying() const {
    return _sequence && _sequence->IsActive() && _sequence->IsPlaying();
}

float AnimationController::time() const {
    if (!_sequence || !_sequence->IsActive()) return 0;
    float loop = _sequence->Duration(false);
    // Guards the division below against a sequence of no length, such as one whose steps were all
    // skipped.
    if (loop <= 0) return 0;
    // An elapsed 0.5 in a loop of 2 gives 0.25; exactly one full loop wraps to 0, not 1.
    return std::fmod(_sequence->Elapsed(false) / loop, 1.0f);
}

// Takes a fraction of one loop, so 0.5 with a loop of 2 goes to 1.0. A playing sequence is left
// paused there, and PlayButton resumes it while it is still active.
void AnimationController::SetTime(float value) {
    if (!_sequence) return;
    if (_sequence->IsPlaying()) _sequence->Pause();
    _sequence->Goto(value * _sequence->Duration(false));
}

void AnimationController::OnDestroy() {
    if (_sequence) _sequence->Kill();
    _sequence.reset();
}

}  // namespace kestro
