/*
 * Scrolls by shifting the content node's anchoredPosition. The drag and wheel handlers and the
 * inertia in LateUpdate go through MoveContent, which drops disabled axes, lets Clamp pull the
 * content back to the viewport's edges and raises onValueChanged if a net move remains.
 * SetNormalizedPosition bypasses that route and places the content directly. Measuring uses world
 * rectangles while moves are stored in canvas units, so CanvasScale converts between the two.
 * Layout has to run between a change of anchoredPosition and the next measurement, hence the
 * Refresh calls.
 */
#include "engine/scene/ScrollRect.h"

#include <cmath>

#include "engine/scene/Scene.h"

namespace kestro::engine {

float ScrollRect::CanvasScale() const {
    const Node* p = content && content->Parent() ? content->Parent() : &GetNode();
    const Affine2& w = p->rect.World();
    // Length of the parent's transformed x axis: at a scale of 2, a world distance of 100 is 50
    // units of anchoredPosition. A collapsed parent yields 1, because callers divide by the
    // result.
    float s = std::sqrt(w.a * w.a + w.b * w.b);
    return s > 1e-6f ? s : 1;
}

namespace {
void Refresh(const Component& c) {
    if (Scene* s = c.GetScene()) s->UpdateLayout();
}
}  // namespace

// Hidden length per axis (content minus viewport, never below 0) in canvas units.
Vec2 ScrollRect::ScrollRange() const {
    if (!content) return {};
    Rect vb = Viewport().rect.WorldRect(), cb = content->rect.WorldRect();
    float s = CanvasScale();
    return {std::max(0.0f, (cb.width - vb.width) / s), std::max(0.0f, (cb.height - vb.height) / s)};
}

Vec2 ScrollRect::NormalizedPosition() const {
    if (!content) return {};
    Rect vb = Viewport().rect.WorldRect(), cb = content->rect.WorldRect();
    auto axis = [](float vmin, float cmin, float csize, float vsize) {
        float hidden = csize - vsize;
        // With practically nothing hidden the division below would blow up, so the axis reports
        // one of its two ends instead.
        if (hidden <= 0.001f) return vmin > cmin + 0.001f ? 1.0f : 0.0f;
        // View from 0 to 100 and content from -50 to 250: hidden is 200, the result 50 / 200 =
        // 0.25.
        return (vmin - cmin) / hidden;
    };
    return {axis(vb.x, cb.x, cb.width, vb.width), axis(vb.y, cb.y, cb.height, vb.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    if (!content) return;
    Refresh(*this);
    Rect vb = Viewport().rect.WorldRect(), cb = content->rect.WorldRect();
    float s = CanvasScale();
    Vec2 delta{0, 0};
    // Inverse of NormalizedPosition: the content's lower edge belongs at the view's minus p times
    // the hidden length. An axis that fits the view keeps a delta of 0. The horizontal and
    // vertical flags are not consulted here.
    if (cb.width > vb.width) delta.x = (vb.x - Clamp01(p.x) * (cb.width - vb.width)) - cb.x;
    if (cb.height > vb.height) delta.y = (vb.y - Clamp01(p.y) * (cb.height - vb.height)) - cb.y;
    if (delta.x == 0 && delta.y == 0) return;
    content->rect.anchoredPosition += delta / s;
    Refresh(*this);
    onValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedPosition({NormalizedPosition().x, v});
}
void ScrollRect::SetHorizontalNormalizedPosition(float h) {
    SetNormalizedPosition({h, NormalizedPosition().y});
}

void ScrollRect::Clamp() {
    if (!content || movementType != MovementType::Clamped) return;
    // MoveContent has just changed anchoredPosition, so the rectangles must be brought up to date
    // before they are compared.
    Refresh(*this);
    Rect vb = Viewport().rect.WorldRect(), cb = content->rect.WorldRect();
    float s = CanvasScale();
    auto axis = [](float vmin, float vsize, float cmin, float csize) {
        // Content smaller than the view stays at the view's top / left.
        if (csize <= vsize) return 0.0f;
        // A gap at the low edge: view 0 to 100 and content 20 to 320 give -20. The next test
        // handles the far edge: content -250 to 50 gives +50.
        if (cmin > vmin) return vmin - cmin;
        if (cmin + csize < vmin + vsize) return (vmin + vsize) - (cmin + csize);
        return 0.0f;
    };
    Vec2 d{horizontal ? axis(vb.x, vb.width, cb.x, cb.width) : 0, 0};
    if (vertical) {
        if (cb.height <= vb.height)
            d.y = (vb.y + vb.height) - (cb.y + cb.height);  // pin the top
        else
            d.y = axis(vb.y, vb.height, cb.y, cb.height);
    }
    if (d.x != 0 || d.y != 0) {
        content->rect.anchoredPosition += d / s;
        // Running into an edge ends the inertia on that axis and leaves the other one gliding.
        if (d.x != 0) velocity.x = 0;
        if (d.y != 0) velocity.y = 0;
        Refresh(*this);
    }
}

void ScrollRect::MoveContent(Vec2 delta) {
    if (!content) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    if (delta.x == 0 && delta.y == 0) return;
    Vec2 before = content->rect.anchoredPosition;
    content->rect.anchoredPosition += delta;
    Clamp();
    // Clamp may have undone the whole move, as when pulling further at an edge; listeners then
    // hear nothing.
    if (content->rect.anchoredPosition != before) {
        Refresh(*this);
        onValueChanged.Raise(NormalizedPosition());
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled()) return;
    dragging_ = true;
    velocity = {};
    // From the press point: the content follows the finger, threshold distance included.
    lastPos_ = e.pressPosition;
    // Baseline from which LateUpdate measures the drag speed.
    if (content) prevContentPos_ = content->rect.anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !IsActiveAndEnabled()) return;
    Vec2 d = e.position - lastPos_;
    lastPos_ = e.position;
    MoveContent(Vec2{d.x, -d.y} / CanvasScale());  // screen y grows downward
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity stays as it is, and LateUpdate carries it on as inertia.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled()) return;
    Vec2 d = e.scrollDelta * scrollSensitivity;
    // The wheel moves the view: rolling up shows what is above, so the content goes down.
    if (vertical && !horizontal)
        MoveContent({0, -d.y});
    else
        MoveContent({-d.x, -d.y});
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    Scene* s = GetScene();
    float dt = s ? float(s->Loop().UnscaledDeltaTime()) : 0;
    // Also guards the division by dt below.
    if (dt <= 0) return;
    Vec2 pos = content->rect.anchoredPosition;
    if (dragging_) {
        Vec2 v = (pos - prevContentPos_) / dt;
        // Blends towards the latest speed so one jerky frame does not decide the throw: weight 0.2
        // for a 0.02 s frame, 1 from 0.1 s up.
        velocity = Lerp(velocity, v, std::min(1.0f, dt * 10));
    } else if (inertia && (velocity.x != 0 || velocity.y != 0)) {
        // The exponent makes the decay independent of the frame rate: with 0.135, a speed of 1000
        // is 135 after one second, however many frames that took.
        velocity = velocity * std::pow(decelerationRate, dt);
        if (std::fabs(velocity.x) < 1) velocity.x = 0;
        if (std::fabs(velocity.y) < 1) velocity.y = 0;
        MoveContent(velocity * dt);
    } else if (!inertia) {
        velocity = {};
    }
    prevContentPos_ = content->rect.anchoredPosition;
}

void ScrollRect::RemapReferences(const NodeMap& map) {
    content = map.Map(content);
    viewport = map.Map(viewport);
}

}  // namespace kestro::engine
