/*
 * Resizes nodes, anchors and canvas reference resolutions so that content allows for the safe
 * area's insets. The gameplay canvas scaler computes expandValue, and the top adapters given that
 * scaler add it to their canvas height, so they depend on its latest apply. Sizes are worked out
 * from stored start values, not from the current ones, so applying again does not pile up. The
 * last two components ignore the safe area: one scales by aspect ratio, the other copies a size.
 */
#include "foundation/SafeAreaExpanders.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "foundation/FailSoft.h"

namespace kestro {

namespace {

float SafeTop(const engine::Rect& safe) {
    return safe.y + safe.height;
}

// The canvas's pixel height, plus the gameplay canvas's extra height when it has one.
float ExpandedCanvasHeight(float canvasPixels, const GameplaySafeAreaCanvasScaler* scaler) {
    return canvasPixels + (scaler ? scaler->expandValue : 0.0f);
}

}  // namespace

void UI_BottomSafeAreaExpand::Apply() {
    // The safe area's y is the bottom inset: with y at 34, the start height grows by 34.
    GetNode().rect.sizeDelta = _startDeltaSize + engine::Vec2{0, safeAreaSystem->safeArea.y};
}

void UI_SafeAreaTopExpandCanvasScaler::Awake() {
    if (!_canvasScaler) _canvasScaler = GetNode().GetComponent<engine::CanvasScaler>();
    // Taken before Apply changes the resolution, since each apply adds its inset to this value.
    if (_canvasScaler) _startReferenceResolution = _canvasScaler->referenceResolution;
}

void UI_SafeAreaTopExpandCanvasScaler::Apply() {
    engine::Scene* scene = GetScene();
    if (KESTRO_FAIL_SOFT(!scene, *this)) return;
    float top = scene->ScreenSize().y - SafeTop(safeAreaSystem->safeArea);
    _canvasScaler->referenceResolution = _startReferenceResolution + engine::Vec2{0, top};
}

void GameplaySafeAreaCanvasScaler::Awake() {
    if (!_canvas) _canvas = GetNode().GetComponent<engine::Canvas>();
    if (!_canvasScaler) _canvasScaler = GetNode().GetComponent<engine::CanvasScaler>();
    if (_canvasScaler) _startReferenceResolution = _canvasScaler->referenceResolution;
}

void GameplaySafeAreaCanvasScaler::Apply() {
    engine::Scene* scene = GetScene();
    if (KESTRO_FAIL_SOFT(!scene, *this)) return;
    const engine::Vec2 screen = scene->ScreenSize();
    const engine::Rect pixels = CanvasPixelRect(_canvas.get());
    const float rx = _startReferenceResolution.x, ry = _startReferenceResolution.y;
    if (pixels.height <= 0 || rx <= 0 || ry <= 0) return;
    float ownHeight = GetNode().rect.Height();
    if (ownHeight <= 0) ownHeight = ry;  // before the first layout: the authored height
    // With the safe top at 2280 of 2400 pixels and an own height of 1920, the inset is 0.05 * 1920
    // = 96.
    float inset = (1 - SafeTop(safeAreaSystem->safeArea) / pixels.height) * ownHeight;
    // Only a screen taller than the reference adds (and sets again) the extra height.
    if (screen.y / screen.x > ry / rx) {
        // For a 1080x1920 reference on a 1080x2400 screen this is (2.222 - 1.778) * 1080, about
        // 480.
        expandValue = (screen.y / screen.x - ry / rx) * rx;
        inset += expandValue;
    }
    _canvasScaler->referenceResolution = {rx, ry + inset};
    // Raised after both expandValue and the resolution are set, so listeners read the new values.
    OnGameplaySafeAreaChanged.Raise();
}

// The start size grown by the top inset in the parent's units (Algorithms of the top expanders).
engine::Vec2 TopExpandedSize(engine::Node& node, engine::Vec2 start, const engine::Rect& safe,
                             float canvasPixels, const GameplaySafeAreaCanvasScaler* scaler) {
    float c = ExpandedCanvasHeight(canvasPixels, scaler);
    engine::Node* parent = node.Parent();
    // Returning the current size makes the caller's assignment change nothing.
    if (c <= 0 || !parent) return node.rect.sizeDelta;
    // A safe top of 2280, c of 2400 and a parent 1000 high add 50 to the start height.
    return start + engine::Vec2{0, (1 - SafeTop(safe) / c) * parent->rect.Height()};
}

void SafeAreaExpand::Apply() {
    engine::Canvas* canvas = _canvas ? _canvas.get() : NearestCanvas();
    GetNode().rect.sizeDelta =
        TopExpandedSize(GetNode(), _startSizeDelta, safeAreaSystem->safeArea, CanvasPixelRect(canvas).height,
                        _gameplaySafeAreaCanvasScaler.get());
}

void UI_TopSafeAreaExpand::Activated() {
    UIBehaviour_Component::Activated();
    safeAreaSub_ = safeAreaSystem->onSafeAreaChanged.Add([this] { ApplyNextFrame(); });
    ApplyNextFrame();
}

void UI_TopSafeAreaExpand::Deactivated() {
    UIBehaviour_Component::Deactivated();
    safeAreaSub_.Reset();
    // Without this, an apply already queued could still run after deactivation.
    if (engine::Scene* scene = GetScene()) scene->Loop().Cancel(pending_);
}

void UI_TopSafeAreaExpand::ApplyNextFrame() {
    engine::Scene* scene = GetScene();
    if (KESTRO_FAIL_SOFT(!scene, *this)) return;
    // Dropping the earlier request leaves one apply however many changes arrive within a frame.
    scene->Loop().Cancel(pending_);
    pending_ = scene->Loop().NextFrame([this] { Apply(); }, &Life());
}

void UI_TopSafeAreaExpand::Apply() {
    engine::Canvas* canvas = _canvas ? _canvas.get() : GetNode().GetComponentInParent<engine::Canvas>(true);
    const float pixels = CanvasPixelRect(GetScene(), canvas).height;
    GetNode().rect.sizeDelta = TopExpandedSize(GetNode(), _startSizeDelta, safeAreaSystem->safeArea, pixels,
                                               _gameplaySafeAreaCanvasScaler.get());
}

void UI_TopSafeArea::Apply() {
    engine::Canvas* canvas = _canvas ? _canvas.get() : NearestCanvas();
    engine::Rect pixels = CanvasPixelRect(canvas);
    float c = ExpandedCanvasHeight(pixels.height, _gameplaySafeAreaCanvasScaler.get());
    if (c <= 0 || pixels.width <= 0) return;
    const engine::Rect& safe = safeAreaSystem->safeArea;
    auto& rect = GetNode().rect;
    // Restored first because the offset is added to it below; otherwise each apply would move the
    // node further.
    rect.anchoredPosition = _originalAnchoredPosition;
    rect.anchorMax = {(safe.x + safe.width) / pixels.width, SafeTop(safe) / c};
    float offset = _iOSWideScreenoffset;
    // With a gameplay scaler the offset is divided by the canvas scale: 30 at a factor of 1.5
    // becomes 20.
    if (_gameplaySafeAreaCanvasScaler && canvas && canvas->ScaleFactor() > 0) offset /= canvas->ScaleFactor();
    rect.anchoredPosition.y += offset;
}

void UIScaleExpand::OnEnable() {
    engine::Scene* scene = GetScene();
    if (!_canvasScaler) {
        // Climbs to the topmost ancestor below the scene's root, then searches that whole branch
        // for a scaler, inactive nodes presumably included by the flag.
        const engine::Node* root = &GetNode();
        while (root->Parent() && root->Parent() != (scene ? &scene->Root() : nullptr)) root = root->Parent();
        _canvasScaler = root->GetComponentInChildren<engine::CanvasScaler>(true);
    }
    if (!scene || !_canvasScaler) return;
    const engine::Vec2 ref = _canvasScaler->referenceResolution, screen = scene->ScreenSize();
    if (ref.x <= 0 || screen.x <= 0 || screen.y <= 0) return;
    // Below 1 on a screen taller than the reference: 1080x1920 against 1080x2400 gives 1.778 /
    // 2.222 = 0.8.
    const float f = (ref.y / ref.x) / (screen.y / screen.x);
    auto& scale = GetNode().rect.localScale;
    scale = scale * f;
    if (!_useMaxScale) return;
    // The parent can only lower the limit: heights of 1000 and 800 with an offset of 0.1 allow
    // 1.35. The floor of 0 stops a negative offset from putting the clamp's upper bound below its
    // lower one.
    if (_maxParentHeight) {
        const engine::Node* parent = GetNode().Parent();
        float own = GetNode().rect.Height();
        if (parent && own > 0)
            _maxScale = std::min(_maxScale, std::max(0.0f, parent->rect.Height() / own + _scaleOffsetParent));
    }
    scale = {std::clamp(scale.x, 0.0f, _maxScale), std::clamp(scale.y, 0.0f, _maxScale)};
}

void UI_RectTransformSameSizeSetter::LateUpdate() {
    engine::Vec2 size{GetNode().rect.Width(), GetNode().rect.Height()};
    // The target is written only when this node's size changes, so a size set on it elsewhere
    // lasts until then.
    if (size == lastSize_) return;
    lastSize_ = size;
    rectTransform->rect.sizeDelta = size;
}

}  // namespace kestro
