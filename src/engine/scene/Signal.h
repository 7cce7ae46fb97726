#pragma once
// The engine's own callback list for widget events (click, value changed...). The foundation has its
// richer listener lists; the engine cannot depend on them, so this is the minimal equivalent:
//
//   Connection c = button.onClick.Connect([&] { ... });   // connected while `c` lives
//   c.Reset();                                             // disconnects
//
// A raise calls the listeners connected when it began; connecting or disconnecting during a raise only
// changes later raises. A connection that outlives its signal is harmless.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kestro::engine {

class Connection {
  public:
    Connection() = default;
    Connection(std::weak_ptr<void> state, std::function<void()> disconnect)
        : state_(std::move(state)), disconnect_(std::move(disconnect)) {}
    Connection(Connection&& o) noexcept = default;
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Reset();
            state_ = std::move(o.state_);
            disconnect_ = std::move(o.disconnect_);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }
    void Reset() {
        if (disconnect_ && !state_.expired()) disconnect_();
        disconnect_ = nullptr;
        state_.reset();
    }
    bool Connected() const { return disconnect_ && !state_.expired(); }
    // Leaves the listener connected for the signal's whole life.
    void Release() {
        disconnect_ = nullptr;
        state_.reset();
    }

  private:
    std::weak_ptr<void> state_;
    std::function<void()> disconnect_;
};

template <class... Args>
class Signal {
  public:
    using Fn = std::function<void(Args...)>;
    Signal() : state_(std::make_shared<State>()) {}
    Signal(const Signal&) : Signal() {}  // copies (cloned widgets) start without listeners
    Signal& operator=(const Signal&) { return *this; }

    [[nodiscard]] Connection Connect(Fn fn) {
        auto next = std::make_shared<List>(*state_->list);
        uint64_t id = ++state_->nextId;
        next->push_back({id, std::make_shared<Fn>(std::move(fn))});
        state_->list = std::move(next);
        std::weak_ptr<State> weak = state_;
        return Connection(state_, [weak, id] {
            if (auto s = weak.lock()) {
                auto n = std::make_shared<List>(*s->list);
                std::erase_if(*n, [id](const Entry& e) { return e.id == id; });
                s->list = std::move(n);
            }
        });
    }
    void operator()(Args... args) const { Raise(args...); }
    void Raise(Args... args) const {
        auto snapshot = state_->list;  // keeps the entries alive through the raise
        for (const Entry& e : *snapshot) (*e.fn)(args...);
    }
    size_t Size() const { return state_->list->size(); }
    void Clear() { state_->list = std::make_shared<List>(); }

  private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Fn> fn;
    };
    using List = std::vector<Entry>;
    struct State {
        std::shared_ptr<const List> list = std::make_shared<List>();
        uint64_t nextId = 0;
    };
    std::shared_ptr<State> state_;
};

}  // namespace kestro::engine
