#pragma once
// The staged appear of reward slots: one slot after another shows its content and pops the content's
// scaling part up from 0, with a sound each. Each slot's first child is its content and that child's
// second child is the part that scales.
//
//   rewards._rewards = {&slot0, &slot1, &slot2};
//   sequence->Append(rewards.StartAnimation());   // a caller may chain it into its own sequence
//
// The slots keep their places in the timing: an inactive slot leaves a gap.
#include <functional>
#include <vector>

#include "engine/Tween.h"
#include "foundation/Reference.h"
#include "foundation/UIBehaviour_Component.h"

namespace kestro {

class AudioData;

class UI_RewardsAnimation : public UIBehaviour_Component {
  public:
    Optional<AudioData> _rewardAppearSFX{"_rewardAppearSFX"};
    std::vector<engine::Node*> _rewards;
    float _scaleDuration = 0.3f;
    engine::AnimationCurve _scaleAnimationCurve = engine::AnimationCurve::Linear();
    float _rewardDelay = 0.2f;
    bool _playOnEnable = false;
    bool _resetOnActivated = true;
    // Raised each time an animation is built, before its first slot shows.
    std::function<void()> OnAnimationInitialize;

    void Activated() override;
    void Deactivated() override;

    // Builds the appear and plays it; the sequence is linear, so a slot's moment is its index times the
    // scale duration plus the delay.
    engine::SequencePtr StartAnimation();
    // Every slot back to hidden, its scaling part at 0.
    void ResetAnimation();

  private:
    // The slot's content (its first child), or none.
    static engine::Node* Content(engine::Node* slot);
    // The content's scaling part (its second child), or none.
    static engine::Node* ScalingPart(engine::Node* content);
};

}  // namespace kestro
