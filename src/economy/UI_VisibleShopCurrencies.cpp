/*
 * Switches the handler's visible currency as the UI system enters and leaves the shop state. One
 * listener follows state transitions, the other re-applies the tab's currency while open_ is set,
 * and _openedCurrency carries the earlier currency from opening to closing.
 */
#include "economy/UI_VisibleShopCurrencies.h"

#include "economy/KestroResource.h"
#include "economy/VisibleCurrencyHandler.h"
#include "foundation/FailSoft.h"
#include "foundation/UISystem.h"

namespace kestro {

void UI_VisibleShopCurrencies::OnEnable() {
    if (KESTRO_FAIL_SOFT(!_uiSystem || !_shopState || !_coinsSelected || !_visibleCurrencyHandler, *this))
        return;
    subs_ += _uiSystem->onStatesWillTransition.Add([this](UIStateBase* from, UIStateBase* to) {
        if (to == _shopState && !open_)
            OnShopOpened();
        else if (from == _shopState && to != _shopState && open_)
            OnShopClosed();
    });
    subs_ += _coinsSelected->Subscribe([this] {
        if (open_) ShowTab();
    });
}

void UI_VisibleShopCurrencies::OnShopOpened() {
    open_ = true;
    // Saved before ShowTab replaces it; if it is null, closing leaves the bar as it is.
    _openedCurrency = _visibleCurrencyHandler->visibleCurrency;
    ShowTab();
}

void UI_VisibleShopCurrencies::OnShopClosed() {
    open_ = false;
    if (_openedCurrency) _visibleCurrencyHandler->SetCurrencyVisible(*_openedCurrency);
}

void UI_VisibleShopCurrencies::ShowTab() {
    KestroResource* tab = _coinsSelected->Value() ? _coinsCurrency : _diceCurrency;
    if (tab) _visibleCurrencyHandler->SetCurrencyVisible(*tab);
}

}  // namespace kestro
