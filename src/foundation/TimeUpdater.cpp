/*
 * Keeps a list of raw timer pointers and one repeating routine that ticks them. Each link has two
 * ends, the list entry and the timer's registeredWith_, which change together so that whichever
 * side is destroyed first can clear the other.
 */
#include "foundation/TimeUpdater.h"

#include <algorithm>

#include "foundation/GameContext.h"

namespace kestro {

IUpdatableTimer::~IUpdatableTimer() {
    if (registeredWith_) registeredWith_->UnregisterTimer(*this);
}

TimeUpdater::~TimeUpdater() {
    for (auto* t : timers_) t->registeredWith_ = nullptr;
    if (routine_ && IsRegistered()) Context().loop.Cancel(routine_);
}

void TimeUpdater::OnDisable() {
    if (routine_) Context().loop.Cancel(routine_);
    routine_ = {};
}

bool TimeUpdater::Contains(const IUpdatableTimer& timer) const {
    return std::find(timers_.begin(), timers_.end(), &timer) != timers_.end();
}

void TimeUpdater::RegisterTimer(IUpdatableTimer& timer) {
    if (Contains(timer)) {
        std::string timerName = timer.TimerName();
        Context().logging.Time().Log([timerName] { return "Timer " + timerName + " is already registered."; },
                                     LogSeverity::Debug);
        return;
    }
    // A timer sits in one updater's list at most. Leaving the old one must come first, because it
    // nulls registeredWith_, which is set again below.
    if (timer.registeredWith_ && timer.registeredWith_ != this) timer.registeredWith_->UnregisterTimer(timer);
    timers_.push_back(&timer);
    timer.registeredWith_ = this;
    if (!routine_)
        routine_ = Context().loop.CallEvery(
            kTickInterval, [this] { Tick(); }, &Life());
}

// The routine keeps running when the last timer leaves; an unknown timer is ignored.
void TimeUpdater::UnregisterTimer(IUpdatableTimer& timer) {
    auto it = std::find(timers_.begin(), timers_.end(), &timer);
    if (it == timers_.end()) return;
    timers_.erase(it);
    timer.registeredWith_ = nullptr;
}

void TimeUpdater::Tick() {
    // A tick may stop (unregister) or start timers: walk a copy, and skip those stopped on the way.
    std::vector<IUpdatableTimer*> snapshot = timers_;
    // A timer registered during this pass is not in the copy and waits for the next tick.
    for (IUpdatableTimer* t : snapshot)
        if (Contains(*t)) t->Update();
}

}  // namespace kestro
