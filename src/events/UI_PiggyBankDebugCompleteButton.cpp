/*
 * Passes the click to the bank, which does the filling.
 */
#include "events/UI_PiggyBankDebugCompleteButton.h"

#include "events/PiggyBankSystem.h"

namespace kestro {

void UI_PiggyBankDebugCompleteButton::OnButtonClick() {
    _system->DebugComplete();
}

}  // namespace kestro
