#pragma once
// The scene: one node tree hooked into the frame loop, with its tween manager, pointer routing and
// keyboard state. Backends draw it; game code builds screens under Root().
//
//   engine::Scene scene(loop, &engineLog);        // screen 540 x 960 pixels unless told otherwise
//   Node& canvas = scene.CreateCanvas("MainCanvas");   // Canvas + CanvasScaler (1080 x 1920) + raycaster
//   Node& button = canvas.AddChild("Play"); ...
//
// Per frame (FramePhase order): Input: keyboard flags reset, back flag cleared; Update: Start of new
// components, then Update; Tweens: the tween manager; LateUpdate: LateUpdate; Render: layout is
// computed, then nodes and components destroyed during the frame are removed (OnDisable, OnDestroy,
// memory freed), then layout again if anything was removed; backends draw after that.
// Destroy is therefore always deferred: a node destroyed from inside a click or an event raise stays
// valid until the frame ends, and NodeRef / node-linked tweens notice once it is gone.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Subscription.h"
#include "engine/Tween.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/Node.h"

namespace kestro::engine {

class EngineLog;
class AppLifecycle;
class Font;
class Graphic;
class Text;

// One thing to draw, in drawing order (see Scene::CollectDrawList).
struct DrawItem {
    Node* node = nullptr;
    Graphic* graphic = nullptr;
    float alpha = 1;             // product of the canvas groups above (the graphic's own colour apart)
    bool clipped = false;        // whether `clip` applies
    Rect clip;                   // screen space, y up: intersection of the enclosing masks
    bool blocksRaycasts = true;  // canvas groups above allow raycasts
    bool interactable = true;    // canvas groups above allow interaction
    bool raycastable = true;     // nearest canvas has an enabled GraphicRaycaster
    bool hidden = false;         // a mask's own graphic with showMaskGraphic off: hit, not drawn
};

class Scene {
  public:
    // `log` receives exceptions thrown by component hooks (may be null: then they go to stderr).
    explicit Scene(FrameLoop& loop, EngineLog* log = nullptr, Vec2 screenSize = {540, 960});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    FrameLoop& Loop() const { return loop_; }
    EngineLog* Log() const { return log_; }
    TweenManager& Tweens() { return tweens_; }
    EventSystem& Events() { return events_; }
    InputState& Input() { return input_; }
    // The back key goes here too: the scene sets `backPressedThisFrame` for one frame.
    void SetLifecycle(AppLifecycle* lifecycle) { lifecycle_ = lifecycle; }
    AppLifecycle* Lifecycle() const { return lifecycle_; }
    // Back pressed (Escape, the automation driver's "back"): from the next frame's input phase on, for
    // that one frame, BackPressedThisFrame() and the lifecycle's backPressedThisFrame are true.
    void PressBack() { backQueued_ = true; }
    bool BackPressedThisFrame() const { return backThisFrame_; }

    // The root is screen-sized and always active; put canvases under it.
    Node& Root() { return *root_; }
    const Node& Root() const { return *root_; }
    Vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 pixels);
    // Raised with the new size when SetScreenSize changes it (a resized window, a rotated device).
    ListenerList<Vec2> onScreenSizeChanged;
    // The device's safe area: the screen less the insets a notch, rounded corners or a gesture bar
    // take (pixels; x, y from the bottom-left corner). A desktop window has none: the whole window.
    // Insets are kept across screen-size changes and never make the area smaller than nothing.
    struct Insets {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool operator==(const Insets&) const = default;
    };
    void SetSafeAreaInsets(Insets insets) { insets_ = insets; }
    Insets SafeAreaInsets() const { return insets_; }
    Rect SafeArea() const;
    // Portrait while the screen is at least as tall as it is wide.
    enum class Orientation { Portrait, Landscape };
    Orientation ScreenOrientation() const {
        return screenSize_.y >= screenSize_.x ? Orientation::Portrait : Orientation::Landscape;
    }
    // A root canvas node: Canvas, CanvasScaler (reference 1080 x 1920, matching width) and a raycaster.
    Node& CreateCanvas(std::string name, int sortingOrder = 0, Node* parent = nullptr);

    // Text measuring and drawing use this font unless a text names its own (may be null: texts then
    // measure with an approximate fixed advance).
    Font* DefaultFont() const { return defaultFont_; }
    void SetDefaultFont(Font* font) { defaultFont_ = font; }
    // Other fonts a text may be given by name (the localization tables' replacements name them); the
    // default font is always found. Fonts are borrowed and must outlive the scene.
    void AddFont(Font& font) { fonts_.push_back(&font); }
    // The font whose Name() is `name`, or null.
    Font* FindFont(std::string_view name) const;

    // Copies `original` (its subtree, components that can Clone, references remapped) under `parent`
    // (the original's parent when null), at once; Awake/OnEnable run now when the copy is active.
    Node& Instantiate(const Node& original, Node* parent = nullptr);
    // Marks the node (and its subtree) for removal at the end of the frame.
    void Destroy(Node& node);
    void Destroy(Node* node) {
        if (node) Destroy(*node);
    }
    // Removes what was destroyed now (the scene does this itself at the end of every frame).
    void FlushDestroyed();

    // Computes the rectangles (layout groups, content fitters, anchors); idempotent. A node whose authored
    // rectangle, parent and parent's rectangle are as at the last layout keeps its computed values, so
    // this is cheap on a screen that does not change.
    void UpdateLayout();
    // Drawing order of every visible graphic; reused by backends, the raycast and the driver.
    void CollectDrawList(std::vector<DrawItem>& out) const;

    // Node by path from the root ("MainCanvas/Home/Play"); a leading '/' is ignored.
    Node* FindByPath(std::string_view path) const;

    // Called for every exception a component hook throws (after logging).
    void ReportException(const char* hook, const Component& c, const std::exception* e);

  private:
    friend class Node;
    friend class Component;
    void RunUpdate();
    void RunLateUpdate();
    void EndFrame();
    void OnComponentRunning(Component& c, bool running);
    template <class F>
    void Guard(const char* hook, Component& c, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            ReportException(hook, c, &e);
        } catch (...) {
            ReportException(hook, c, nullptr);
        }
    }
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);

    FrameLoop& loop_;
    EngineLog* log_;
    AppLifecycle* lifecycle_ = nullptr;
    TweenManager tweens_;
    EventSystem events_;
    InputState input_;
    Font* defaultFont_ = nullptr;
    std::vector<Font*> fonts_;
    Vec2 screenSize_;
    Insets insets_;
    std::unique_ptr<Node> root_;
    std::vector<NodeRef> destroyQueue_;
    std::vector<Component*> destroyComponents_;
    std::vector<Component*> running_;  // running components in activation order (updates)
    bool runningDirty_ = false;
    bool backThisFrame_ = false;
    bool backQueued_ = false;
    std::vector<TimerHandle> hooks_;
};

}  // namespace kestro::engine
