/*
 * Keeps the node tree and the activity of its components consistent as nodes are added, moved,
 * switched on or off and marked destroyed. Structural changes first hand the scene pointer down
 * the subtree, then call RefreshActive, which walks down from the changed node and asks the scene
 * to activate or deactivate components. Each node also caches the kind bits of its components and
 * a layout-valid flag, both of which must follow changes to the component list. Component hooks
 * can re-enter these methods, so state is written before hooks run and read again afterwards.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/LayoutGroup.h"
#include "engine/scene/Mask.h"
#include "engine/scene/Scene.h"

namespace kestro::engine {

Scene* Component::GetScene() const {
    return node_ ? node_->GetScene() : nullptr;
}
// Needs an attached component: unlike GetScene, it dereferences node_ without a check.
RectTransform& Component::Transform() const {
    return node_->rect;
}
// A component that was never attached to a node also counts as destroyed.
bool Component::IsDestroyed() const {
    return destroyed_ || !node_ || node_->IsDestroyed();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!node_ || !node_->scene_) return;
    // Enabling a component under an inactive node gives false here, so DeactivateComponent is also
    // called for components that were not running.
    bool shouldRun = enabled_ && node_->activeInHierarchy_ && !destroyed_;
    if (shouldRun)
        node_->scene_->ActivateComponent(*this);
    else
        node_->scene_->DeactivateComponent(*this);
}

Node::Node(std::string name_) : name(std::move(name_)) {}
Node::~Node() = default;

Node& Node::AddChild(std::string childName) {
    auto child = std::make_unique<Node>(std::move(childName));
    Node& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    // The scene pointer must be set before RefreshActive, which calls through scene_ when it runs
    // hooks.
    ref.SetSceneRecursive(scene_);
    if (scene_) ref.RefreshActive(activeInHierarchy_);
    return ref;
}

bool Node::IsAncestorOf(const Node& other) const {
    for (const Node* n = other.parent_; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

bool Node::SetParent(Node& newParent, int index) {
    // A node without a parent, such as a root, cannot be moved, because no child list owns it.
    if (&newParent == this || IsAncestorOf(newParent) || !parent_) return false;
    auto& from = parent_->children_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    if (it == from.end()) return false;
    // Ownership is taken out before the erase; erasing the slot while it still held the pointer
    // would delete this node.
    std::unique_ptr<Node> self = std::move(*it);
    from.erase(it);
    auto& to = newParent.children_;
    // The index counts the list after removal. Moving A to 2 within A, B, C leaves B, C and
    // inserts at 2, giving B, C, A. A negative or too large index appends.
    if (index < 0 || size_t(index) > to.size()) index = int(to.size());
    to.insert(to.begin() + index, std::move(self));
    parent_ = &newParent;
    layoutInputsValid_ = false;  // laid out against another parent from now on
    if (scene_ != newParent.scene_) SetSceneRecursive(newParent.scene_);
    if (scene_) RefreshActive(newParent.activeInHierarchy_);
    return true;
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    auto& v = parent_->children_;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].get() == this) return int(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    int cur = SiblingIndex();
    // Out-of-range values go to the nearest end, so -1 means first. The node itself is still in
    // the list here, hence size minus one.
    index = std::clamp(index, 0, int(v.size()) - 1);
    if (cur == index) return;
    std::unique_ptr<Node> self = std::move(v[cur]);
    v.erase(v.begin() + cur);
    v.insert(v.begin() + index, std::move(self));
}

Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b" finds the same node as "a/b", and an empty path
        // returns this node.
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part && !c->destroyed_) {
                next = c.get();
                break;
            }
        // Only the first live match is followed, without backtracking into a later sibling of the
        // same name; no match ends the loop with null.
        cur = next;
    }
    return const_cast<Node*>(cur);
}

std::string Node::Path() const {
    if (!parent_) return "";
    std::string up = parent_->Path();
    return up.empty() ? name : up + "/" + name;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A node without a parent is treated as if its parent were active. Outside a scene only the
    // flag changes.
    if (scene_) RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

namespace {
// The casts also match derived classes, so a GridLayoutGroup gets kLayoutGroupKind, and one
// component may set several bits.
uint32_t KindsOf(const Component* c) {
    uint32_t k = 0;
    if (dynamic_cast<const Canvas*>(c)) k |= kCanvasKind;
    if (dynamic_cast<const CanvasScaler*>(c)) k |= kCanvasScalerKind;
    if (dynamic_cast<const CanvasGroup*>(c)) k |= kCanvasGroupKind;
    if (dynamic_cast<const GraphicRaycaster*>(c)) k |= kGraphicRaycasterKind;
    if (dynamic_cast<const Mask*>(c)) k |= kMaskKind;
    if (dynamic_cast<const Graphic*>(c)) k |= kGraphicKind;
    if (dynamic_cast<const Text*>(c)) k |= kTextKind;
    if (dynamic_cast<const LayoutGroup*>(c)) k |= kLayoutGroupKind;
    if (dynamic_cast<const LayoutElement*>(c)) k |= kLayoutElementKind;
    if (dynamic_cast<const ContentSizeFitter*>(c)) k |= kContentSizeFitterKind;
    return k;
}
}  // namespace

void Node::RefreshKinds() {
    layoutInputsValid_ = false;  // a canvas or a group may have gone: lay the node out afresh
    kinds_ = 0;
    // Rebuilt from what remains rather than clearing one component's bits, since another component
    // may hold the same kind.
    for (auto& c : components_) kinds_ |= c->kinds_;
}

Component& Node::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    c->node_ = this;
    c->kinds_ = KindsOf(c.get());
    kinds_ |= c->kinds_;
    layoutInputsValid_ = false;
    // Stored before Awake runs, so the hook can already find the component through its node.
    components_.push_back(std::move(c));
    if (scene_ && activeInHierarchy_ && !destroyed_) {
        if (!ref.awoken_) {
            ref.awoken_ = true;
            scene_->Guard("Awake", ref, [&] { ref.Awake(); });
        }
        // Everything is checked again because Awake may have disabled or destroyed the component
        // or deactivated the node.
        if (ref.enabled_ && !ref.destroyed_ && activeInHierarchy_) scene_->ActivateComponent(ref);
    }
    return ref;
}

void Node::DestroyComponent(Component& c) {
    if (c.node_ != this || c.destroyed_) return;
    // Only marked and queued here; it stays in components_, and a second call returns early.
    c.destroyed_ = true;
    if (scene_) scene_->destroyComponents_.push_back(&c);
}

void Node::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

void Node::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;  // the children depend on nothing else
    {
        // Set before any hook runs, so children or components added by a hook start from the new
        // state.
        activeInHierarchy_ = now;
        // Hooks may add components or children; those set themselves up, so only the ones present
        // now are visited (by index: the vectors may grow).
        size_t count = components_.size();
        if (now) {
            for (size_t i = 0; i < count && i < components_.size(); ++i) {
                Component& c = *components_[i];
                if (c.destroyed_) continue;
                if (!c.awoken_) {
                    c.awoken_ = true;
                    scene_->Guard("Awake", c, [&] { c.Awake(); });
                }
                // The nested call has already dealt with the components and children, so going on
                // would activate components on an inactive node.
                if (!activeInHierarchy_) return;  // a hook deactivated us again
                if (c.enabled_) scene_->ActivateComponent(c);
            }
        } else {
            for (size_t i = 0; i < count && i < components_.size(); ++i)
                scene_->DeactivateComponent(*components_[i]);
        }
    }
    size_t n = children_.size();
    // Passes the current member rather than `now`, as the last component's hook may have switched
    // the node off again.
    for (size_t i = 0; i < n && i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void Node::MarkDestroyed() {
    destroyed_ = true;
    // The whole subtree is marked at once, so Find and Component::IsDestroyed treat descendants as
    // gone too.
    for (auto& c : children_) c->MarkDestroyed();
}

}  // namespace kestro::engine

namespace kestro::engine {

// Reports a node before its children. A root's path is empty, so its name is printed instead.
void CollectUnwiredReferences(const Node& root, std::vector<std::string>& out) {
    for (auto& c : root.Components()) {
        const ReferenceSlots& wiring = c->Wiring();
        for (const std::string& field : wiring.MissingRequired())
            out.push_back("component " + ReadableTypeName(typeid(*c).name()) + " on node " +
                          (root.Path().empty() ? root.name : root.Path()) + ": required field " + field +
                          " is not wired (built in " +
                          (wiring.Origin().empty() ? std::string("no content file") : wiring.Origin()) + ")");
    }
    for (auto& child : root.Children()) CollectUnwiredReferences(*child, out);
}

}  // namespace kestro::engine
