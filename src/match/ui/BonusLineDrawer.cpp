#include "match/ui/BonusLineDrawer.h"

#include <cmath>
#include <exception>

#include "engine/scene/Scene.h"
#include "foundation/FailSoft.h"

namespace kestro {

void BonusLineDrawer::Awake() {
    _rectTransform = &GetNode();
    if (_parentSafeAreaBehaviour)
        safeAreaSub_ = _parentSafeAreaBehaviour->OnSafeAreaAndOffsetsApplied.Add(
            [this] { OnSafeAreaBehaviourChanged(); });
    DrawLine();
}

void BonusLineDrawer::OnDestroy() {
    safeAreaSub_.Reset();
    if (engine::Scene* scene = GetScene()) scene->Loop().Cancel(pending_);
}

void BonusLineDrawer::DrawLine() {
    if (!_startPoint || !_endPoint) return;
    engine::Scene* scene = GetScene();
    if (KESTRO_FAIL_SOFT(!scene, *this)) return;
    scene->Loop().Cancel(pending_);
    // A millisecond of game time lands in a later frame, after that frame's layout.
    pending_ = scene->Loop().CallAfter(
        0.001,
        [this] {
            try {
                Draw();
            } catch (const std::exception& e) {
                if (engine::Scene* s = GetScene()) s->ReportException("DrawLine", *this, &e);
            }
        },
        &Life());
}

void BonusLineDrawer::Draw() {
    if (!_startPoint || !_endPoint || !_rectTransform) return;
    // A board shown in this very frame has not been laid out yet.
    if (engine::Scene* scene = GetScene()) scene->UpdateLayout();
    const engine::Vec2 from = _startPoint->rect.World().Apply({0, 0});
    const engine::Vec2 to = _endPoint->rect.World().Apply({0, 0});
    if (from == to) return;
    engine::Node* parent = _rectTransform->Parent();
    if (KESTRO_FAIL_SOFT(!parent, *this)) return;
    bool invertible = false;
    const engine::Affine2 toParent = parent->rect.World().Inverse(&invertible);
    // A parent scaled to nothing (mid-animation) has no inside to place the line in: it waits.
    if (invertible) Place(*parent, toParent.Apply(from), toParent.Apply(to));
}

void BonusLineDrawer::Place(const engine::Node& parent, engine::Vec2 a, engine::Vec2 b) {
    auto& rect = _rectTransform->rect;
    // The anchored position counts from the anchor point in the parent's rectangle (equal anchors).
    const engine::Rect& area = parent.rect.LocalRect();
    const engine::Vec2 anchor{area.x + area.width * rect.anchorMin.x,
                              area.y + area.height * rect.anchorMin.y};
    rect.pivot = {0.5f, 0};
    rect.anchoredPosition = a - anchor;
    const engine::Vec2 d = b - a;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y);
    // Up is (0, 1) turned counter-clockwise by the rotation; a vanishing distance leaves it upright.
    rect.rotation = distance < 1e-5f ? 0.0f : std::atan2(-d.x, d.y) * 180.0f / 3.14159265f;
    rect.sizeDelta.y = distance;
}

}  // namespace kestro
