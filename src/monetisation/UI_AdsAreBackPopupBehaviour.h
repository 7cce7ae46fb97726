#pragma once
// The "ads are back" popup, shown once after the first interstitial that follows a temporary no-ads
// period. The interstitial handler awaits its promise; the wait ends however the popup closes (its
// close button, the back key, or the shop opened from it closing), so the caller never waits for good.
//
//   popup._onShowAdsAReBackPopup = &promise;   // provided while the popup is enabled
//   co_await promise.Get();                    // opens it; completes when it is done
#include "engine/Task.h"
#include "foundation/AwaitablePromises.h"
#include "foundation/ButtonElement.h"
#include "foundation/Events.h"
#include "foundation/UIBehaviour.h"

namespace kestro {

class UISystem;

class UI_AdsAreBackPopupBehaviour : public UIBehaviour {
  public:
    Required<AwaitablePromise> _onShowAdsAReBackPopup{"_onShowAdsAReBackPopup"};
    Required<SimpleEvent> _onCloseShop{"_onCloseShop"};
    bool _adsAreBackBehaviourInProgress = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnClosed() override;

    engine::Task<void> ShowAdsAreBackPopup();
    void OnPopupClosed();
    void OnShopClosed();
    // The shop is opened from the popup: the popup giving way to it does not end the run.
    void ShopOpened() { shopOpen_ = true; }

  private:
    Subscription shopClosedSub_;
    bool shopOpen_ = false;
};

// Opens the shop above the popup and, when the shop closes, puts the layers back.
class UI_AdsAreBackPopupOpenShopButton : public ButtonElement {
  public:
    Required<UIStateBase> _shopState{"_shopState"};
    Required<SimpleEvent> _onCloseShop{"_onCloseShop"};
    Required<UI_AdsAreBackPopupBehaviour> _popup{"_popup"};
    // Raises the shop's layers above the popup while it is open (none: nothing to raise).
    std::function<void(bool raised)> _canvasLayerOverride;

    void OnButtonClick() override;
    void OnCloseShop();

  private:
    Subscription closeSub_;
};

}  // namespace kestro
