/*
 * Follows the tab variable only while activated, and redraws on activation to catch a change made
 * in the meantime.
 */
#include "monetisation/UI_ShopTab.h"

namespace kestro {

void UI_ShopTab::Activated() {
    UIBehaviour_Component::Activated();
    sub_ = _coinsSelected->Subscribe([this] { Redraw(); });
    Redraw();
}

void UI_ShopTab::Deactivated() {
    sub_.Reset();
    UIBehaviour_Component::Deactivated();
}

void UI_ShopTab::Redraw() {
    _section->SetActive(_coinsSelected->Value() == _isCoins);
}

}  // namespace kestro
