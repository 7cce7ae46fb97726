#include "engine/QuitSignals.h"

#include <atomic>

namespace kestro::engine {

namespace {
// Written by the handler, read by the loop; lock-free, so safe in a handler.
std::atomic<int> gPending{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnQuitSignal(int sig) {
    gPending.store(sig, std::memory_order_relaxed);
}
}  // namespace

QuitSignals::QuitSignals(FrameLoop& loop, AppLifecycle* lifecycle) : loop_(loop), lifecycle_(lifecycle) {
    gPending.store(0);
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restarted system calls: a signal during a file write must not turn into a failed save.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &previous_[i]);
    loop_.EveryFrame([this] { Poll(); }, &lifetime_, FramePhase::Input);
}

QuitSignals::~QuitSignals() {
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

int QuitSignals::Pending() {
    return gPending.load(std::memory_order_relaxed);
}

bool QuitSignals::Poll() {
    if (handled_ || Pending() == 0) return false;
    handled_ = true;
    if (lifecycle_) lifecycle_->RaiseQuit();
    loop_.RequestQuit();
    return true;
}

}  // namespace kestro::engine
