#pragma once
// The scene's node tree and the components that give nodes behaviour.
//
//   Node& panel = scene.Root().AddChild("Panel");
//   auto& img = panel.AddComponent<Image>();
//   panel.rect.sizeDelta = {400, 200};
//   panel.SetActive(false);                 // OnDisable on its enabled components
//   scene.Destroy(panel);                   // gone at the end of the frame, never mid-raise
//
// A node is active in the hierarchy when it and all its ancestors are active. A component runs
// (OnEnable, Update...) while it is enabled and its node is active in the hierarchy. Hooks, in order:
//   Awake      once, the first time the component's node is active in the hierarchy (at once if it is)
//   OnEnable   each time it starts running
//   Start      once, before its first Update (at the start of the next Update phase)
//   Update / LateUpdate   every frame while running (FramePhase::Update / FramePhase::LateUpdate)
//   OnDisable  each time it stops running (also before OnDestroy when it was running)
//   OnDestroy  once, when its node is destroyed at the end of the frame (only if it was awoken)
// Exceptions thrown from hooks are caught by the scene and logged on the engine's error output.
//
// Nodes own their children and components. Pointers to nodes stay valid until the end of the frame in
// which the node is destroyed; keep a NodeRef (a weak handle) when you need to hold one longer.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Lifetime.h"
#include "engine/Reference.h"
#include "engine/scene/RectTransform.h"

namespace kestro::engine {

class Node;
class Scene;

// Kinds of component the scene's per-frame passes (layout, drawing order) look for. A node keeps the
// kinds it holds, so those passes skip a node's components without a type test when it holds none.
enum ComponentKind : uint32_t {
    kCanvasKind = 1u << 0,
    kCanvasScalerKind = 1u << 1,
    kCanvasGroupKind = 1u << 2,
    kGraphicRaycasterKind = 1u << 3,
    kMaskKind = 1u << 4,
    kGraphicKind = 1u << 5,
    kTextKind = 1u << 6,
    kLayoutGroupKind = 1u << 7,
    kLayoutElementKind = 1u << 8,
    kContentSizeFitterKind = 1u << 9,
};

class Component {
  public:
    virtual ~Component() = default;

    Node& GetNode() const { return *node_; }
    Node& node() const { return *node_; }
    Scene* GetScene() const;
    RectTransform& Transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Running: enabled and the node active in the hierarchy.
    bool IsActiveAndEnabled() const { return running_; }
    bool IsDestroyed() const;

    // A copy of this component for Scene::Instantiate; references to other nodes are remapped by
    // RemapReferences. Components that cannot be copied return nullptr (left out of the copy).
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a clone: node pointers inside the copied subtree are replaced by their copies.
    struct NodeMap {
        virtual ~NodeMap() = default;
        virtual Node* Map(Node* original) const = 0;
    };
    virtual void RemapReferences(const NodeMap&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The computed size of the node's rectangle changed (after layout).
    virtual void OnRectTransformDimensionsChange() {}
    // Whether this component wants Update/LateUpdate calls (the scene skips the others cheaply).
    virtual bool WantsUpdate() const { return true; }
    // The references this component declares, and the content file that built it.
    const ReferenceSlots& Wiring() const { return wiring_; }
    // Ends when the component is destroyed: what it schedules on the loop binds to this.
    Lifetime& Life() { return lifetime_; }
    // Its ComponentKind bits (0 until it is added to a node).
    uint32_t Kinds() const { return kinds_; }

  protected:
    Component() = default;
    Component(const Component&) : Component() {}  // the copy belongs to no node yet
    Component& operator=(const Component&) { return *this; }

  private:
    friend class Node;
    friend class Scene;
    template <class D, class B>
    friend class ClonedComponent;
    ReferenceSlots wiring_;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool running_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool listed_ = false;     // in the scene's update list
    bool destroyed_ = false;  // DestroyComponent was called
    uint32_t kinds_ = 0;
    Lifetime lifetime_;
};

// Helper base for copyable components: `class Foo : public ClonedComponent<Foo> {...}`.
template <class Derived, class Base = Component>
class ClonedComponent : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        ReferenceCollector references;
        auto copy = std::make_unique<Derived>(static_cast<const Derived&>(*this));
        references.Adopt(copy->wiring_, copy.get(), sizeof(Derived));
        return copy;
    }
};

