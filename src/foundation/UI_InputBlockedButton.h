#pragma once
// A state button that does nothing while its input-block counter is above zero.
#include "foundation/ButtonElement.h"

namespace kestro {

class IntVariable;

class UI_InputBlockedButton : public ButtonElement {
  public:
    UIStateBase* _state = nullptr;
    IntVariable* _inputBlocked = nullptr;
    void OnButtonClick() override;
};

}  // namespace kestro
