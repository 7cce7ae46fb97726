#pragma once
// The piggy-bank popup's buy button. It offers the final pack once the bank is full, else the milestone
// pack, and is pressable (not grey) only from the milestone's minimum on. A press shows the loading
// indicator and blocks input ("piggy_bank_purchase") until the store answers:
//   confirmed: the pack's grant has already credited the dice and bought the bank (IAP_PiggyBank.h);
//              the bar holds the old balance and counts up as the dice fly in, then the block ends and
//              the popup closes;
//   cancelled, failed or pending: nothing is granted, the indicator hides and the block ends (a failure
//              also says so in the message popup).
#include <memory>

#include "engine/Store.h"
#include "events/UI_PiggyBankPopupElements.h"
#include "foundation/ButtonElement.h"
#include "foundation/Events.h"
#include "monetisation/RewardedAdsHandler.h"

namespace kestro {

class IAPSystem;
class ItemResource;
class ProcessesVariable;
class ResourcesCollectionHandler;
class UISystem;
class VisibleCurrencyHandler;
struct PackGrant;

class UI_PiggyBankBuyButton : public ButtonElement, public IPiggyBankUIElement {
  public:
    static constexpr const char* kProcessName = "piggy_bank_purchase";

    Required<PiggyBankSystem> _system{"_system"};
    Required<SimpleEvent> onShowIngameLoading{"onShowIngameLoading"};
    Required<SimpleEvent> onHideIngameLoading{"onHideIngameLoading"};
    Required<ProcessesVariable> globalInputBlocked{"globalInputBlocked"};
    Required<IAP_PiggyBank> milestoneIAP{"milestoneIAP"};
    Required<IAP_PiggyBank> finalMilestoneIAP{"finalMilestoneIAP"};
    // The dice item: its balance and its fly-in.
    Required<ItemResource> diceResource{"diceResource"};
    Required<IAPSystem> _iapSystem{"_iapSystem"};
    Required<UISystem> uiSystem{"uiSystem"};
    Required<VisibleCurrencyHandler> visibleCurrencyHandler{"visibleCurrencyHandler"};
    Required<ResourcesCollectionHandler> _resourcesCollectionHandler{"_resourcesCollectionHandler"};
    Required<GenericPopupEvent> _onOpenGenericPopup{"_onOpenGenericPopup"};
    Required<SimpleEvent> _onCloseGenericPopup{"_onCloseGenericPopup"};
    Required<engine::Image> buttonImage{"buttonImage"};
    Optional<engine::Node> diceStartPosition{"diceStartPosition"};
    engine::Color activeColor{0.2f, 0.62f, 0.32f, 1};
    engine::Color greyColor{0.4f, 0.4f, 0.4f, 1};
    // The tutorial's "got it" takes the click for a while (null: the purchase).
    std::function<void()> clickOverride;

    void UpdateView() override;
    // Drawn each time the popup opens.
    void OnEnable() override;
    void OnButtonClick() override;
    void OnDestroy() override;
    bool Waiting() const;

  private:
    struct Purchase;
    void Answered(const engine::PurchaseResult& result, const PackGrant* grant, int amount);
    void PurchaseSucceeded(int amount);
    std::shared_ptr<Purchase> purchase_;
};

}  // namespace kestro
