#include "match/ui/UI_CompletedMatchInputGate.h"

namespace kestro {

void UI_CompletedMatchInputGate::Activated() {
    UIBehaviour_Component::Activated();
    // A new match (or a continued one) on a freshly opened screen.
    _content->interactable = true;
}

void UI_CompletedMatchInputGate::OnEnable() {
    // Not interactable: the buttons take no taps and are drawn greyed.
    sub_ = _onMatchCompleted->Subscribe([this] { _content->interactable = false; });
}

void UI_CompletedMatchInputGate::OnDisable() {
    sub_.Reset();
}

}  // namespace kestro
