#pragma once
// The testers' button on the piggy-bank popup: a click fills the bank to its current milestone's
// maximum at once, persisted. It sits on a node of the popup that stays off until the developers' menu
// turns it on.
#include "foundation/ButtonElement.h"

namespace kestro {

class PiggyBankSystem;

class UI_PiggyBankDebugCompleteButton : public ButtonElement {
  public:
    Required<PiggyBankSystem> _system{"_system"};
    void OnButtonClick() override;
};

}  // namespace kestro
