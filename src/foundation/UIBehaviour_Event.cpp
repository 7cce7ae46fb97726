/*
 * Turns a raise of the event asset into activation of the first listed state; the subscription
 * lasts from OnEnable to OnDisable, so raises in between go unheard while disabled.
 */
#include "foundation/UIBehaviour_Event.h"

namespace kestro {

void UIBehaviour_Event::OnActivate() {
    if (!activeStates.empty() && activeStates.front()) activeStates.front()->Activate();
}

void UIBehaviour_Event::OnEnable() {
    UIBehaviour::OnEnable();
    if (_activate) activateSub_ = _activate->Subscribe([this] { OnActivate(); });
}

void UIBehaviour_Event::OnDisable() {
    activateSub_.Reset();
    UIBehaviour::OnDisable();
}

}  // namespace kestro
