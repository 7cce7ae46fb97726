/*
 * Builds one endless sequence that holds a linear tween per circle, all the same length and
 * differing only in their starting phase. Start builds it, Play and Pause steer it, and OnDestroy
 * kills it.
 */
#include "foundation/CirclesLoadingAnimation.h"

#include "engine/scene/Scene.h"
#include "foundation/FailSoft.h"

namespace kestro {

void CirclesLoadingAnimation::Start() {
    Build();
}

void CirclesLoadingAnimation::OnDestroy() {
    if (_sequence) _sequence->Kill();
    _sequence.reset();
}

void CirclesLoadingAnimation::Build() {
    auto* scene = GetScene();
    if (KESTRO_FAIL_SOFT(circles.empty() || !scene, *this)) return;
    _sequence = scene->Tweens().CreateSequence();
    const float n = float(circles.size());
    const engine::Color base = circles[0] ? circles[0]->color : engine::Color::White();
    for (size_t i = 0; i < circles.size(); ++i) {
        engine::Image* circle = circles[i];
        if (!circle) continue;
        // With 4 circles, circle 1 runs from 1.25 to 0.25: its alpha falls from 0.25 towards 0,
        // jumps to 1 as the value reaches 1, then falls to 0.25, where the restart picks it up
        // without a visible step.
        const float from = 1 + float(i) / n, to = float(i) / n;
        // Each circle fades out, then relights, a 1/n turn after the one before it.
        auto tween = scene->Tweens().FromTo(from, to, duration, [circle, base](float v) {
            engine::Color c = base;
            c.a = AlphaFor(v);
            circle->color = c;
        });
        tween->SetEase(engine::Ease::Linear);
        _sequence->Insert(0, tween);
    }
    _sequence->SetLoops(-1, engine::LoopType::Restart).SetLink(GetNode());
    // Play may come before the sequence exists; the flag carries that request over to here.
    if (!playRequested_) _sequence->Pause();
}

void CirclesLoadingAnimation::Play() {
    playRequested_ = true;
    if (_sequence) _sequence->Play();
}

void CirclesLoadingAnimation::Pause() {
    playRequested_ = false;
    if (_sequence) _sequence->Pause();
}

}  // namespace kestro
