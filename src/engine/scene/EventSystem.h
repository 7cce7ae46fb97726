#pragma once
// Pointer input on the node tree: the UI raycast and the press / click / drag / scroll routing.
//
// Backends (and tests, and the automation driver) feed it positions in screen pixels, y DOWN from the
// top-left corner (as mice and touch screens report them):
//   events.PointerDown({270, 480});  events.PointerUp({270, 480});       // a tap: click on release
//   events.PointerDown(a); events.PointerMove(b); ... events.PointerUp(b);  // a drag past the threshold
//
// The raycast picks the topmost graphic under the point whose `raycastTarget` is set, in drawing order
// (later siblings and higher canvas sorting orders on top), skipping inactive nodes, disabled canvases,
// graphics outside an enclosing mask, graphics under a canvas group with blocksRaycasts off, and
// graphics whose nearest canvas has no enabled GraphicRaycaster. A hit on a non-interactable control
// (its own flag, or a canvas group above with interactable off) is swallowed: nothing behind it gets it.
//
// Routing follows the usual UI rules: the press goes to the first node from the hit node upward with a
// pointer-down or click handler; once the pointer moves more than `dragThreshold` pixels, the first
// drag handler upward gets begin-drag / drag / end-drag, and the press is cancelled (no click) unless
// the same node handles both. A click fires on release over the node that took the press.
//
// `inputEnabled` is the global switch: while false, presses, drags, scrolls and typed text are dropped
// and a press in progress is cancelled without a click (the game turns it off while a process runs).
// Canvases marked `platformOverlay` stand for the platform's own views and still get presses.
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"

namespace kestro::engine {

class Node;
class Scene;
class Graphic;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // screen pixels, y down
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the previous event
    Vec2 scrollDelta;    // wheel: lines, y up positive
    bool dragging = false;
    bool eligibleForClick = false;
    Node* pointerPress = nullptr;  // node that took the press
    Node* pointerDrag = nullptr;   // node that takes the drag
    Node* rawHit = nullptr;        // graphic node the raycast found at press time
    bool used = false;
    // Position in screen pixels with y up (the space of RectTransform::World()).
    Vec2 WorldPosition(const Scene& scene) const;
};

// Handler interfaces: a component implements the ones it needs.
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData&) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData&) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData&) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData&) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData&) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData&) = 0;
};
// Receives typed text and keys while it is the selected (focused) node's component.
struct ITextInputHandler {
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnKeyDown(Key key) = 0;
    virtual void OnDeselect() {}
};

struct RaycastHit {
    Node* node = nullptr;
    Graphic* graphic = nullptr;
    // Whether the controls above the hit (canvas groups) allow interaction.
    bool interactable = true;
};

class EventSystem {
  public:
    explicit EventSystem(Scene& scene) : scene_(scene) {}

    bool inputEnabled = true;
    float dragThreshold = 10.0f;  // pixels

    void PointerDown(Vec2 screenPos, int pointerId = 0);
    void PointerMove(Vec2 screenPos, int pointerId = 0);
    void PointerUp(Vec2 screenPos, int pointerId = 0);
    // Cancels a press or drag in progress (end-drag is sent, no click).
    void CancelPointer(int pointerId = 0);
    void Scroll(Vec2 screenPos, Vec2 wheelDelta);
    // Typed text and keys go to the selected node's ITextInputHandler components.
    void TextInput(const std::string& utf8);
    void KeyDown(Key key);

    // The topmost hit under a screen point (y down); node null when nothing is hit.
    RaycastHit Raycast(Vec2 screenPos) const;
    // Every hit under the point, topmost first.
    std::vector<RaycastHit> RaycastAll(Vec2 screenPos) const;

    // Keyboard focus (an input field being edited).
    Node* Selected() const;
    void SetSelected(Node* node);

    bool IsPointerDown(int pointerId = 0) const;
    // The drag in progress, if any (for tests and debugging).
    const PointerEventData* Pointer(int pointerId = 0) const;

    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

  private:
    struct PointerState {
        PointerEventData data;
        NodeRef press, drag, hit;
        bool down = false;
        bool onOverlay = false;  // pressed on a platform overlay: not subject to the switch
    };
    PointerState* Find(int id);
    const PointerState* Find(int id) const;
    void Release(PointerState& p, bool cancelled);
    bool Switched(const PointerState& p) const { return !inputEnabled && !p.onOverlay; }

    Scene& scene_;
    std::vector<PointerState> pointers_;
    NodeRef selected_;
};

}  // namespace kestro::engine
