#pragma once
// A state button that does nothing while its input-block counter is above zero.
#include "foundation/ButtonElement.h"
#include "foundation/Reference.h"

namespace kestro {

class IntVariable;

class UI_InputBlockedButton : public ButtonElement {
  public:
    Required<UIStateBase> _state{"_state"};
    Required<IntVariable> _inputBlocked{"_inputBlocked"};
    void OnButtonClick() override;
};

}  // namespace kestro
