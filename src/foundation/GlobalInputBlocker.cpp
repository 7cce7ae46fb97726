/*
 * Keeps UI input enabled exactly when the process registry is empty, re-evaluating on each change
 * notification while subscribed.
 */
#include "foundation/GlobalInputBlocker.h"

#include "foundation/FailSoft.h"

namespace kestro {

void GlobalInputBlocker::OnEnable() {
    if (KESTRO_FAIL_SOFT(!_globalInputBlocked, *this)) return;
    subscription_ = _globalInputBlocked->Subscribe([this] { OnProcessesChanged(); });
    OnProcessesChanged();
}

void GlobalInputBlocker::OnDisable() {
    subscription_.Reset();
}

void GlobalInputBlocker::OnProcessesChanged() {
    // With either link missing, the last input state stays in force.
    if (KESTRO_FAIL_SOFT(!_globalInputBlocked || !_eventSystem, *this)) return;
    _eventSystem->SetInputEnabled(_globalInputBlocked->IsEmpty());
}

}  // namespace kestro
