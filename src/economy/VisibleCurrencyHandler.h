#pragma once
// Which currency the top bar shows (dice or coins), and whether the bar draws above the open popups
// while rewards fly into it. The bars listen and slide; a caller that must wait for the slide passes a
// completion action, which runs once the bar is in place (at once when it already shows that currency).
//
//   visible.SetCurrencyVisible(coins, [&] { StartFlight(); });
//   visible.IncreaseLayerCurrency();  ...  visible.DecreaseLayerCurrency();  // no counting
#include <functional>

#include "foundation/Asset.h"
#include "foundation/Subscription.h"

namespace kestro {

class KestroResource;

class VisibleCurrencyHandler : public Asset {
  public:
    KestroResource* visibleCurrency = nullptr;
    ListenerList<std::function<void()>> onVisibleCurrencyChanged;
    ListenerList<bool> onCurrencyLayerChanged;

    void SetCurrencyVisible(KestroResource& currency);
    void SetCurrencyVisible(KestroResource& currency, std::function<void()> onComplete);
    void IncreaseLayerCurrency() { onCurrencyLayerChanged.Raise(true); }
    void DecreaseLayerCurrency() { onCurrencyLayerChanged.Raise(false); }
};

}  // namespace kestro
