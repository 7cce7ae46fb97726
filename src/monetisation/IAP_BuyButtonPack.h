#pragma once
// The buy button of a pack view. A press shows the loading indicator and blocks input ("shop_purchase")
// until the store answers:
//   confirmed: the purchase system has recorded and credited the pack (IAPSystem.h); each currency's
//              fly-in then counts the bar up from the old balance, and the block ends when the last lands;
//   cancelled or pending: nothing is granted (a pending one is granted when the store confirms it);
//   failed:    nothing is granted and the message popup says so.
#include <map>
#include <memory>

#include "engine/Store.h"
#include "foundation/ButtonElement.h"
#include "foundation/Events.h"
#include "monetisation/IAPSystem.h"
#include "monetisation/RewardedAdsHandler.h"

namespace kestro {

class IAPSystem_Pack;
class Items;
class ProcessesVariable;
class ResourcesCollectionHandler;
class UI_IAPPack;

class IAP_BuyButtonBase : public ButtonElement {
  public:
    static constexpr const char* kProcessName = "shop_purchase";

    Required<SimpleEvent> _onShowIngameLoading{"_onShowIngameLoading"};
    Required<SimpleEvent> _onHideIngameLoading{"_onHideIngameLoading"};
    Required<ProcessesVariable> _globalInputBlocked{"_globalInputBlocked"};
    Required<ResourcesCollectionHandler> _resourcesCollectionHandler{"_resourcesCollectionHandler"};
    Required<IAPSystem> _iapSystem{"_iapSystem"};
    Required<Items> _items{"_items"};
    Required<GenericPopupEvent> _onOpenGenericPopup{"_onOpenGenericPopup"};
    Required<SimpleEvent> _onCloseGenericPopup{"_onCloseGenericPopup"};
    // Where each currency's fly-in starts; a currency without one starts at the button.
    std::map<Resource*, engine::Node*> _startPositions;

    void OnButtonClick() override;
    void Awake() override;
    void OnDestroy() override;

    // The pack of the view above the button.
    IAPSystem_Pack* Pack();
    bool Waiting() const;

  protected:
    virtual void PurchaseSucceeded(const PackGrant& grant);
    virtual void OnAnimationCompleted();

  private:
    struct Purchase;
    void Answered(const engine::PurchaseResult& result, const PackGrant* grant);
    void PlayAnimation(const PackGrant& grant);
    UI_IAPPack* _iapPack = nullptr;
    std::shared_ptr<Purchase> purchase_;
};

class IAP_BuyButtonPack : public IAP_BuyButtonBase {};

}  // namespace kestro
