/*
 * Passes the label's own node along with its category, so the listener can place the tooltip.
 */
#include "match/ui/UI_BoardTooltipButton.h"

namespace kestro {

void UI_BoardTooltipButton::OnButtonClick() {
    if (_inputBlocked->Value() != 0 || _isTutorialActive->Value()) return;
    _onTooltipShow->Invoke(_diceCombination, &GetNode());
}

}  // namespace kestro
