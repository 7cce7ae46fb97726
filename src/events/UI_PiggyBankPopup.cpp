/*
 * Raises the closed event after the base class has handled closing.
 */
#include "events/UI_PiggyBankPopup.h"

namespace kestro {

void UI_PiggyBankPopup::OnClosed() {
    UIBehaviour::OnClosed();
    _onPiggyBankPopupClosed->Invoke();
}

}  // namespace kestro
