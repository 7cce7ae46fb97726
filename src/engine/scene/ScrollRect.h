#pragma once
// A scroll view: dragging moves `content` inside `viewport` (the own node when null), clamped to the
// content's bounds, with inertia after release. Normalized position is 0..1 per axis (vertical: 0 =
// bottom, 1 = top, as designers expect). onValueChanged fires with the normalized position whenever
// the content moves.
//
// Expected shape: viewport (with a Mask) > content (anchored to the top, pivot at the top); the
// content's height is its sizeDelta.y (often set by a ContentSizeFitter or by code).
#include "engine/Subscription.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/Node.h"

namespace kestro::engine {

class ScrollRect : public ClonedComponent<ScrollRect>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted, Clamped };
    Node* content = nullptr;
    Node* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 40;     // canvas units per wheel line
    Vec2 velocity;                    // canvas units per second
    ListenerList<Vec2> onValueChanged;

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float h);
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;
    void OnEndDrag(PointerEventData&) override;
    void OnScroll(PointerEventData&) override;
    void LateUpdate() override;
    void RemapReferences(const NodeMap& map) override;

  private:
    Node& Viewport() const { return viewport ? *viewport : GetNode(); }
    // How far the content may move (canvas units) on each axis from the start (top-left) position.
    Vec2 ScrollRange() const;
    void MoveContent(Vec2 canvasDelta);
    void Clamp();
    float CanvasScale() const;
    bool dragging_ = false;
    Vec2 lastPos_;
    Vec2 prevContentPos_;
};

}  // namespace kestro::engine
