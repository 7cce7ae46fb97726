/*
 * Builds one sequence that reveals the reward slots in turn, and puts them back to hidden.
 * ResetAnimation supplies the starting state, hidden content and scale 0, and StartAnimation only
 * adds the way up from there, so a replay needs a reset first. Activation does them in that order
 * when both flags are set.
 */
#include "economy/UI_RewardsAnimation.h"

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "foundation/AudioSystem.h"
#include "foundation/FailSoft.h"

namespace kestro {

engine::Node* UI_RewardsAnimation::Content(engine::Node* slot) {
    return slot && slot->ChildCount() > 0 ? &slot->Child(0) : nullptr;
}

engine::Node* UI_RewardsAnimation::ScalingPart(engine::Node* content) {
    return content && content->ChildCount() > 1 ? &content->Child(1) : nullptr;
}

void UI_RewardsAnimation::Activated() {
    UIBehaviour_Component::Activated();
    if (_resetOnActivated) ResetAnimation();
    if (_playOnEnable) StartAnimation();
}

void UI_RewardsAnimation::Deactivated() {
    UIBehaviour_Component::Deactivated();
    if (_playOnEnable) ResetAnimation();
}

void UI_RewardsAnimation::ResetAnimation() {
    for (engine::Node* slot : _rewards) {
        engine::Node* content = Content(slot);
        if (!content) continue;
        content->SetActive(false);
        if (engine::Node* part = ScalingPart(content)) part->rect.SetUniformScale(0);
    }
}

engine::SequencePtr UI_RewardsAnimation::StartAnimation() {
    engine::Scene* scene = GetScene();
    if (KESTRO_FAIL_SOFT(!scene, *this)) return nullptr;
    engine::TweenManager& tweens = scene->Tweens();
    engine::SequencePtr sequence = tweens.CreateSequence();
    sequence->SetEase(engine::Ease::Linear);
    // Ties the sequence to this component's lifetime, since its callbacks use the component.
    sequence->SetLink(Life());
    if (OnAnimationInitialize) OnAnimationInitialize();
    for (size_t i = 0; i < _rewards.size(); ++i) {
        engine::Node* slot = _rewards[i];
        engine::Node* content = Content(slot);
        if (!content || !slot->ActiveInHierarchy()) continue;
        // With the defaults of 0.3 and 0.2, slots 0, 1 and 2 start at 0.2, 0.5 and 0.8 seconds.
        const float at = _scaleDuration * float(i) + _rewardDelay;
        // The content may be destroyed before its moment comes, so the callback holds a reference
        // it can check rather than a bare pointer.
        engine::NodeRef contentRef(content);
        sequence->InsertCallback(at, [this, contentRef] {
            if (engine::Node* n = contentRef.Get()) n->SetActive(true);
            if (_rewardAppearSFX) _rewardAppearSFX->Play();
        });
        // Content with fewer than two children still appears, with its sound but without the pop.
        if (engine::Node* part = ScalingPart(content)) {
            engine::TweenPtr scale = engine::TweenScale(tweens, *part, 1.0f, _scaleDuration);
            scale->SetEase(_scaleAnimationCurve);
            sequence->Insert(at, scale);
        }
    }
    return sequence;
}

}  // namespace kestro
