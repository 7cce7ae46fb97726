#pragma once
// An opening animation that moves a node's anchored position from a start position to an end value
// (the bottom navigation bar slides in from below the screen edge).
#include "engine/Tween.h"
#include "engine/scene/Math.h"
#include "foundation/UIAnimatable.h"

namespace kestro {

struct AnchoredMoveParameters {
    engine::Vec2 startPosition{0, 0};
    engine::Vec2 endValue{0, 0};
    float duration = 0.3f;
    engine::Ease ease = engine::Ease::OutCubic;
};

class UIAnimation_AnchoredMove : public UIAnimationBase {
  public:
    engine::Node* target = nullptr;
    AnchoredMoveParameters parameters;

    engine::TweenPtr Play(int index, bool backwards) override;
    void SetStartValue(bool backwards) override;
};

}  // namespace kestro
