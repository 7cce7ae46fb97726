/*
 * Passes a state's activation to its UISystem, at once or after a delay, and tells the kinds of
 * state apart: popups by dynamic_cast, so derived classes count, screens and passive popups by
 * exact type.
 */
#include "foundation/UIStateBase.h"

#include <typeinfo>

#include "foundation/GameContext.h"
#include "foundation/UISystem.h"

namespace kestro {

void UIStateBase::Activate() {
    if (_system) _system->ChangeState(this);
}

void UIState::ActivateDelayed(float delay) {
    Context().loop.CallAfter(
        delay, [this] { _system->ChangeState(this); }, &Life());
}

bool IsPopup(const UIStateBase* state) {
    return dynamic_cast<const UIStatePopup*>(state) != nullptr;
}

bool IsScreen(const UIStateBase* state) {
    return state && typeid(*state) == typeid(UIState);
}

bool IsPassivePopupExactly(const UIStateBase* state) {
    return state && typeid(*state) == typeid(UIStatePassivePopup);
}

}  // namespace kestro
