#include "foundation/GlobalInputBlocker.h"

namespace kestro {

void GlobalInputBlocker::OnEnable() {
    if (!_globalInputBlocked) return;
    subscription_ = _globalInputBlocked->Subscribe([this] { OnProcessesChanged(); });
    OnProcessesChanged();
}

void GlobalInputBlocker::OnDisable() {
    subscription_.Reset();
}

void GlobalInputBlocker::OnProcessesChanged() {
    if (_globalInputBlocked && _eventSystem) _eventSystem->SetInputEnabled(_globalInputBlocked->IsEmpty());
}

}  // namespace kestro
