#pragma once
// A piece of a screen that pops in when its screen opens and out when it closes. The behaviour opens
// its animatables in hierarchy order with their index, so the default scale pop runs as a ripple.
#include <memory>

#include "engine/FrameLoop.h"
#include "engine/Tween.h"
#include "engine/scene/Node.h"

namespace kestro {

class AnimationController;

class UIAnimationBase {
  public:
    virtual ~UIAnimationBase() = default;
    virtual engine::TweenPtr Play(int index, bool backwards) = 0;
    virtual void SetStartValue(bool) {}
};

class UIAnimation_Scale : public UIAnimationBase {
  public:
    static constexpr float START_VALUE = 0.0f;
    static constexpr float END_VALUE = 1.0f;
    engine::Node* target = nullptr;
    engine::TweenPtr Play(int index, bool backwards) override;
    void SetStartValue(bool backwards) override;

  protected:
    engine::TweenPtr ScaleTween(int index, bool backwards, float from, float to);
};

class UIAnimation_Scale_WithParameters : public UIAnimation_Scale {
  public:
    float startValue = 0, endValue = 1;
    engine::TweenPtr Play(int index, bool backwards) override;
    void SetStartValue(bool backwards) override;
};

class UIAnimation_AnimationController : public UIAnimationBase {
  public:
    AnimationController* animationController = nullptr;
    engine::TweenPtr Play(int index, bool backwards) override;
};

class UIAnimatable : public engine::Component {
  public:
    std::unique_ptr<UIAnimationBase> openAnimation;
    std::unique_ptr<UIAnimationBase> closeAnimation;
    bool addOpenTimeDelay = false;
    bool closePlayBackwards = true;
    engine::TimerHandle _openCall;
    engine::TweenPtr _currentTween;

    // The default open animation: a scale pop of this node.
    UIAnimatable();
    void Open(int index, float time);
    void Close(int index);
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    void Stop();
};

}  // namespace kestro
