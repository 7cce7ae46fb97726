#pragma once
// Scene components that fit themselves to the safe area. Each holds the safe-area system, listens to it
// while enabled, and applies at once when enabled if the system has finished starting.
//
//   auto& fit = screen.AddComponent<SafeAreaBehaviour>();
//   fit.safeAreaSystem = &system;            // before the node is enabled
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "foundation/Events.h"
#include "foundation/Reference.h"
#include "foundation/SafeAreaSystem.h"
#include "foundation/Subscription.h"

namespace kestro {

// A canvas's rectangle in screen pixels; a root canvas (or one not laid out yet) covers the screen.
engine::Rect CanvasPixelRect(const engine::Scene* scene, const engine::Canvas* canvas);

// What every safe-area adapter shares: the subscription and the applying on enable.
class SafeAreaAdapter : public engine::Component {
  public:
    Required<SafeAreaSystem> safeAreaSystem{"safeAreaSystem"};
    virtual void Apply() = 0;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  protected:
    // Whether enabling applies although the system has not started yet.
    virtual bool AppliesBeforeInitialized() const { return false; }
    // The nearest canvas above the node (its own included) and that canvas's rectangle in pixels.
    engine::Canvas* NearestCanvas() const;
    engine::Rect CanvasPixelRect(const engine::Canvas* canvas) const {
        return kestro::CanvasPixelRect(GetScene(), canvas);
    }
    Subscription safeAreaSub_;
};

// Anchors its rectangle to the safe area, then applies fixed corner offsets.
class SafeAreaBehaviour : public SafeAreaAdapter {
  public:
    engine::Vec2 _leftBottomOffset{0, 0};
    engine::Vec2 _rightTopOffset{0, 0};
    // The rectangle fitted; its own node when empty.
    Optional<engine::Node> _rectTransform{"_rectTransform"};
    Optional<engine::Canvas> _canvas{"_canvas"};

    void Apply() override;
    virtual void ApplyOffsets();

  protected:
    engine::Node& Target() { return _rectTransform ? *_rectTransform : GetNode(); }
};

// The game's safe-area behaviour: tells its listeners once the anchors and offsets are in place.
class SafeAreaBehaviourKestro : public SafeAreaBehaviour {
  public:
    ListenerList<> OnSafeAreaAndOffsetsApplied;
    void ApplyOffsets() override;
};

}  // namespace kestro
