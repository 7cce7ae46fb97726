/*
 * Start installs a per-frame callback that adds game time unless paused; Stop cancels it and keeps
 * the total.
 */
#include "foundation/QY_Timer.h"

namespace kestro {

void QY_Timer::Start() {
    Stop();
    Started = true;
    StartedAt = float(loop_.RealTimeSinceStartup());
    TimePassed = 0;
    routine_ = loop_.EveryFrame([this] {
        if (!_paused) TimePassed += float(loop_.DeltaTime());
    });
}

void QY_Timer::Stop() {
    if (routine_) loop_.Cancel(routine_);
    routine_ = {};
    Started = false;
}

}  // namespace kestro
