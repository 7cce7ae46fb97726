#pragma once
// The safe-area adapters that grow a size or a canvas resolution instead of moving anchors, and the
// two layout helpers beside them. Each takes its authored value when created, so a re-application
// always starts from it.
#include "engine/FrameLoop.h"
#include "engine/scene/Canvas.h"
#include "foundation/SafeAreaBehaviour.h"
#include "foundation/UIBehaviour_Component.h"

namespace kestro {

// Grows by the bottom inset: size = authored size + (0, safe area y).
class UI_BottomSafeAreaExpand : public SafeAreaAdapter {
  public:
    engine::Vec2 _startDeltaSize{0, 0};
    void Awake() override { _startDeltaSize = GetNode().rect.sizeDelta; }
    void Apply() override;
};

// Adds the top inset to a canvas scaler's reference resolution.
class UI_SafeAreaTopExpandCanvasScaler : public SafeAreaAdapter {
  public:
    Required<engine::CanvasScaler> _canvasScaler{"_canvasScaler"};
    engine::Vec2 _startReferenceResolution{0, 0};
    // Takes the scaler on its own node (the canvas) and its authored resolution.
    void Awake() override;
    void Apply() override;
};

// The match canvas: its reference resolution grows by the top inset, and on a screen taller than the
// reference by the extra height too (`expandValue`, read by the top expanders).
class GameplaySafeAreaCanvasScaler : public SafeAreaAdapter {
  public:
    float expandValue = 0;
    Required<engine::CanvasScaler> _canvasScaler{"_canvasScaler"};
    Required<engine::Canvas> _canvas{"_canvas"};
    engine::Vec2 _startReferenceResolution{0, 0};
    ListenerList<> OnGameplaySafeAreaChanged;
    // Takes the canvas and scaler on its own node and the authored resolution.
    void Awake() override;
    void Apply() override;

  protected:
    bool AppliesBeforeInitialized() const override { return true; }
};

// Grows by the top inset, in the parent's units (a gameplay canvas's extra height counted in).
class SafeAreaExpand : public SafeAreaAdapter {
  public:
    Optional<engine::Canvas> _canvas{"_canvas"};
    engine::Vec2 _startSizeDelta{0, 0};
    Optional<GameplaySafeAreaCanvasScaler> _gameplaySafeAreaCanvasScaler{"_gameplaySafeAreaCanvasScaler"};
    void Awake() override { _startSizeDelta = GetNode().rect.sizeDelta; }
    void Apply() override;
};

// SafeAreaExpand for a screen's child: it follows the safe area only while its screen is open, and
// applies a frame after each change, once the screen's layout has settled.
class UI_TopSafeAreaExpand : public UIBehaviour_Component {
  public:
    Required<SafeAreaSystem> safeAreaSystem{"safeAreaSystem"};
    Optional<engine::Canvas> _canvas{"_canvas"};
    engine::Vec2 _startSizeDelta{0, 0};
    Optional<GameplaySafeAreaCanvasScaler> _gameplaySafeAreaCanvasScaler{"_gameplaySafeAreaCanvasScaler"};
    void Awake() override { _startSizeDelta = GetNode().rect.sizeDelta; }
    void Activated() override;
    void Deactivated() override;
    void Apply();

  private:
    void ApplyNextFrame();
    Subscription safeAreaSub_;
    engine::TimerHandle pending_;
};

// Pins its top anchor under the safe area's top edge, with an extra offset for wide-screen phones.
class UI_TopSafeArea : public SafeAreaAdapter {
  public:
    static constexpr float TargetPortraitAspectRatio = 2.1666667f;
    static constexpr float TargetAspectEpsilon = 0.01f;
    float _iOSWideScreenoffset = 0;
    Optional<engine::Canvas> _canvas{"_canvas"};
    Optional<GameplaySafeAreaCanvasScaler> _gameplaySafeAreaCanvasScaler{"_gameplaySafeAreaCanvasScaler"};
    engine::Vec2 _originalAnchoredPosition{0, 0};
    void Awake() override { _originalAnchoredPosition = GetNode().rect.anchoredPosition; }
    void Apply() override;
};

// Scales an object by how much taller the screen is than the canvas's reference, on every enabling,
// within a cap when one is set.
class UIScaleExpand : public engine::Component {
  public:
    bool _useMaxScale = false;
    bool _maxParentHeight = false;
    float _maxScale = 1;
    float _scaleOffsetParent = 0;
    Optional<engine::CanvasScaler> _canvasScaler{"_canvasScaler"};
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }
};

// Keeps a target the same size as its own rectangle whenever that changes.
class UI_RectTransformSameSizeSetter : public engine::Component {
  public:
    Required<engine::Node> rectTransform{"rectTransform"};
    void LateUpdate() override;

  private:
    engine::Vec2 lastSize_{-1, -1};
};

}  // namespace kestro
