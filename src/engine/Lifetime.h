#pragma once
// A lifetime token: what an owner (a node, a component, an asset, a system) holds so that the work it
// schedules ends with it. Timers, per-frame calls and tweens bound to it never run after it ends.
//
//   engine::Lifetime lifetime_;                              // a member of the owner
//   loop.CallAfter(0.5, [this] { Show(); }, &lifetime_);     // dropped when the owner goes
//   lifetime_.Reset();                                       // ends what is bound so far (OnDisable)
//
// It ends when destroyed or reset; a reset token can be bound again. Not copyable: a copy of an owner
// gets a token of its own.
#include <functional>
#include <memory>

#include "engine/Subscription.h"

namespace kestro::engine {

class Lifetime {
  public:
    Lifetime() = default;
    ~Lifetime() { End(); }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    // Calls `onEnd` once when this lifetime ends, unless the handle is reset first (the bound work
    // finished on its own).
    Subscription OnEnd(std::function<void()> onEnd) { return State().ended.Add(std::move(onEnd)); }
    // For what polls instead of being told (weak node handles, linked tweens): expires when this ends.
    std::weak_ptr<const void> Watch() const { return State_(); }
    // Ends everything bound so far; the token stays usable for new work.
    void Reset() { End(); }

  private:
    struct Shared {
        ListenerList<> ended;
    };
    Shared& State() { return *State_(); }
    const std::shared_ptr<Shared>& State_() const {
        if (!state_) state_ = std::make_shared<Shared>();
        return state_;
    }
    void End() {
        if (!state_) return;
        auto ending = std::move(state_);
        ending->ended.Raise();
    }

    mutable std::shared_ptr<Shared> state_;  // made on first use: most owners never bind anything
};

}  // namespace kestro::engine
