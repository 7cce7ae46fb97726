#pragma once
// How a screen's content appears and disappears: a transition asset moves, fades or scales the
// behaviour's content and stores the tween it starts as the behaviour's transitionTween.
//
//   auto& fade = registry.Create<FadeTransition>("Transition_Fade");
//   fade.duration = 0.25f;
//   fade.areComponentsRequired = true;
//   fade.requiredComponents = {ComponentType::Of<engine::CanvasGroup>()};
//   behaviour.SetTransition(&fade);   // adds a CanvasGroup when the node lacks one
#include <vector>

#include "engine/scene/Math.h"
#include "foundation/Asset.h"
#include "foundation/UISystem.h"

namespace kestro {

class UIBehaviour;

// Where closed content waits, out of sight.
inline constexpr engine::Vec3 kHiddenPosition{10000, 10000, 10000};

class TransitionBase : public Asset {
  public:
    bool areComponentsRequired = false;
    std::vector<ComponentType> requiredComponents;
    float duration = 0.25f;

    virtual void Activate(UIBehaviour& behaviour) = 0;
    virtual void Deactivate(UIBehaviour& behaviour) = 0;
    virtual void InstantShow(UIBehaviour&) {}
    virtual void InstantHide(UIBehaviour&) {}
};

class FadeTransition : public TransitionBase {
  public:
    void Activate(UIBehaviour& b) override;
    void Deactivate(UIBehaviour& b) override;
    void InstantShow(UIBehaviour& b) override;
    void InstantHide(UIBehaviour& b) override;
};

class InstantToggleTransition : public TransitionBase {
  public:
    void Activate(UIBehaviour& b) override;
    void Deactivate(UIBehaviour& b) override;
    void InstantShow(UIBehaviour& b) override;
    void InstantHide(UIBehaviour& b) override;
};

enum class Direction { Top = 0, Right = 1, Bottom = 2, Left = 3 };

class MoveTransition : public TransitionBase {
  public:
    Direction direction = Direction::Bottom;
    // From the behaviour's own rectangle; an unknown direction throws ArgumentOutOfRangeError.
    engine::Vec3 InactivePoint(const UIBehaviour& b) const;
    void Activate(UIBehaviour& b) override;
    void Deactivate(UIBehaviour& b) override;
    void InstantShow(UIBehaviour& b) override;
    void InstantHide(UIBehaviour& b) override;
};

class ScaleTransition : public TransitionBase {
  public:
    void Activate(UIBehaviour& b) override;
    void Deactivate(UIBehaviour& b) override;
    void InstantShow(UIBehaviour& b) override;
    void InstantHide(UIBehaviour& b) override;
};

}  // namespace kestro
