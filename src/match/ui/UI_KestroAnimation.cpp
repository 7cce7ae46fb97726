/*
 * Plays a full-screen celebration for each event and keeps input locked while it lasts. Every
 * start creates a Run that passes through Show, Hide and Finish, by way of timers and the end of
 * the scale-out tween. Runs may overlap: they share the background, the content and one rotation
 * sequence, which are put away when the last run finishes. The held flag makes Finish return a
 * run's lock unit once, however many paths reach it.
 */
#include "match/ui/UI_KestroAnimation.h"

#include <algorithm>

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"

namespace kestro {

void UI_KestroAnimation::Awake() {
    _background->GetNode().SetActive(false);
    // Zero scale keeps the content out of sight and is where the first pop-in starts from.
    _animationContent->rect.localScale = {0, 0};
}

void UI_KestroAnimation::OnEnable() {
    sub_ = _onKestro->Subscribe([this] { StartAnimation(); });
}

void UI_KestroAnimation::OnDisable() {
    sub_.Reset();
    // Switched off mid-celebration: every unit still held goes back now.
    auto* scene = GetScene();
    // Loops over a copy because Finish erases from runs_, which would invalidate the iterators.
    for (auto run : std::vector<std::shared_ptr<Run>>(runs_)) {
        if (scene) {
            scene->Loop().Cancel(run->show);
            scene->Loop().Cancel(run->hide);
        }
        for (auto* t : {&run->fadeIn, &run->popIn, &run->fadeOut, &run->scaleOut})
            if (*t) (*t)->Kill();
        // Covers runs that had no scale-out yet. Where killing scaleOut has already called Finish,
        // held is false and this does nothing.
        Finish(run);
    }
}

int UI_KestroAnimation::Running() const {
    return int(std::count_if(runs_.begin(), runs_.end(), [](const auto& r) { return r->held; }));
}

void UI_KestroAnimation::StartAnimation() {
    auto* scene = GetScene();
    if (!scene) return;
    auto run = std::make_shared<Run>();
    run->held = true;
    runs_.push_back(run);
    // The lock is a count, not a flag: two overlapping celebrations take it from 0 to 2, and input
    // stays locked until both have given their unit back.
    _inputLocked->SetValue(_inputLocked->Value() + 1);
    run->show = scene->Loop().CallAfter(kStartDelay, [this, run] { Show(run); }, &Life());
}

void UI_KestroAnimation::Show(const std::shared_ptr<Run>& run) {
    auto* scene = GetScene();
    if (!scene || !run->held) return;
    engine::TweenManager& tm = scene->Tweens();
    _background->GetNode().SetActive(true);
    if (_kestroSFX) _kestroSFX->Play();
    run->popIn = engine::TweenScale(tm, *_animationContent, 1.f, _firstScaleDuration);
    run->popIn->SetEase(engine::Ease::OutCubic);
    run->fadeIn = engine::TweenFade(tm, *_background, _backgroundAlpha, _firstScaleDuration);
    run->fadeIn->SetEase(engine::Ease::OutCubic);
    if (_starsVFXPrefab) _starsVFXPrefab();
    // The glows are shared, so a new run replaces the old rotation instead of adding a second one
    // that turns the same nodes.
    if (_rotateSequence) _rotateSequence->Kill();
    _rotateSequence = tm.CreateSequence();
    _rotateSequence->SetEase(engine::Ease::Linear);
    auto spin = [&tm, this](engine::Node& glow, float by) {
        auto start = std::make_shared<float>(0);
        // The angle is worked out from the loop count, so the turn carries on without a jump: by =
        // 90, iteration 2 and e = 0.5 give start + 225 degrees.
        auto t = std::make_shared<engine::Tweener>(
            _rotationDuration, [start, &glow] { *start = glow.rect.rotation; },
            [start, by, &glow](float e, int iteration) { glow.rect.rotation = *start + by * (float(iteration) + e); });
        tm.Add(t);
        t->SetEase(engine::Ease::Linear).SetLink(glow);
        return t;
    };
    _rotateSequence->Append(spin(*_glow1, _rotationAmountGlow1.z));
    _rotateSequence->Join(spin(*_glow2, _rotationAmountGlow2.z));
    _rotateSequence->SetLoops(-1, engine::LoopType::Incremental).SetLink(GetNode());
    // With the default times Hide comes 0.35 + 1.0 = 1.35 s after Show, and the scale-out adds
    // 0.25 s.
    run->hide = scene->Loop().CallAfter(double(_firstScaleDuration + _waitTime), [this, run] { Hide(run); }, &Life());
}

void UI_KestroAnimation::Hide(const std::shared_ptr<Run>& run) {
    auto* scene = GetScene();
    if (!scene || !run->held) return;
    engine::TweenManager& tm = scene->Tweens();
    run->fadeOut = engine::TweenFade(tm, *_background, 0, _secondScaleDuration);
    run->fadeOut->SetEase(engine::Ease::InCubic);
    run->scaleOut = engine::TweenScale(tm, *_animationContent, 0.f, _secondScaleDuration);
    run->scaleOut->SetEase(engine::Ease::InCubic);
    // Completed or killed, the unit goes back once.
    run->scaleOut->OnKill([this, run] { Finish(run); });
}

void UI_KestroAnimation::Finish(const std::shared_ptr<Run>& run) {
    if (!run->held) return;
    run->held = false;
    runs_.erase(std::remove(runs_.begin(), runs_.end(), run), runs_.end());
    if (_rotateSequence && runs_.empty()) {
        _rotateSequence->Kill();
        _rotateSequence.reset();
    }
    if (runs_.empty()) _background->GetNode().SetActive(false);
    _inputLocked->SetValue(_inputLocked->Value() - 1);
}

}  // namespace kestro
