/*
 * Turns raw pointer, wheel and key input into handler calls on nodes of the scene. A press brings
 * layout up to date, raycasts, and stores the nodes that take the press and the drag in a
 * per-pointer state; later moves and the release go to those stored nodes, not to whatever lies
 * under the pointer by then. Normal releases and cancellations all end in Release, which sends the
 * closing events and clears the state. Typed text and keys bypass the raycast and go to the
 * selected node.
 */
#include "engine/scene/EventSystem.h"

#include <algorithm>

#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Scene.h"

namespace kestro::engine {

// Flips y about the screen height: on a 1920 pixel high screen, y 480 from the top becomes 1440
// from the bottom.
Vec2 PointerEventData::WorldPosition(const Scene& scene) const {
    return {position.x, scene.ScreenSize().y - position.y};
}

namespace {
// Disabled or inactive components do not count, so a node whose handler is switched off is passed
// over and the search in FindUp goes on to its parent.
template <class I>
bool Has(const Node& n) {
    for (auto& c : n.Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    return false;
}

template <class I>
Node* FindUp(Node* n) {
    for (; n; n = n->Parent())
        if (Has<I>(*n)) return n;
    return nullptr;
}

// Calls fn on each active component of n that implements I; a null or destroyed node is silently
// ignored, so callers need not check first.
template <class I, class F>
void Send(Scene& scene, Node* n, F&& fn) {
    if (!n || n->IsDestroyed()) return;
    // Snapshot: a handler may add components to the node.
    std::vector<Component*> comps;
    for (auto& c : n->Components()) comps.push_back(c.get());
    for (Component* c : comps) {
        // Tested just before the call rather than in the snapshot, because an earlier handler may
        // have disabled this component.
        if (!c->IsActiveAndEnabled()) continue;
        auto* h = dynamic_cast<I*>(c);
        if (!h) continue;
        // Caught per component, so one throwing handler is reported and the remaining ones still
        // get the event.
        try {
            fn(*h);
        } catch (const std::exception& e) {
            scene.ReportException("pointer handler", *c, &e);
        } catch (...) {
            scene.ReportException("pointer handler", *c, nullptr);
        }
    }
}

bool OnPlatformOverlay(const Node* n) {
    for (; n; n = n->Parent())
        if (auto* canvas = n->GetComponent<Canvas>(); canvas && canvas->platformOverlay) return true;
    return false;
}

// A pointer-down handler anywhere above the hit wins over a click handler, even a closer one;
// click handlers are looked for only when there is no pointer-down handler up the whole chain.
Node* PressTarget(Node* hit) {
    if (Node* n = FindUp<IPointerDownHandler>(hit)) return n;
    return FindUp<IPointerClickHandler>(hit);
}
}  // namespace

EventSystem::PointerState* EventSystem::Find(int id) {
    for (auto& p : pointers_)
        if (p.data.pointerId == id) return &p;
    return nullptr;
}
const EventSystem::PointerState* EventSystem::Find(int id) const {
    for (auto& p : pointers_)
        if (p.data.pointerId == id) return &p;
    return nullptr;
}

// Walks the draw list backwards, since what is drawn last lies on top. The point is flipped to y
// up first, the space the clip and node rectangles are tested in.
std::vector<RaycastHit> EventSystem::RaycastAll(Vec2 screenPos) const {
    std::vector<RaycastHit> hits;
    std::vector<DrawItem> items;
    scene_.CollectDrawList(items);
    Vec2 p{screenPos.x, scene_.ScreenSize().y - screenPos.y};
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const DrawItem& d = *it;
        if (!d.graphic->raycastTarget || !d.raycastable || !d.blocksRaycasts) continue;
        if (d.clipped && !d.clip.Contains(p)) continue;
        if (!d.node->rect.ContainsWorldPoint(p)) continue;
        // Non-interactable graphics are still added, with the flag passed along; dropping them
        // here would let the press reach what lies behind.
        hits.push_back({d.node, d.graphic, d.interactable});
    }
    return hits;
}

RaycastHit EventSystem::Raycast(Vec2 screenPos) const {
    auto hits = RaycastAll(screenPos);
    return hits.empty() ? RaycastHit{} : hits.front();
}

Node* EventSystem::Selected() const {
    return selected_.Get();
}

void EventSystem::SetSelected(Node* node) {
    Node* old = selected_.Get();
    // Selecting the same node again must not send OnDeselect.
    if (old == node) return;
    // Stored before the old node is told, so a handler that asks Selected() in OnDeselect already
    // sees the new one.
    selected_ = NodeRef(node);
    if (old) Send<ITextInputHandler>(scene_, old, [](ITextInputHandler& h) { h.OnDeselect(); });
}

bool EventSystem::IsPointerDown(int id) const {
    auto* p = Find(id);
    return p && p->down;
}

const PointerEventData* EventSystem::Pointer(int id) const {
    auto* p = Find(id);
    return p ? &p->data : nullptr;
}

void EventSystem::PointerDown(Vec2 pos, int id) {
    scene_.UpdateLayout();
    RaycastHit hit = Raycast(pos);
    const bool onOverlay = OnPlatformOverlay(hit.node);
    // With input off, a press on empty space is dropped too, as a null hit is never on an overlay.
    // Nothing has been stored yet, so an earlier press stays as it was until its next move or
    // release.
    if (!inputEnabled && !onOverlay) return;
    PointerState* p = Find(id);
    if (!p) {
        pointers_.emplace_back();
        p = &pointers_.back();
    }
    // A second press without a release in between cancels the first, so its handlers still get
    // their pointer-up and end-drag. This must precede the reset of data, which those handlers
    // receive.
    if (p->down) Release(*p, true);
    p->data = PointerEventData{};
    p->data.pointerId = id;
    p->data.position = p->data.pressPosition = pos;
    p->data.eligibleForClick = true;
    p->data.rawHit = hit.node;
    p->down = true;
    p->onOverlay = onOverlay;
    p->hit = NodeRef(hit.node);
    Node* press = PressTarget(hit.node);
    Node* drag = FindUp<IDragHandler>(hit.node);
    p->press = NodeRef(press);
    p->drag = NodeRef(drag);
    p->data.pointerPress = press;
    p->data.pointerDrag = drag;
    // Tapping anything else ends text editing.
    if (Selected() && Selected() != press) SetSelected(nullptr);
    Send<IPointerDownHandler>(scene_, press, [&](IPointerDownHandler& h) { h.OnPointerDown(p->data); });
}

void EventSystem::PointerMove(Vec2 pos, int id) {
    PointerState* p = Find(id);
    if (!p || !p->down) return;
    // Turning input off sends nothing by itself; the cancellation happens here, at the next move,
    // or in PointerUp.
    if (Switched(*p)) {
        Release(*p, true);
        return;
    }
    p->data.delta = pos - p->data.position;
    p->data.position = pos;
    Node* drag = p->drag.Get();
    // Measured from the press position, not from the last move, so many small steps add up: with a
    // threshold of 10, three moves of 4 pixels in one direction start the drag on the third.
    if (!p->data.dragging && drag && (pos - p->data.pressPosition).Length() >= dragThreshold) {
        p->data.dragging = true;
        Send<IBeginDragHandler>(scene_, drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p->data); });
        Node* press = p->press.Get();
        // A press node that is not the drag node gets its pointer-up now and is forgotten, so
        // Release does not send it a second one. If one node takes both, its pointer-up waits for
        // the release.
        if (press && press != drag) {
            Send<IPointerUpHandler>(scene_, press, [&](IPointerUpHandler& h) { h.OnPointerUp(p->data); });
            p->press = NodeRef();
            p->data.pointerPress = nullptr;
        }
        p->data.eligibleForClick = false;
    }
    if (p->data.dragging && p->drag.Get())
        Send<IDragHandler>(scene_, p->drag.Get(), [&](IDragHandler& h) { h.OnDrag(p->data); });
}

