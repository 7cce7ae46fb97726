/*
 * Waits for the first state change that reports home, then runs the subclass's Raise once after
 * the delay.
 */
#include "economy/HomeArrivalTestTrigger.h"

#include "engine/scene/Scene.h"

namespace kestro {

void HomeArrivalTestTrigger::OnEnable() {
    stateSub_ = _uiSystem->onStateChanged.Add([this](UIStateBase* const& state, const bool&) {
        // The flag is set before the delay starts, so home showing again meanwhile queues no
        // second Raise.
        if (raised_ || state != _homeState.get()) return;
        raised_ = true;
        GetScene()->Loop().CallAfter(
            _delay, [this] { Raise(); }, &Life());
    });
}

}  // namespace kestro
