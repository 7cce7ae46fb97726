/*
 * Fits a node to the safe area by turning screen pixels into anchors, which are fractions of the
 * canvas. Enabling subscribes to safe-area changes and resetting the subscription ends that. Each
 * apply writes the anchors first and then the offsets, and the derived class raises its event
 * last.
 */
#include "foundation/SafeAreaBehaviour.h"

#include "engine/scene/Scene.h"

namespace kestro {

void SafeAreaAdapter::OnEnable() {
    safeAreaSub_ = safeAreaSystem->onSafeAreaChanged.Add([this] { Apply(); });
    if (safeAreaSystem->Initialized() || AppliesBeforeInitialized()) Apply();
}

void SafeAreaAdapter::OnDisable() {
    safeAreaSub_.Reset();
}

engine::Canvas* SafeAreaAdapter::NearestCanvas() const {
    return GetNode().GetComponentInParent<engine::Canvas>(true);
}

engine::Rect CanvasPixelRect(const engine::Scene* scene, const engine::Canvas* canvas) {
    engine::Rect r = canvas ? canvas->GetNode().rect.WorldRect() : engine::Rect{};
    if ((r.Empty() || (canvas && canvas->IsRootCanvas())) && scene)
        return {0, 0, scene->ScreenSize().x, scene->ScreenSize().y};
    return r;
}

void SafeAreaBehaviour::Apply() {
    engine::Canvas* canvas = _canvas ? _canvas.get() : NearestCanvas();
    engine::Rect pixels = CanvasPixelRect(canvas);
    // An empty canvas would divide by zero below, so the old anchors stay.
    if (pixels.Empty()) return;
    const engine::Rect& safe = safeAreaSystem->safeArea;
    auto& rect = Target().rect;
    // On a 2400-high canvas at y 0, a safe area from 120 to 2280 gives 0.05 and 0.95.
    rect.anchorMin = {(safe.x - pixels.x) / pixels.width, (safe.y - pixels.y) / pixels.height};
    rect.anchorMax = {(safe.x + safe.width - pixels.x) / pixels.width,
                      (safe.y + safe.height - pixels.y) / pixels.height};
    ApplyOffsets();
}

void SafeAreaBehaviour::ApplyOffsets() {
    Target().rect.SetOffsets(_leftBottomOffset, _rightTopOffset);
}

void SafeAreaBehaviourKestro::ApplyOffsets() {
    SafeAreaBehaviour::ApplyOffsets();
    OnSafeAreaAndOffsetsApplied.Raise();
}

}  // namespace kestro
