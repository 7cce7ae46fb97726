#pragma once
// The highlight overlay: a dimming fader over the whole UI that lifts chosen objects above it (each gets
// its own sorting canvas, one order above the last), may cut lit holes into it, and reports one click on
// it. Raised through `_onHighlightObject`, lowered through `_onDeactivateHighlight`.
//
// The holes are drawn by the game: HighlightSoftMask repaints the fader's picture with the holes left
// clear, so the window and the headless pictures show the same cut-outs.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Tween.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "foundation/Events.h"
#include "foundation/HighlightData.h"
#include "foundation/Pools.h"
#include "foundation/Reference.h"
#include "foundation/Subscription.h"

namespace kestro {

// One hole object: its picture and where it is (world units; the soft mask reads these).
struct HighlighterMask {
    engine::Node* rectTransform = nullptr;
    engine::Image* image = nullptr;
    bool circle = false;
    engine::Vec2 worldPosition;
    engine::Vec2 worldSize;
};

// Turns the hole objects under the masks' parent into cut-outs of the fader's picture.
class HighlightSoftMask : public engine::Component {
  public:
    // Picture pixels per world unit; a quarter resolution keeps the repaint cheap.
    float pixelsPerUnit = 0.25f;
    engine::Image* fader = nullptr;
    std::vector<const HighlighterMask*> holes;

    // Repaints at the next late update.
    void MarkDirty() { dirty_ = true; }
    void OnEnable() override { dirty_ = true; }
    void OnDisable() override;
    void LateUpdate() override;
    // The fader's picture alpha at a world point: 0 inside a hole (test aid).
    float AlphaAt(engine::Vec2 world) const;

  private:
    void Repaint();
    bool dirty_ = true;
    engine::Rect paintedRect_;
};

// What lifting one object changed, so that clearing puts it back exactly.
struct ObjectHighlightedData {
    bool canvasAdded = false;
    bool graphicRaycastAdded = false;
    int oldSorting = 0;
    int oldSortingLayerID = 0;
    bool oldOverrideSorting = false;
    engine::Canvas* objectToHighlightCanvas = nullptr;
    engine::GraphicRaycaster* objectToHighlightGraphicRaycaster = nullptr;
};

class UI_Highlighter : public engine::Component {
  public:
    static constexpr int DEFAULT_SORTING_ORDER = 1;

    Required<HighlightObjectEvent> _onHighlightObject{"_onHighlightObject"};
    Required<SimpleEvent> _onDeactivateHighlight{"_onDeactivateHighlight"};
    GenericPool<HighlighterMask*> _highlighterMasksPool;
    Required<engine::Canvas> _canvas{"_canvas"};
    Required<engine::Image> _mainFader{"_mainFader"};
    Required<engine::Node> _masksParent{"_masksParent"};
    Required<HighlightSoftMask> _softMask{"_softMask"};
    float _faderOpacity = 0.75f;
    float _fadeDuration = 0.25f;
    std::shared_ptr<engine::Sprite> _circleSprite;
    std::function<void()> _onFaderClicked;
    std::vector<ObjectHighlightedData> _highlightedObjects;
    bool _softMaskActive = false;
    std::vector<HighlighterMask*> _masks;
    int _sortingOrder = DEFAULT_SORTING_ORDER;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

    void HighlightObject(const HighlightData& data);
    void DeactivateHighLight();
    // Bound to the fader's click.
    void OnFaderClicked();

  private:
    void Apply(const HighlightData& data);
    void Lift(engine::Node& object, bool addRaycaster);
    void Clear();
    void StopFaderTweens();
    void SetFaderAlpha(float alpha);
    engine::TweenManager* Tweens() const;

    engine::TweenPtr fade_;
    std::vector<std::unique_ptr<HighlighterMask>> ownedMasks_;
    Subscription highlightSub_, deactivateSub_, clickSub_;
};

}  // namespace kestro
