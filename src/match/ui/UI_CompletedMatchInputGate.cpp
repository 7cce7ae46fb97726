#include "match/ui/UI_CompletedMatchInputGate.h"

namespace kestro {

void UI_CompletedMatchInputGate::Activated() {
    UIBehaviour_Component::Activated();
    // A new match (or a continued one) on a freshly opened screen.
    _content->interactable = true;
}

void UI_CompletedMatchInputGate::OnEnable() {
    subs_.Clear();
    // Not interactable: the buttons take no taps and are drawn greyed.
    subs_ += _onMatchCompleted->Subscribe([this] { _content->interactable = false; });
    subs_ += _onGameSetupComplete->Subscribe([this] { _content->interactable = true; });
}

void UI_CompletedMatchInputGate::OnDisable() {
    subs_.Clear();
}

}  // namespace kestro
