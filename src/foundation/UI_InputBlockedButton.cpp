/*
 * A click reaches the state unless a bound counter is nonzero, negative values included.
 */
#include "foundation/UI_InputBlockedButton.h"

#include "foundation/UIStateBase.h"
#include "foundation/Variables.h"

namespace kestro {

void UI_InputBlockedButton::OnButtonClick() {
    if (_inputBlocked && _inputBlocked->Value() != 0) return;
    if (_state) _state->Activate();
}

}  // namespace kestro