void EventSystem::PointerUp(Vec2 pos, int id) {
    PointerState* p = Find(id);
    if (!p || !p->down) return;
    if (Switched(*p)) {
        Release(*p, true);
        return;
    }
    p->data.delta = pos - p->data.position;
    p->data.position = pos;
    Release(*p, false);
}

void EventSystem::CancelPointer(int id) {
    if (PointerState* p = Find(id); p && p->down) Release(*p, true);
}

// Order matters to handlers: pointer-up, then click, then end-drag. A cancelled release skips only
// the click.
void EventSystem::Release(PointerState& p, bool cancelled) {
    p.down = false;
    Node* press = p.press.Get();
    if (press) Send<IPointerUpHandler>(scene_, press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    if (!cancelled && press && p.data.eligibleForClick) {
        // The pointer-up handler may have moved or hidden nodes, so layout is refreshed before the
        // raycast that decides the click.
        scene_.UpdateLayout();
        Node* upHit = Raycast(p.data.position).node;
        // The first test lets a button be clicked when the release lands on a child with its own
        // pointer-down handler; the second repeats the choice made at press time.
        if (FindUp<IPointerClickHandler>(upHit) == press || (upHit && PressTarget(upHit) == press))
            Send<IPointerClickHandler>(scene_, press,
                                       [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
    }
    if (p.data.dragging && p.drag.Get())
        Send<IEndDragHandler>(scene_, p.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
    p.data.dragging = false;
    p.press = NodeRef();
    p.drag = NodeRef();
    p.data.pointerPress = p.data.pointerDrag = nullptr;
}

// Uses a temporary event and leaves the pointer states alone, so scrolling does not disturb a
// press or drag in progress.
void EventSystem::Scroll(Vec2 pos, Vec2 wheel) {
    if (!inputEnabled) return;
    scene_.UpdateLayout();
    Node* target = FindUp<IScrollHandler>(Raycast(pos).node);
    if (!target) return;
    PointerEventData e;
    e.position = pos;
    e.scrollDelta = wheel;
    Send<IScrollHandler>(scene_, target, [&](IScrollHandler& h) { h.OnScroll(e); });
}

void EventSystem::TextInput(const std::string& utf8) {
    if (!inputEnabled) return;
    Send<ITextInputHandler>(scene_, Selected(), [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::KeyDown(Key key) {
    if (!inputEnabled) return;
    Send<ITextInputHandler>(scene_, Selected(), [&](ITextInputHandler& h) { h.OnKeyDown(key); });
}

}  // namespace kestro::engine
