#pragma once
// Listener lists and the handles that keep a listener subscribed. The one way to listen, for widgets,
// events, variables and the command bus alike.
//
//   Subscription sub = button.onClick.Add([&] { ... });   // stays subscribed while `sub` lives
//   sub.Reset();                                          // unsubscribes
//
// A handle holds only a weak reference to its list, so a handle that outlives the list is harmless.
// A raise works from the list as it stood when the raise began: listeners added or removed during a
// raise change only later raises.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kestro::engine {

// What a handle unsubscribes from: anything that keys its listeners by a handle's id.
class ListenerListBase {
  public:
    virtual ~ListenerListBase() = default;
    virtual void Remove(uint64_t id) = 0;
};

class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<ListenerListBase> list, uint64_t id) : list_(std::move(list)), id_(id) {}
    Subscription(Subscription&& o) noexcept : list_(std::move(o.list_)), id_(o.id_) { o.id_ = 0; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            list_ = std::move(o.list_);
            id_ = o.id_;
            o.id_ = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (id_ == 0) return;
        auto list = list_.lock();
        list_.reset();
        uint64_t id = id_;
        id_ = 0;
        if (list) list->Remove(id);
    }
    bool Active() const { return id_ != 0 && !list_.expired(); }
    // Keeps the listener subscribed for the life of the list (wiring that never unsubscribes).
    void Release() {
        list_.reset();
        id_ = 0;
    }

  private:
    std::weak_ptr<ListenerListBase> list_;
    uint64_t id_ = 0;
};

// Groups the handles of one owner; destroying it unsubscribes them all.
class SubscriptionBag {
  public:
    void Add(Subscription s) { subs_.push_back(std::move(s)); }
    SubscriptionBag& operator+=(Subscription s) {
        Add(std::move(s));
        return *this;
    }
    void Clear() { subs_.clear(); }
    size_t Size() const { return subs_.size(); }

  private:
    std::vector<Subscription> subs_;
};

// Copy-on-write list: a raise holds the snapshot it began with.
template <class... Args>
class ListenerList {
  public:
    using Fn = std::function<void(const Args&...)>;

    ListenerList() : state_(std::make_shared<State>()) {}
    // A copy (a cloned widget) starts without listeners: the handles belong to the original.
    ListenerList(const ListenerList&) : ListenerList() {}
    ListenerList& operator=(const ListenerList&) { return *this; }
    ListenerList(ListenerList&& o) noexcept : state_(std::exchange(o.state_, std::make_shared<State>())) {}
    ListenerList& operator=(ListenerList&& o) noexcept {
        if (this != &o) state_ = std::exchange(o.state_, std::make_shared<State>());
        return *this;
    }

    Subscription Add(Fn fn, int priority = 0) {
        auto next = std::make_shared<Entries>(*state_->entries);
        uint64_t id = ++state_->nextId;
        Entry e{id, priority, std::make_shared<Fn>(std::move(fn))};
        // Stable by priority, then subscription order.
        auto pos = std::upper_bound(next->begin(), next->end(), priority,
                                    [](int p, const Entry& x) { return p < x.priority; });
        next->insert(pos, std::move(e));
        state_->entries = std::move(next);
        return Subscription(state_, id);
    }

    void Raise(const Args&... args) const { RaiseSnapshot(Snapshot(), args...); }

  private:
    struct Entry;
    using Entries = std::vector<Entry>;

  public:
    // For lists shared between threads: take the snapshot under the owner's lock, raise outside it.
    std::shared_ptr<const Entries> Snapshot() const { return state_->entries; }
    static void RaiseSnapshot(const std::shared_ptr<const Entries>& snapshot, const Args&... args) {
        for (const Entry& e : *snapshot) (*e.fn)(args...);
    }

    bool Empty() const { return state_->entries->empty(); }
    size_t Size() const { return state_->entries->size(); }
    void Clear() { state_->entries = std::make_shared<Entries>(); }

  private:
    struct Entry {
        uint64_t id;
        int priority;
        std::shared_ptr<Fn> fn;
    };
    struct State final : ListenerListBase {
        std::shared_ptr<const Entries> entries = std::make_shared<Entries>();
        uint64_t nextId = 0;
        void Remove(uint64_t id) override {
            auto next = std::make_shared<Entries>(*entries);
            std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
            entries = std::move(next);
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace kestro::engine
