#pragma once
// Designer-built tween sequences: an AnimationController plays a list of steps (append, join, prepend
// or insert another animation, a delay, a callback) as one sequence with loops.
//
//   auto& pop = node.AddComponent<Anim_Scale>();  pop.target = &node;  pop.to = 1.2f;
//   auto& ctl = node.AddComponent<AnimationController>();
//   ctl._animation.push_back(std::make_unique<AddAnimationStep>(OperationType::Append, &pop,
//                                                               AnimBaseParameters{.duration = 0.2f}));
//   ctl.PlayButton();
#include <functional>
#include <memory>
#include <vector>

#include "engine/Tween.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "foundation/Reference.h"

namespace kestro {

struct AnimBaseParameters {
    float duration = 0.3f;
    float delay = 0;
    engine::Ease ease = engine::Ease::Unset;
};

// Base of the tween animations a controller's steps play.
class Anim_Base : public engine::Component {
  public:
    virtual bool CheckParameter(const AnimBaseParameters& parameters) { return parameters.duration >= 0; }
    virtual engine::TweenPtr Play(const AnimBaseParameters& parameters) = 0;
    virtual void ResetAnimation(const AnimBaseParameters&) {}
    virtual engine::TweenPtr SimplePlay(const AnimBaseParameters& parameters) { return Play(parameters); }
    bool WantsUpdate() const override { return false; }

  protected:
    engine::TweenManager* Tweens() const;
    // Delay and ease of the parameters applied to a new tween.
    static engine::TweenPtr Configure(engine::TweenPtr t, const AnimBaseParameters& p);
};

// Uniform scale of `target` to `to` (from `from` when `useFrom`).
class Anim_Scale : public Anim_Base {
  public:
    Required<engine::Node> target{"target"};
    bool useFrom = false;
    float from = 0, to = 1;
    engine::TweenPtr Play(const AnimBaseParameters& p) override;
    void ResetAnimation(const AnimBaseParameters&) override;
};

// Anchored position of `target` to `to`.
class Anim_MoveAnchored : public Anim_Base {
  public:
    Required<engine::Node> target{"target"};
    engine::Vec2 to;
    engine::TweenPtr Play(const AnimBaseParameters& p) override;
};

// Alpha of a canvas group to `to`.
class Anim_CanvasGroupAlpha : public Anim_Base {
  public:
    Required<engine::CanvasGroup> group{"group"};
    float to = 1;
    engine::TweenPtr Play(const AnimBaseParameters& p) override;
};

// A scale punch that springs back to where it started.
class Anim_PunchScale : public Anim_Base {
  public:
    Required<engine::Node> target{"target"};
    engine::Vec2 punch{0.2f, 0.2f};
    int vibrato = 10;
    float elasticity = 1;
    engine::TweenPtr Play(const AnimBaseParameters& p) override;
};

class AnimationStepBase {
  public:
    virtual ~AnimationStepBase() = default;
    virtual void Play(engine::Sequence& sequence) = 0;
};

enum class OperationType { Append = 0, Join = 1, Prepend = 2 };
enum class DelayOperationType { Append = 0, Prepend = 1 };

class AddAnimationStep : public AnimationStepBase {
  public:
    AddAnimationStep(OperationType op = OperationType::Append, Anim_Base* anim = nullptr,
                     AnimBaseParameters p = {})
        : operationType(op), animation(anim), baseParameters(p) {}
    OperationType operationType;
    Anim_Base* animation;
    AnimBaseParameters baseParameters;
    void Play(engine::Sequence& sequence) override;
};

class InsertAnimationStep : public AnimationStepBase {
  public:
    InsertAnimationStep(float at = 0, Anim_Base* anim = nullptr, AnimBaseParameters p = {})
        : time(at), animation(anim), baseParameters(p) {}
    float time;
    Anim_Base* animation;
    AnimBaseParameters baseParameters;
    void Play(engine::Sequence& sequence) override;
};

class DelayAnimationStep : public AnimationStepBase {
  public:
    DelayAnimationStep(DelayOperationType op = DelayOperationType::Append, float d = 0)
        : operationType(op), delay(d) {}
    DelayOperationType operationType;
    float delay;
    AnimBaseParameters ParamBaseParameters;
    void Play(engine::Sequence& sequence) override;
};

class CallbackAnimationStep : public AnimationStepBase {
  public:
    explicit CallbackAnimationStep(std::function<void()> fn = {}) : stepEvent(std::move(fn)) {}
    std::function<void()> stepEvent;
    void Play(engine::Sequence& sequence) override;
};

class AnimationController : public Anim_Base {
  public:
    int _loops = 1;  // -1: for ever
    engine::LoopType _loopType = engine::LoopType::Restart;
    std::function<void()> _onStart;
    std::function<void()> _onComplete;
    std::vector<std::unique_ptr<AnimationStepBase>> _animation;
    engine::SequencePtr _sequence;

    // Builds a new sequence from the steps and returns it (playing).
    engine::TweenPtr Play(const AnimBaseParameters& parameters) override;
    engine::TweenPtr Play() { return Play(AnimBaseParameters{}); }
    // Resumes a still active sequence, else builds and plays a new one.
    void PlayButton();
    void Stop();
    void StopAtCurrentPosition();
    void Pause();
    bool IsPlaying() const;
    // Position within the current loop, 0..1.
    float time() const;
    void SetTime(float value);

    void OnDestroy() override;
};

}  // namespace kestro
