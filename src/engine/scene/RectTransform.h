#pragma once
// A node's layout rectangle, with the semantics UI designers expect:
//  - anchorMin/anchorMax: fractions of the parent's rectangle the node is anchored to;
//  - sizeDelta: the node's size minus the anchored span (equal anchors: sizeDelta is the size);
//  - pivot: the point of the node's own rectangle (fractions) that anchoredPosition places;
//  - anchoredPosition: the pivot's offset from the anchor reference point, y up;
//  - localScale, rotation (degrees, counter-clockwise) about the pivot; z of position is carried for
//    callers that think in 3D and ignored by layout.
// The computed values (Rect(), World()) are refreshed by Scene::UpdateLayout, which runs every frame
// before rendering and before input hit-testing; call it yourself after moving things in a test.
#include "engine/scene/Math.h"

namespace kestro::engine {

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};
    float positionZ = 0;
    Vec2 localScale{1, 1};
    float rotation = 0;

    // Convenience: the node fills its parent (anchors 0..1, no size delta, centred).
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
    void SetUniformScale(float s) { localScale = {s, s}; }
    Vec3 LocalPosition() const { return {anchoredPosition.x, anchoredPosition.y, positionZ}; }
    void SetLocalPosition(Vec3 p) {
        anchoredPosition = {p.x, p.y};
        positionZ = p.z;
    }
    // Offsets of the rectangle's corners from the anchor corners (as authored in editors).
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
        sizeDelta = offsetMax - offsetMin;
        anchoredPosition = offsetMin + sizeDelta * pivot;
    }

    // Computed by layout: the rectangle in the node's own space (pivot at the origin) and the transform
    // from own space to screen space (pixels, y up from the bottom-left corner; a canvas scaler's factor
    // is part of it).
    const Rect& LocalRect() const { return rect_; }
    float Width() const { return rect_.width; }
    float Height() const { return rect_.height; }
    const Affine2& World() const { return world_; }
    // Bounding box of the rectangle in screen space (exact when not rotated).
    Rect WorldRect() const;
    Vec2 WorldCenter() const { return world_.Apply(rect_.Center()); }
    // Whether a screen-space (y-up) point lies inside the (possibly rotated) rectangle.
    bool ContainsWorldPoint(Vec2 p) const;

    // Everything authored above that layout reads, for telling whether a node must be laid out again.
    struct Inputs {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition, localScale;
        float rotation;
        bool operator==(const Inputs&) const = default;
    };
    Inputs LayoutInputs() const {
        return {anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition, localScale, rotation};
    }

    // Layout's own: sets the computed values.
    void SetComputed(const Rect& rect, const Affine2& world) {
        rect_ = rect;
        world_ = world;
    }

  private:
    Rect rect_{};
    Affine2 world_{};
};

inline Rect RectTransform::WorldRect() const {
    Vec2 p[4] = {world_.Apply(rect_.Min()), world_.Apply({rect_.x + rect_.width, rect_.y}),
                 world_.Apply({rect_.x, rect_.y + rect_.height}), world_.Apply(rect_.Max())};
    Vec2 mn = p[0], mx = p[0];
    for (auto& q : p) {
        mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
        mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
    }
    return Rect::FromMinMax(mn, mx);
}

inline bool RectTransform::ContainsWorldPoint(Vec2 p) const {
    bool ok = false;
    Affine2 inv = world_.Inverse(&ok);
    if (!ok) return false;
    return rect_.Contains(inv.Apply(p));
}

}  // namespace kestro::engine
