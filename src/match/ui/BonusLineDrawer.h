#pragma once
// Stretches its line rectangle between two anchor points of the board: drawn when created and again
// after every safe-area change of the screen, once layout has settled.
#include "engine/FrameLoop.h"
#include "engine/scene/Node.h"
#include "foundation/SafeAreaBehaviour.h"
#include "foundation/Subscription.h"

namespace kestro {

class BonusLineDrawer : public engine::Component {
  public:
    Optional<SafeAreaBehaviourKestro> _parentSafeAreaBehaviour{"_parentSafeAreaBehaviour"};
    Optional<engine::Node> _startPoint{"_startPoint"};
    Optional<engine::Node> _endPoint{"_endPoint"};
    engine::Node* _rectTransform = nullptr;

    // Starts a drawing that runs after a moment of game time (at least one frame); not awaited.
    void DrawLine();
    void OnSafeAreaBehaviourChanged() { DrawLine(); }
    // The drawing itself, with layout settled.
    void Draw();

    void Awake() override;
    // A hidden board is not laid out: its line is drawn again whenever it is shown.
    void OnEnable() override { DrawLine(); }
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    // Lays the line from `a` to `b`, both in the parent's space.
    void Place(const engine::Node& parent, engine::Vec2 a, engine::Vec2 b);
    Subscription safeAreaSub_;
    engine::TimerHandle pending_;
};

}  // namespace kestro
