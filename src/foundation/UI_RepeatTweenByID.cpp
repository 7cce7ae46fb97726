/*
 * RunRound restarts the tweens and WaitForRound polls them once a frame, then schedules the next
 * RunRound after the delay. Both carry the generation they began with, so a callback left from an
 * earlier activation ends without touching the current one.
 */
#include "foundation/UI_RepeatTweenByID.h"

#include "engine/scene/Scene.h"

namespace kestro {

void UI_RepeatTweenByID::Activated() {
    UIBehaviour_Component::Activated();
    auto* scene = GetScene();
    if (!scene) return;
    loop_ = &scene->Loop();
    _loopActive = true;
    uint64_t generation = ++generation_;
    // Collected once per activation: tweens created later do not join, and an empty result means
    // no rounds until the next opening.
    _tweens = scene->Tweens().TweensById(_animationID);
    if (_tweens.empty()) return;
    RunRound(generation);
}

void UI_RepeatTweenByID::Deactivated() {
    UIBehaviour_Component::Deactivated();
    _loopActive = false;
    ++generation_;
    Life().Reset();
}

void UI_RepeatTweenByID::OnDestroy() {
    ++generation_;
}

void UI_RepeatTweenByID::RunRound(uint64_t generation) {
    if (!_loopActive || generation != generation_) return;
    for (auto& t : _tweens) {
        t->SetAutoKill(false);
        t->Restart(true);
    }
    WaitForRound(generation);
}

void UI_RepeatTweenByID::WaitForRound(uint64_t generation) {
    if (!loop_ || generation != generation_) return;
    bool done = true;
    // An inactive tween counts as finished; otherwise it would hold up the round forever.
    for (auto& t : _tweens)
        if (t->IsActive() && !t->IsComplete()) done = false;
    if (!done) {
        loop_->NextFrame([this, generation] { WaitForRound(generation); }, &Life());
        return;
    }
    loop_->CallAfter(
        _repeatDelay, [this, generation] { RunRound(generation); }, &Life());
}

}  // namespace kestro
