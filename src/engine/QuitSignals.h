#pragma once
// SIGTERM, SIGINT and SIGHUP as a quit request: the handler only sets a flag, and the frame loop's input
// phase turns it into the same quit a closed window gives (the lifecycle's quit signal, then the loop's
// quit request), so saving runs on the main thread between frames, never inside the handler.
//
//   engine::QuitSignals signals(loop, &lifecycle);  // installs the handlers; the destructor restores them
//
// One instance at a time: the handler has no context of its own, so the flag it sets is per process.
#include <csignal>
#include <iterator>

#include "engine/AppLifecycle.h"
#include "engine/FrameLoop.h"
#include "engine/Lifetime.h"

namespace kestro::engine {

class QuitSignals {
  public:
    QuitSignals(FrameLoop& loop, AppLifecycle* lifecycle);
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The signal that asked to quit and has not been acted on yet (0: none).
    static int Pending();
    // Acts on a pending signal now; the loop does it every frame. True when it did.
    bool Poll();

  private:
    static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
    FrameLoop& loop_;
    AppLifecycle* lifecycle_;
    struct sigaction previous_[std::size(kSignals)] = {};
    bool handled_ = false;
    Lifetime lifetime_;
};

}  // namespace kestro::engine
