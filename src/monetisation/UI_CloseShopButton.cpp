#include "monetisation/UI_CloseShopButton.h"

#include <algorithm>

#include "foundation/FailSoft.h"
#include "foundation/UISystem.h"
#include "monetisation/AdPackHandler.h"

namespace kestro {

void UI_CloseShopButton::OnButtonClick() {
    bool offerOn = _freeDiceOnCloseShopActive->Value();
    bool adPackOff = !_adPackActive || !_adPackActive->Value();
    if (offerOn && _willShowFreeDicePopup && (adPackOff || (_adPackHandler->CanWatch())))
        _willShowFreeDicePopup->SetValue(true);
    if (KESTRO_FAIL_SOFT(!_uiSystem, *this)) return;
    // The shop is a popup until its screen exists: close whichever the shop is.
    if (IsPopup(_uiSystem->CurrentState()))
        _uiSystem->OnBack();
    else
        _uiSystem->OnBack_Screen();
    if (!_willShowFreeDicePopup || !_willShowFreeDicePopup->Value()) return;
    UIStateBase* reached = _uiSystem->CurrentState();
    if (reached == _homeState) return;  // the home arrival queue shows it
    if (std::find(_excludedStates.begin(), _excludedStates.end(), reached) != _excludedStates.end()) return;
    if (_showFreeDicePopup) _showFreeDicePopup();
    _willShowFreeDicePopup->SetValue(false);
}

}  // namespace kestro
