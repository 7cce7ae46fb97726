/*
 * Fills an empty player name when the systems-initialized event fires, and listens only while the
 * variable is enabled.
 */
#include "shell/PlayerNameVariable.h"

#include <string>

#include "foundation/GameContext.h"

namespace kestro {

void PlayerNameVariable::OnEnable() {
    StringVariable::OnEnable();
    if (_onSystemsInitialized)
        systemsSub_ = _onSystemsInitialized->Subscribe([this] { OnSystemsInitialized(); });
}

void PlayerNameVariable::OnDisable() {
    systemsSub_.Reset();
    StringVariable::OnDisable();
}

void PlayerNameVariable::OnSystemsInitialized() {
    // A repeated event changes nothing, since the first one leaves a name behind.
    if (!Value().empty()) return;
    // 100 to 998: the draw excludes its upper bound.
    SetValue("Player#" + std::to_string(Context().random.Range(100, 999)));
}

}  // namespace kestro
