#pragma once
// While the shop is open the bar shows the currency of the shop's tab (coins or dice) and follows tab
// changes; closing the shop shows again what the bar showed when it opened.
#include "engine/scene/Node.h"
#include "foundation/Reference.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class KestroResource;
class UIStateBase;
class UISystem;
class VisibleCurrencyHandler;

class UI_VisibleShopCurrencies : public engine::Component {
  public:
    Required<UISystem> _uiSystem{"_uiSystem"};
    Required<UIStateBase> _shopState{"_shopState"};
    Required<BoolVariable> _coinsSelected{"_coinsSelected"};
    Required<VisibleCurrencyHandler> _visibleCurrencyHandler{"_visibleCurrencyHandler"};
    Required<KestroResource> _diceCurrency{"_diceCurrency"};
    Required<KestroResource> _coinsCurrency{"_coinsCurrency"};
    KestroResource* _openedCurrency = nullptr;

    void OnEnable() override;
    void OnDisable() override { subs_.Clear(); }
    bool WantsUpdate() const override { return false; }

    void OnShopOpened();
    void OnShopClosed();
    bool ShopOpen() const { return open_; }

  private:
    void ShowTab();
    SubscriptionBag subs_;
    bool open_ = false;
};

}  // namespace kestro
