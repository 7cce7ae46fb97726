/*
 * Drives a node tree through each frame with four frame-loop callbacks: input flags are reset,
 * Start and Update run, LateUpdate runs, then destroyed objects are removed and layout is
 * computed. Activated components that want updates join one running list and are swept out of it
 * lazily, while destruction is queued until FlushDestroyed. Layout goes from parent to child and
 * stores rectangles in the nodes. CollectDrawList reads those stored rectangles for its clipping,
 * so UpdateLayout has to come first after anything moves.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "engine/AppLifecycle.h"
#include "engine/EngineLog.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/LayoutGroup.h"
#include "engine/scene/Mask.h"

namespace kestro::engine {

Scene::Scene(FrameLoop& loop, EngineLog* log, Vec2 screenSize)
    : loop_(loop), log_(log), tweens_(&loop), events_(*this), screenSize_(screenSize) {
    // The root has no parent to take its state from, so its scene and active flag are set by hand.
    root_ = std::make_unique<Node>("");
    root_->scene_ = this;
    root_->activeInHierarchy_ = true;
    hooks_.push_back(loop_.EveryFrame(
        [this] {
            input_.BeginFrame();
            // Two flags, so that a press made halfway through a frame is not seen by only some of
            // that frame's callbacks. Several presses before the next Input phase count as one.
            backThisFrame_ = backQueued_;
            backQueued_ = false;
            if (lifecycle_) lifecycle_->backPressedThisFrame = backThisFrame_;
        },
        nullptr, FramePhase::Input));
    hooks_.push_back(loop_.EveryFrame([this] { RunUpdate(); }, nullptr, FramePhase::Update));
    hooks_.push_back(loop_.EveryFrame([this] { RunLateUpdate(); }, nullptr, FramePhase::LateUpdate));
    hooks_.push_back(loop_.EveryFrame([this] { EndFrame(); }, nullptr, FramePhase::Render));
}

Scene::~Scene() {
    // The callbacks capture `this`, so they are cancelled before anything is torn down.
    for (auto h : hooks_) loop_.Cancel(h);
    // Components get their OnDisable / OnDestroy, as when a scene is unloaded.
    for (auto& c : root_->children_) Destroy(*c);
    // Runs while all members still exist, because OnDisable and OnDestroy hooks may call back into
    // the scene.
    FlushDestroyed();
    running_.clear();
}

// Clamping comes before the comparison: a window reporting 0 x 0 is stored as 1 x 1, and a second
// 0 x 0 raises nothing. The size is stored before the event, so listeners already read the new
// value from ScreenSize().
void Scene::SetScreenSize(Vec2 pixels) {
    if (pixels.x < 1) pixels.x = 1;
    if (pixels.y < 1) pixels.y = 1;
    if (pixels == screenSize_) return;
    screenSize_ = pixels;
    onScreenSizeChanged.Raise(pixels);
}

// Negative insets count as 0 and oversized ones leave an empty area. On a 540 pixel wide screen,
// left 40 and right 20 give x 40 and width 480; left 600 gives x 540 and width 0.
Rect Scene::SafeArea() const {
    float left = std::clamp(insets_.left, 0.0f, screenSize_.x);
    float bottom = std::clamp(insets_.bottom, 0.0f, screenSize_.y);
    float width = std::max(0.0f, screenSize_.x - left - std::max(0.0f, insets_.right));
    float height = std::max(0.0f, screenSize_.y - bottom - std::max(0.0f, insets_.top));
    return {left, bottom, width, height};
}

// The default font wins over an added font of the same name; among added fonts the first one added
// wins.
Font* Scene::FindFont(std::string_view name) const {
    if (defaultFont_ && defaultFont_->Name() == name) return defaultFont_;
    for (Font* font : fonts_)
        if (font->Name() == name) return font;
    return nullptr;
}

// With a `parent` that lies below another canvas the new canvas is a nested one: layout gives it
// scale factor 1, and `sortingOrder` has no effect on drawing unless overrideSorting is set.
Node& Scene::CreateCanvas(std::string name, int sortingOrder, Node* parent) {
    Node& n = (parent ? *parent : *root_).AddChild(std::move(name));
    auto& canvas = n.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    n.AddComponent<CanvasScaler>();
    n.AddComponent<GraphicRaycaster>();
    return n;
}

// `e` is null when the thrown object does not derive from std::exception.
void Scene::ReportException(const char* hook, const Component& c, const std::exception* e) {
    std::string line = std::string("Exception in ") + hook + " of " + typeid(c).name() + " on '" +
                       (c.node_ ? c.node_->Path() : std::string("?")) + "': " + (e ? e->what() : "unknown");
    if (log_)
        log_->Error(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

// running_ is set before OnEnable, so a nested call for the same component returns at once, and a
// component whose OnEnable throws still counts as running.
void Scene::ActivateComponent(Component& c) {
    if (c.running_ || c.destroyed_) return;
    c.running_ = true;
    // A component switched off and on again before the next sweep still has its entry; listed_
    // keeps it from being added twice and updated twice per frame.
    if (!c.listed_ && c.WantsUpdate()) {
        c.listed_ = true;
        running_.push_back(&c);
    }
    Guard("OnEnable", c, [&] { c.OnEnable(); });
}

void Scene::DeactivateComponent(Component& c) {
    if (!c.running_) return;
    c.running_ = false;
    // The entry stays in running_ for now, since an update pass may be walking that list by index.
    // RunUpdate sweeps it out before its next pass.
    runningDirty_ = true;
    Guard("OnDisable", c, [&] { c.OnDisable(); });
}

void Scene::RunUpdate() {
    if (runningDirty_) {
        std::erase_if(running_, [](Component* c) {
            if (c->running_) return false;
            c->listed_ = false;
            return true;
        });
        runningDirty_ = false;
    }
    // Components enabled during this pass start with the next one (the snapshot's size).
    size_t count = running_.size();
    // Every Start in this pass comes before the first Update. Indices are used because a hook may
    // activate components, and the push_back can reallocate the list.
    for (size_t i = 0; i < count; ++i) {
        Component* c = running_[i];
        if (!c->running_ || c->destroyed_ || c->started_) continue;
        // Set before the call, so a Start that throws is not tried again.
        c->started_ = true;
        Guard("Start", *c, [&] { c->Start(); });
    }
    for (size_t i = 0; i < count; ++i) {
        Component* c = running_[i];
        // started_ can still be false here: a component that was off when the Start loop passed it
        // may have been enabled by a later Start. It waits for the next frame.
        if (!c->running_ || c->destroyed_ || c->node_->destroyed_ || !c->started_) continue;
        Guard("Update", *c, [&] { c->Update(); });
    }
}

void Scene::RunLateUpdate() {
    size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = running_[i];
        // The list may now hold components enabled during Update; the started_ test holds them
        // back until their Start has run.
        if (!c->running_ || c->destroyed_ || c->node_->destroyed_ || !c->started_) continue;
        Guard("LateUpdate", *c, [&] { c->LateUpdate(); });
    }
}

void Scene::EndFrame() {
    bool any = !destroyQueue_.empty() || !destroyComponents_.empty();
    // Removal comes first, so layout works on the tree without the destroyed nodes.
    if (any) FlushDestroyed();
    UpdateLayout();
}

// The root, nodes of another scene and nodes already marked are ignored, so a node is queued only
// once. The queue holds NodeRefs because a queued child may be freed along with its queued parent
// before its own turn.
void Scene::Destroy(Node& node) {
    if (&node == root_.get() || node.destroyed_ || node.scene_ != this) return;
    node.MarkDestroyed();
    destroyQueue_.emplace_back(&node);
}

namespace {
// Parents come before their children, which is also the order in which the hooks of a dying
// subtree run.
void CollectComponents(Node& n, std::vector<Component*>& out) {
    for (auto& c : n.Components()) out.push_back(c.get());
    for (auto& ch : n.Children()) CollectComponents(*ch, out);
}
}  // namespace

void Scene::FlushDestroyed() {
    // Hooks may destroy more: keep going until nothing is left.
    while (!destroyQueue_.empty() || !destroyComponents_.empty()) {
        // The queue is moved to a local, so whatever a hook destroys lands in the member vector
        // and is handled by the next round instead of disturbing this loop.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (Component* c : comps) {
            Node* owner = c->node_;
            if (!owner) continue;
            DeactivateComponent(*c);
            if (c->awoken_) Guard("OnDestroy", *c, [&] { c->OnDestroy(); });
            // The raw pointer has to leave the update list before the erase below frees the
            // component.
            std::erase(running_, c);
            auto& v = owner->components_;
            std::erase_if(v, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            // Layout and drawing test the kind bits before they look for a component, so the bits
            // must follow the removal.
            owner->RefreshKinds();
        }
        auto nodes = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (NodeRef& ref : nodes) {
            Node* n = ref.Get();
            if (!n || !n->parent_) continue;
            std::vector<Component*> all;
            CollectComponents(*n, all);
            // The whole subtree gets OnDisable before the first OnDestroy.
            for (Component* c : all) DeactivateComponent(*c);
            for (Component* c : all)
                if (c->awoken_ && !c->destroyed_) {
                    c->destroyed_ = true;
                    Guard("OnDestroy", *c, [&] { c->OnDestroy(); });
                }
            // A component destroyed on its own in the same frame may still be queued: drop it.
            std::erase_if(destroyComponents_,
                          [&](Component* c) { return std::find(all.begin(), all.end(), c) != all.end(); });
            // Freeing the subtree would leave these pointers dangling in the update list.
            std::erase_if(running_,
                          [&](Component* c) { return std::find(all.begin(), all.end(), c) != all.end(); });
            if (!ref.Get() || !n->parent_) continue;  // a hook already removed it
            auto& siblings = n->parent_->children_;
            std::unique_ptr<Node> dying;
            for (auto it = siblings.begin(); it != siblings.end(); ++it)
                if (it->get() == n) {
                    // Taken out of the sibling list before it is freed, so nothing running during
                    // its destruction finds it there.
                    dying = std::move(*it);
                    siblings.erase(it);
                    break;
                }
            dying.reset();  // frees the subtree; NodeRefs and linked tweens see it gone
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Instantiate

namespace {
// Translates references from the original subtree to the copy. A reference to a node outside the
// subtree comes back unchanged, so a cloned button still points at the same shared counter.
struct CloneMap final : Component::NodeMap {
    std::unordered_map<const Node*, Node*> map;
    Node* Map(Node* original) const override {
        if (!original) return nullptr;
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
};

// Copies nodes only; components follow in a second pass over `pairs`, parents first. Destroyed
// children are skipped and get no map entry.
void CloneInto(const Node& src, Node& dst, CloneMap& map, std::vector<std::pair<Node*, const Node*>>& pairs) {
    map.map[&src] = &dst;
    pairs.emplace_back(&dst, &src);
    dst.rect = src.rect;
    dst.tag = src.tag;
    for (auto& ch : src.Children()) {
        if (ch->IsDestroyed()) continue;
        Node& copy = dst.AddChild(ch->name);
        CloneInto(*ch, copy, map, pairs);
    }
}
}  // namespace

Node& Scene::Instantiate(const Node& original, Node* parent) {
    Node* under = parent ? parent : (original.Parent() ? original.Parent() : root_.get());
    // Built inactive so that no hook runs before every reference is remapped.
    Node& copy = under->AddChild(original.name);
    copy.SetActive(false);
    CloneMap map;
    std::vector<std::pair<Node*, const Node*>> pairs;
    CloneInto(original, copy, map, pairs);
    std::vector<Component*> cloned;
    for (auto& [dst, src] : pairs) {
        for (auto& c : src->Components()) {
            if (c->destroyed_) continue;
            auto cc = c->Clone();
            // A component whose Clone gives null is simply absent from the copy.
            if (!cc) continue;
            cc->enabled_ = c->enabled_;
            cloned.push_back(&dst->Attach(std::move(cc)));
        }
        // The copy's top node is left inactive here; its own flag is restored last.
        if (dst != &copy) dst->activeSelf_ = src->ActiveSelf();
    }
    // A separate pass, since a component may refer to a node whose components were cloned after
    // it.
    for (Component* c : cloned) c->RemapReferences(map);
    copy.SetActive(original.ActiveSelf());
    return copy;
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {
// The search starts at the parent, so a node's own canvas does not count.
bool HasCanvasAbove(const Node& n) {
    for (const Node* p = n.Parent(); p; p = p->Parent())
        if (p->HasKind(kCanvasKind) && p->GetComponent<Canvas>()) return true;
    return false;
}

template <class T>
T* RunningComponent(const Node& n) {
    for (auto& c : n.Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsActiveAndEnabled()) return t;
    return nullptr;
}

// A node is computed again only when what it is computed from changed: its authored rectangle (a group
// or a fitter may have just rewritten it), its parent's computed rectangle, its parent or its components.
// Everything else keeps the values of the last layout, so an unchanging screen costs one comparison per
// node.
struct Layouter {
    Scene& scene;
    // `prect` is the parent's rectangle in the parent's own space and `pworld` its transform to
    // the screen. `parentMoved` says whether either changed in this pass.
    void Child(Node& n, const Rect& prect, const Affine2& pworld, bool parentMoved) {
        RectTransform& r = n.rect;
        uint32_t kinds = n.ComponentKinds();
        if (kinds & kContentSizeFitterKind)
            if (auto* fit = n.GetComponent<ContentSizeFitter>(); fit && fit->enabled()) {
                // sizeDelta excludes the anchored span. With anchors 0 to 1 in a parent 1000 wide
                // and a preferred width of 300 it becomes -700, and the size computed below is
                // 1000 - 700 = 300. This must precede TakeLayoutInputs, or the change would be
                // missed in this pass.
                Vec2 pref = PreferredSizeOf(n);
                Vec2 span = (r.anchorMax - r.anchorMin) * prect.Size();
                if (fit->horizontalFit == ContentSizeFitter::Fit::PreferredSize)
                    r.sizeDelta.x = pref.x - span.x;
                if (fit->verticalFit == ContentSizeFitter::Fit::PreferredSize)
                    r.sizeDelta.y = pref.y - span.y;
            }
        Canvas* canvas = kinds & kCanvasKind ? n.GetComponent<Canvas>() : nullptr;
        bool rootCanvas = canvas && !HasCanvasAbove(n);
        // Called outside the condition below, where short-circuiting could skip it.
        bool inputsChanged = n.TakeLayoutInputs(r.LayoutInputs());
        bool moved = false;
        // Canvases are few and depend on the screen and their scaler: always computed.
        if (canvas || parentMoved || inputsChanged) {
            Rect local;
            Affine2 world;
            if (rootCanvas) {
                // A root canvas covers the screen, at the scaler's factor.
                Vec2 screen = scene.ScreenSize();
                float sf = 1;
                if (auto* scaler = kinds & kCanvasScalerKind ? n.GetComponent<CanvasScaler>() : nullptr;
                    scaler && scaler->enabled())
                    sf = scaler->ScaleFactorFor(screen);
                canvas->SetScaleFactor(sf);
                // On a 540 x 960 screen with factor 0.5 the canvas measures 1080 x 1920 units.
                // With a centred pivot its left edge is at -540, which maps to -540 * 0.5 + 270 =
                // 0 pixels.
                Vec2 size = screen / sf;
                local = {-r.pivot.x * size.x, -r.pivot.y * size.y, size.x, size.y};
                world = Affine2::TRS(r.pivot * screen, 0, {sf, sf});
            } else {
                // The root canvas's factor already reaches a nested canvas through `pworld`.
                if (canvas) canvas->SetScaleFactor(1);
                Vec2 psize = prect.Size();
                Vec2 size = (r.anchorMax - r.anchorMin) * psize + r.sizeDelta;
                // The pivot picks a point within the anchored span. For a parent from x -500 to
                // 500, anchors 0 to 1 and pivot 0.25 give -500 + 1000 * 0.25 = -250.
                Vec2 anchorRef = prect.Min() + psize * (r.anchorMin + (r.anchorMax - r.anchorMin) * r.pivot);
                Vec2 pos = anchorRef + r.anchoredPosition;
                local = {-r.pivot.x * size.x, -r.pivot.y * size.y, size.x, size.y};
                world = pworld * Affine2::TRS(pos, r.rotation, r.localScale);
            }
            // Compared before the old values are overwritten. A recomputation that yields the same
            // result leaves `moved` false, so children are not recomputed on its account.
            moved = !(local == r.LocalRect()) || !(world == r.World());
            r.SetComputed(local, world);
            // Only a change of size calls the hook, not a change of position, and the hook already
            // sees the new rectangle. The size is re-read on each turn of the loop because a hook
            // may add components.
            if (n.TakeComputedSize(local.Size()) && n.ActiveInHierarchy()) {
                for (size_t i = 0; i < n.Components().size(); ++i) {
                    Component& c = *n.Components()[i];
                    if (c.IsActiveAndEnabled()) c.OnRectTransformDimensionsChange();
                }
            }
        }
        const Rect& local = r.LocalRect();
        const Affine2& world = r.World();
        // The group runs before the children are visited, so rectangles it rewrites are picked up
        // in this same pass.
        if (kinds & kLayoutGroupKind)
            if (auto* group = RunningComponent<LayoutGroup>(n)) group->Arrange(local.Size());
        for (auto& ch : n.Children()) Child(*ch, local, world, moved);
    }
};
}  // namespace

void Scene::UpdateLayout() {
    Rect screen{0, 0, screenSize_.x, screenSize_.y};
    // The root is in pixels with an identity transform; only a changed screen size makes its
    // children count as moved.
    bool moved = !(root_->rect.LocalRect() == screen);
    root_->rect.SetComputed(screen, Affine2{});
    Layouter l{*this};
    for (auto& ch : root_->children_) l.Child(*ch, screen, Affine2{}, moved);
}

// ---------------------------------------------------------------------------------------------
// Drawing order

namespace {
struct Layer {
    int order;
    size_t seq;
    std::vector<DrawItem> items;
};

// Passed by value down the tree, so what a node changes reaches its descendants but not its
// siblings. `layer` is an index because adding a layer can reallocate the vector.
struct DrawState {
    float alpha = 1;
    bool blocks = true, interactable = true, raycastable = false, clipped = false;
    Rect clip;
    size_t layer = 0;
};

struct Collector {
    std::vector<Layer>& layers;
    void Visit(Node& n, DrawState st) {
        if (!n.ActiveInHierarchy() || n.IsDestroyed()) return;
        Mask* mask = nullptr;
        uint32_t kinds = n.ComponentKinds();
        constexpr uint32_t kState = kCanvasKind | kCanvasGroupKind | kMaskKind;
        for (auto& up : n.Components()) {
            if (!(kinds & kState)) break;
            Component* c = up.get();
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* canvas = dynamic_cast<Canvas*>(c)) {
                bool root = !HasCanvasAbove(n);
                // A nested canvas without overrideSorting keeps drawing into the layer of the
                // canvas around it.
                if (root || canvas->overrideSorting) {
                    layers.push_back({canvas->sortingOrder, layers.size(), {}});
                    st.layer = layers.size() - 1;
                }
                // Each active canvas decides anew: without an active raycaster of its own, its
                // graphics cannot be hit even when an outer canvas has one.
                st.raycastable = false;
                if (auto* gr = n.GetComponent<GraphicRaycaster>(); gr && gr->IsActiveAndEnabled())
                    st.raycastable = true;
            } else if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
                // Two nested groups of alpha 0.5 give 0.25; if the inner one ignores its parents,
                // the result is 0.5.
                if (g->ignoreParentGroups) {
                    st.alpha = g->alpha;
                    st.blocks = g->blocksRaycasts;
                    st.interactable = g->interactable;
                } else {
                    st.alpha *= g->alpha;
                    st.blocks = st.blocks && g->blocksRaycasts;
                    st.interactable = st.interactable && g->interactable;
                }
            } else if (auto* m = dynamic_cast<Mask*>(c)) {
                mask = m;
            }
        }
        // A disabled canvas hides its subtree.
        if (kinds & kCanvasKind)
            if (auto* canvas = n.GetComponent<Canvas>(); canvas && !canvas->enabled()) return;
        if (layers.empty()) layers.push_back({0, 0, {}});  // graphics outside any canvas
        for (auto& up : n.Components()) {
            if (!(kinds & kGraphicKind)) break;
            if (!(up->Kinds() & kGraphicKind)) continue;
            // The kind bit tested above is what justifies the unchecked cast.
            auto* g = static_cast<Graphic*>(up.get());
            if (!g->IsActiveAndEnabled()) continue;
            DrawItem item;
            item.node = &n;
            item.graphic = g;
            item.alpha = st.alpha;
            item.clipped = st.clipped;
            item.clip = st.clip;
            item.blocksRaycasts = st.blocks;
            item.interactable = st.interactable;
            item.raycastable = st.raycastable;
            item.hidden = mask && !mask->showMaskGraphic;
            layers[st.layer].items.push_back(item);
        }
        // Applied after the node's own graphics were added, so a mask clips its descendants and
        // not itself. WorldRect is a bounding box, so a rotated mask clips to the upright box
        // around it.
        if (mask) {
            Rect wr = n.rect.WorldRect();
            st.clip = st.clipped ? st.clip.Intersect(wr) : wr;
            st.clipped = true;
        }
        // Children follow their parent and are therefore drawn over it.
        for (size_t i = 0; i < n.ChildCount(); ++i) Visit(n.Child(i), st);
    }
};
}  // namespace

void Scene::CollectDrawList(std::vector<DrawItem>& out) const {
    out.clear();
    std::vector<Layer> layers;
    Collector col{layers};
    for (auto& ch : root_->children_) col.Visit(*ch, DrawState{});
    // Layers are sorted as wholes, and the stable sort keeps equal orders in tree order: canvases
    // with orders 0, 50, 0 draw as first, third, second.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.order < b.order; });
    for (auto& l : layers) out.insert(out.end(), l.items.begin(), l.items.end());
}

Node* Scene::FindByPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // An empty path, or one made only of slashes, means the root.
    if (path.empty()) return root_.get();
    return root_->Find(path);
}

}  // namespace kestro::engine
