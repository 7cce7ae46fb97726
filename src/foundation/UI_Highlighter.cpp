/*
 * Runs the highlight overlay: it lifts objects above a fader, dims the rest and cuts holes into
 * the fader's picture. An event leads through HighlightObject() to Apply(), which records each
 * lift, starts the fade and passes pooled hole masks to the soft mask, which repaints in its late
 * update. Lowering fades out and lets the tween's kill handler call Clear(), which undoes the
 * lifts from their records and returns the masks. Since that handler also runs when the fade is
 * stopped early, killing fade_ can change the scene.
 */
#include "foundation/UI_Highlighter.h"

#include <algorithm>
#include <cmath>

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Selectable.h"
#include "foundation/FailSoft.h"

namespace kestro {

// ---------------------------------------------------------------------------------------------------
// The soft mask

void HighlightSoftMask::OnDisable() {
    if (fader) fader->sprite.reset();
    paintedRect_ = {};
}

void HighlightSoftMask::LateUpdate() {
    if (!fader) return;
    engine::Rect rect = fader->GetNode().rect.WorldRect();
    // Holes are painted relative to the fader's rectangle, so moving or resizing it also calls for
    // a repaint.
    if (dirty_ || !(rect == paintedRect_)) Repaint();
}

void HighlightSoftMask::Repaint() {
    dirty_ = false;
    paintedRect_ = fader->GetNode().rect.WorldRect();
    // At 0.25 pixels per unit a width of 1920 gives 480 pixels; the lower bound of 1 keeps an
    // empty rectangle from making an empty picture.
    const int w = std::max(1, int(std::lround(paintedRect_.width * pixelsPerUnit)));
    const int h = std::max(1, int(std::lround(paintedRect_.height * pixelsPerUnit)));
    auto image = std::make_shared<engine::ImageData>(engine::ImageData::Solid(w, h, 255, 255, 255, 255));
    for (const HighlighterMask* hole : holes) {
        if (!hole) continue;
        // Picture rows run down from the top; world y runs up.
        const float cx = (hole->worldPosition.x - paintedRect_.x) * pixelsPerUnit;
        // With the rectangle at y 0, height 400 and 0.25 pixels per unit, a hole at world y 300 is
        // centred on row 25.
        const float cy = (paintedRect_.y + paintedRect_.height - hole->worldPosition.y) * pixelsPerUnit;
        const float hx = hole->worldSize.x * pixelsPerUnit / 2, hy = hole->worldSize.y * pixelsPerUnit / 2;
        // Rounded outwards to take in partly covered pixels, then clamped to the picture, so a
        // hole beyond the fader gives an empty range and no write falls outside the image.
        const int x0 = std::max(0, int(std::floor(cx - hx))), x1 = std::min(w, int(std::ceil(cx + hx)));
        const int y0 = std::max(0, int(std::floor(cy - hy))), y1 = std::min(h, int(std::ceil(cy + hy)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Measured from the pixel's centre and scaled by the half size, so 1 is the rim
                // and an uneven size gives an ellipse. The small floor avoids dividing by zero for
                // a hole without extent.
                const float dx = (x + 0.5f - cx) / std::max(hx, 1e-3f), dy = (y + 0.5f - cy) / std::max(hy, 1e-3f);
                if (hole->circle && dx * dx + dy * dy > 1) continue;
                // Alpha is the fourth byte of a pixel: in a picture 480 wide, x 2 and y 1 give
                // (480 + 2) * 4 + 3 = 1931.
                image->rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] = 0;
            }
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "highlight_fader";
    sprite->rect = {0, 0, float(w), float(h)};
    sprite->image = std::move(image);
    fader->sprite = std::move(sprite);
}

// Uses the same flipped mapping as Repaint() and the rectangle of the last paint, so a change
// still waiting for the late update does not show. Without a picture the answer is 1, fully
// opaque.
float HighlightSoftMask::AlphaAt(engine::Vec2 world) const {
    if (!fader || !fader->sprite || !fader->sprite->image) return 1;
    const engine::ImageData& img = *fader->sprite->image;
    int x = int((world.x - paintedRect_.x) * pixelsPerUnit);
    int y = int((paintedRect_.y + paintedRect_.height - world.y) * pixelsPerUnit);
    return float(img.At(x, y) & 0xFF) / 255.f;
}

// ---------------------------------------------------------------------------------------------------
// The overlay

engine::TweenManager* UI_Highlighter::Tweens() const {
    auto* scene = GetScene();
    return scene ? &scene->Tweens() : nullptr;
}

void UI_Highlighter::Awake() {
    _highlighterMasksPool.SetAmount(1).SetExtendAmount(1).SetInstantiateElementFunc([this] {
        auto mask = std::make_unique<HighlighterMask>();
        engine::Node& node = _masksParent->AddChild("HighlightMask");
        auto& image = node.AddComponent<engine::Image>();
        image.raycastTarget = false;
        node.SetActive(false);
        mask->rectTransform = &node;
        mask->image = &image;
        // The component owns the masks while the pool handles raw pointers. These stay valid when
        // the vector grows, because the masks themselves do not move.
        ownedMasks_.push_back(std::move(mask));
        return ownedMasks_.back().get();
    });
    _highlighterMasksPool.Initialize();
    _softMask->fader = _mainFader;
    _softMask->SetEnabled(false);
    SetFaderAlpha(0);
    _mainFader->raycastTarget = false;
    auto* button = _mainFader->GetNode().GetComponent<engine::Button>();
    if (!button) button = &_mainFader->GetNode().AddComponent<engine::Button>();
    clickSub_ = button->onClick.Add([this] { OnFaderClicked(); });
}

void UI_Highlighter::OnEnable() {
    highlightSub_ = _onHighlightObject->Subscribe([this](const HighlightData& d) { HighlightObject(d); });
    deactivateSub_ = _onDeactivateHighlight->Subscribe([this] { DeactivateHighLight(); });
}

void UI_Highlighter::OnDisable() {
    highlightSub_.Reset();
    deactivateSub_.Reset();
}

void UI_Highlighter::OnDestroy() {
    // The lifted objects may be going too: nothing is put back at teardown.
    if (fade_) fade_->OnKill(nullptr);
    // With the kill handler emptied first, this stop no longer runs Clear().
    StopFaderTweens();
}

void UI_Highlighter::StopFaderTweens() {
    // If this is a fade-out, its kill handler runs Clear() here, before fade_ is dropped.
    if (fade_) fade_->Kill();
    fade_.reset();
}

void UI_Highlighter::SetFaderAlpha(float alpha) {
    _mainFader->color.a = alpha;
}

void UI_Highlighter::HighlightObject(const HighlightData& data) {
    if (!data.overrideOldHighlight) {
        Apply(data);
        return;
    }
    Clear();
    auto* scene = GetScene();
    if (KESTRO_FAIL_SOFT(!scene, *this)) return;
    // Canvases removed by Clear() last until the end of the frame, so the new lifts wait for the
    // next one. The data is captured by copy because this call returns before Apply() runs.
    scene->Loop().NextFrame([this, data] { Apply(data); }, &Life());
}

void UI_Highlighter::Apply(const HighlightData& data) {
    // A fade-out still running clears the old lifts before the new ones go on.
    if (fade_ && fade_->IsActive()) fade_->Kill();
    fade_.reset();
    // List order decides stacking: later objects get a higher sorting order.
    for (engine::Node* object : data.objectsToHighlight)
        if (object) Lift(*object, data.addGraphicRaycaster);

    _mainFader->raycastTarget = data.addGraphicRaycasterFader;
    const float target = data.opacity.value_or(_faderOpacity);
    engine::TweenManager* tweens = Tweens();
    if (data.instant || !tweens) {
        SetFaderAlpha(target);
    } else {
        fade_ = engine::TweenFade(*tweens, *_mainFader, target, _fadeDuration);
    }
    // Replaced even when the new data has no callback, so an earlier highlight's callback cannot
    // answer this one's click.
    _onFaderClicked = data.onFaderClicked;

    if (data.highlightMasks.empty()) {
        _softMask->SetEnabled(false);
        _softMaskActive = false;
        return;
    }
    _softMaskActive = true;
    for (const auto& hole : data.highlightMasks) {
        HighlighterMask* mask = _highlighterMasksPool.Get();
        mask->circle = hole->IsCircle();
        mask->image->sprite = mask->circle ? _circleSprite : nullptr;
        mask->worldPosition = hole->position;
        mask->worldSize = hole->Size();
        // Placed at its world position inside the masks' parent (anchored at its centre).
        engine::RectTransform& parent = _masksParent->rect;
        // The inverse transform gives a point in the parent's space, and the centre is then taken
        // off: (130, 40) with centre (100, 50) gives (30, -10).
        engine::Vec2 local = parent.World().Inverse().Apply(hole->position) - parent.LocalRect().Center();
        mask->rectTransform->rect.anchoredPosition = local;
        mask->rectTransform->rect.sizeDelta = mask->worldSize;
        mask->rectTransform->SetActive(true);
        // The same pointer goes into two lists: _masks for returning it to the pool, holes for
        // painting.
        _masks.push_back(mask);
        _softMask->holes.push_back(mask);
    }
    _softMask->SetEnabled(true);
    // Enabling marks the mask dirty through OnEnable(); this also covers a mask that was already
    // enabled.
    _softMask->MarkDirty();
}

void UI_Highlighter::Lift(engine::Node& object, bool addRaycaster) {
    ObjectHighlightedData record;
    engine::Canvas* canvas = object.GetComponent<engine::Canvas>();
    if (!canvas) {
        canvas = &object.AddComponent<engine::Canvas>();
        record.canvasAdded = true;
    }
    record.objectToHighlightCanvas = canvas;
    // The old values must be read before the lines below overwrite them, as Clear() restores from
    // this record.
    record.oldSorting = canvas->sortingOrder;
    record.oldSortingLayerID = canvas->sortingLayerID;
    record.oldOverrideSorting = canvas->overrideSorting;
    canvas->overrideSorting = true;
    // With the overlay at order 100 the first lifted object gets 101 and the next 102.
    canvas->sortingOrder = _canvas->sortingOrder + _sortingOrder;
    canvas->sortingLayerID = _canvas->sortingLayerID;
    ++_sortingOrder;
    if (addRaycaster && !object.GetComponent<engine::GraphicRaycaster>()) {
        // Recorded only when added here, so Clear() leaves an object's own raycaster in place.
        record.objectToHighlightGraphicRaycaster = &object.AddComponent<engine::GraphicRaycaster>();
        record.graphicRaycastAdded = true;
    }
    _highlightedObjects.push_back(record);
}

void UI_Highlighter::DeactivateHighLight() {
    StopFaderTweens();
    // Switched off at once, so the fader stops taking touches while it is still fading out.
    _mainFader->raycastTarget = false;
    engine::TweenManager* tweens = Tweens();
    if (!tweens) {
        SetFaderAlpha(0);
        Clear();
        return;
    }
    fade_ = engine::TweenFade(*tweens, *_mainFader, 0, _fadeDuration);
    // Ended or stopped, the lifts are undone.
    fade_->OnKill([this] { Clear(); });
}

// Harmless to repeat: the records are emptied and _softMaskActive lowered, so a second run finds
// nothing to undo.
void UI_Highlighter::Clear() {
    for (ObjectHighlightedData& record : _highlightedObjects) {
        if (record.graphicRaycastAdded && record.objectToHighlightGraphicRaycaster)
            record.objectToHighlightGraphicRaycaster->GetNode().DestroyComponent(
                *record.objectToHighlightGraphicRaycaster);
        engine::Canvas* canvas = record.objectToHighlightCanvas;
        if (!canvas) continue;
        if (record.canvasAdded) {
            // Gone at the end of the frame; it draws with its old place until then.
            canvas->overrideSorting = false;
            canvas->GetNode().DestroyComponent(*canvas);
        } else {
            canvas->sortingOrder = record.oldSorting;
            canvas->sortingLayerID = record.oldSortingLayerID;
            canvas->overrideSorting = record.oldOverrideSorting;
        }
    }
    _highlightedObjects.clear();
    _sortingOrder = DEFAULT_SORTING_ORDER;
    if (_softMaskActive) {
        _softMask->SetEnabled(false);
        _softMask->holes.clear();
        for (HighlighterMask* mask : _masks) {
            mask->rectTransform->SetActive(false);
            _highlighterMasksPool.Release(mask);
        }
        _masks.clear();
        _softMaskActive = false;
    }
}

void UI_Highlighter::OnFaderClicked() {
    // Moved out and emptied before the call, so it answers one click, and a callback that raises a
    // new highlight does not have its own handler wiped afterwards.
    auto callback = std::move(_onFaderClicked);
    _onFaderClicked = nullptr;
    if (callback) callback();
}

}  // namespace kestro
