#pragma once
// One player's badge of the versus intro: it flies from its start marker to the hit marker, settles on
// its idle marker while turning upright, and leaves back to the start. The markers are siblings of the
// badge (they share its parent), so their anchored positions are places of the badge.
#include "engine/Tween.h"
#include "engine/scene/Node.h"
#include "foundation/Reference.h"

namespace kestro {

class UI_VSPlayerBadgeAnimation : public engine::Component {
  public:
    Required<engine::Node> _startPosition{"_startPosition"};
    Required<engine::Node> _hitPosition{"_hitPosition"};
    Required<engine::Node> _idlePosition{"_idlePosition"};
    float _moveHitDuration = 0.5f;
    float _moveIdleDuration = 0.3f;
    float _moveDisappearDuration = 0.3f;
    float _hitRotation = -12.f;
    engine::AnimationCurve _moveHitCurve = engine::AnimationCurve::EaseInOut();
    engine::AnimationCurve _moveIdleCurve = engine::AnimationCurve::EaseInOut();

    float GetHitDelay() const { return _moveHitDuration; }
    bool WantsUpdate() const override { return false; }

    void ResetAnimation();
    engine::SequencePtr StartAppearAnimation(engine::TweenManager& tweens);
    engine::SequencePtr StartDisappearAnimation(engine::TweenManager& tweens);
};

}  // namespace kestro