// A weak reference to a node: empty once the node is destroyed.
class NodeRef {
  public:
    NodeRef() = default;
    NodeRef(Node* node);  // NOLINT: implicit by design
    Node* Get() const { return life_.expired() ? nullptr : node_; }
    Node* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Expired() const { return life_.expired(); }

  private:
    Node* node_ = nullptr;
    std::weak_ptr<const void> life_;
};

class Node {
  public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    RectTransform rect;
    // Free-form tag (tests and the automation driver may match on it).
    std::string tag;

    // Hierarchy.
    Node* Parent() const { return parent_; }
    Scene* GetScene() const { return scene_; }
    size_t ChildCount() const { return children_.size(); }
    Node& Child(size_t i) const { return *children_[i]; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    Node& AddChild(std::string childName = "Node");
    // Moves this node under `newParent` (at the end, or at `index`). Refuses (and returns false) to
    // move a node under itself or one of its descendants.
    bool SetParent(Node& newParent, int index = -1);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(int(parent_ ? parent_->children_.size() : 0) - 1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsAncestorOf(const Node& other) const;
    // A child by name, or a path of names separated by '/' (relative to this node).
    Node* Find(std::string_view path) const;
    // Names from the root's child down to this node, joined by '/' (the root itself is "").
    std::string Path() const;

    // Activity.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Components.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        ReferenceCollector references;
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        references.Adopt(c->wiring_, c.get(), sizeof(T));
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this node first; inactive nodes only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This node, then its ancestors; only active nodes unless includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Node* n = this; n; n = n->parent_)
            if (includeInactive || n->activeInHierarchy_)
                if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Removes a component at the end of the frame (OnDisable/OnDestroy then).
    void DestroyComponent(Component& c);

    bool IsDestroyed() const { return destroyed_; }
    // The ComponentKind bits of the components the node holds (destroyed ones until they are removed).
    uint32_t ComponentKinds() const { return kinds_; }
    bool HasKind(uint32_t kind) const { return (kinds_ & kind) != 0; }
    // Layout's own: records the authored rectangle it lays the node out from; true when it differs from
    // the one recorded last time (always the first time).
    bool TakeLayoutInputs(const RectTransform::Inputs& in) {
        if (layoutInputsValid_ && in == layoutInputs_) return false;
        layoutInputs_ = in;
        layoutInputsValid_ = true;
        return true;
    }
    // Layout's own: records the computed size; true when it changed since the last layout (not the first).
    bool TakeComputedSize(Vec2 size) {
        if (size == lastSize_) return false;
        bool first = lastSize_.x < 0;
        lastSize_ = size;
        return !first;
    }
    // Ends when the node is destroyed: NodeRef and node-bound tweens watch it, timers bind to it.
    std::weak_ptr<const void> LifeToken() const { return lifetime_.Watch(); }
    Lifetime& Life() { return lifetime_; }

  private:
    friend class Scene;
    friend class Component;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    Component& Attach(std::unique_ptr<Component> c);
    void RefreshKinds();
    void RefreshActive(bool parentActive);
    void SetSceneRecursive(Scene* scene);
    void MarkDestroyed();

    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once under an active scene root
    bool destroyed_ = false;
    Vec2 lastSize_{-1, -1};
    uint32_t kinds_ = 0;
    bool layoutInputsValid_ = false;
    RectTransform::Inputs layoutInputs_{};
    Lifetime lifetime_;
};

// One line per required reference left empty in a component of `root`'s subtree (inactive nodes too),
// naming the component, its node's path, the field and the content file that built it.
void CollectUnwiredReferences(const Node& root, std::vector<std::string>& out);

inline NodeRef::NodeRef(Node* node) : node_(node) {
    if (node) life_ = node->LifeToken();
}

}  // namespace kestro::engine
