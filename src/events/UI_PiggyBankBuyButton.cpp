/*
 * Turns a press into one shared purchase record, which the store's callbacks and the dice flight
 * keep alive and finish. The grant callback notes the bank's dice and holds the displayed balance.
 * The answer callback then either ends the purchase or starts the flight, whose landing ends it.
 * The grant callback has to run before the answer, which reads the amount noted there.
 */
#include "events/UI_PiggyBankBuyButton.h"

#include <algorithm>
#include <cmath>

#include "economy/Item.h"
#include "economy/Resource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "economy/UI_RewardCollectionBase.h"
#include "economy/VisibleCurrencyHandler.h"
#include "events/IAP_PiggyBank.h"
#include "events/PiggyBankSystem.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/UISystem.h"
#include "monetisation/IAPSystem.h"

namespace kestro {

// One press, from the store's question to the last die's landing. Its callbacks may outlive the button
// (a screen torn down mid-flight): it holds only assets, which outlive every scene.
struct UI_PiggyBankBuyButton::Purchase {
    ProcessesVariable* blocker = nullptr;
    ResourcesCollectionHandler* display = nullptr;
    SimpleEvent* hideLoading = nullptr;
    Resource* dice = nullptr;
    std::weak_ptr<const void> buttonAlive;
    int amount = 0;
    bool answered = false;
    bool released = false;

    // Several paths can end a purchase; the flag matches the one AddProcess with a single
    // RemoveProcess.
    void Release() {
        if (released) return;
        released = true;
        blocker->RemoveProcess(kProcessName);
    }
};

void UI_PiggyBankBuyButton::UpdateView() {
    const bool buyable = _system->IsThresholdReached();
    if (engine::Button* button = ThisButton()) button->interactable = buyable;
    buttonImage->color = buyable ? activeColor : greyColor;
}

void UI_PiggyBankBuyButton::OnEnable() {
    ButtonElement::OnEnable();
    UpdateView();
}

bool UI_PiggyBankBuyButton::Waiting() const {
    return purchase_ && !purchase_->released;
}

void UI_PiggyBankBuyButton::OnDestroy() {
    // Gone before the store answered: no block stays behind; the answer still grants.
    if (purchase_ && !purchase_->answered) purchase_->Release();
}

void UI_PiggyBankBuyButton::OnButtonClick() {
    if (clickOverride) {
        clickOverride();
        return;
    }
    // Waiting lasts until the dice have landed, so a second press during the flight does nothing.
    // The bank is asked again because the drawn state may be old.
    if (Waiting() || !_system->IsActive() || !_system->IsThresholdReached()) return;
    IAP_PiggyBank* pack = OfferedPiggyBankPack(*_system, milestoneIAP, finalMilestoneIAP);
    onShowIngameLoading->Invoke();
    auto purchase = std::make_shared<Purchase>();
    purchase->blocker = globalInputBlocked;
    purchase->display = _resourcesCollectionHandler;
    purchase->hideLoading = onHideIngameLoading;
    purchase->dice = diceResource->variable;
    purchase->buttonAlive = Life().Watch();
    // The block and `purchase_` are both set before Buy, since an answer given inside that call
    // already uses them.
    purchase->blocker->AddProcess(kProcessName);
    purchase_ = purchase;
    // The grant callback captures the bank, not `this`, because it runs without checking that the
    // button still exists.
    PiggyBankSystem* bank = _system;
    _iapSystem->Buy(
        *pack,
        [purchase, this](const engine::PurchaseResult& result, const PackGrant* grant) {
            purchase->answered = true;
            // `this` may be used only after this check. With the button gone, the indicator, the
            // display hold and the block are ended through the record's own pointers.
            if (!purchase->buttonAlive.expired()) {
                Answered(result, grant, purchase->amount);
                return;
            }
            purchase->hideLoading->Invoke();
            purchase->display->SetAnimationInProgress(*purchase->dice, false);
            purchase->Release();
        },
        [purchase, bank](IAPSystem_Pack&) {
            // The bar keeps the balance before the grant and counts the bank's dice up as they land.
            purchase->amount = bank->Data().diceAmount;
            purchase->display->SetAnimationInProgress(*purchase->dice, true);
            purchase->display->SetDisplayValue(*purchase->dice, purchase->dice->Value());
        });
}

void UI_PiggyBankBuyButton::Answered(const engine::PurchaseResult& result, const PackGrant* grant,
                                     int amount) {
    onHideIngameLoading->Invoke();
    // A non-null grant decides success, not the outcome value.
    if (grant) {
        PurchaseSucceeded(amount);
        return;
    }
    if (result.outcome == engine::PurchaseOutcome::Failed) {
        // The message can be closed after this button is gone, so its callback captures the event
        // alone.
        SimpleEvent* close = _onCloseGenericPopup;
        _onOpenGenericPopup->Invoke("purchase_failed_title", "purchase_failed",
                                    {GenericPopupButton(
                                        "ok", [close] { close->Invoke(); }, GenericButtonColor::Green)});
    }
    // Not confirmed: nothing was granted and the display never left the balance.
    _resourcesCollectionHandler->SetAnimationInProgress(*diceResource->variable, false);
    purchase_->Release();
}

void UI_PiggyBankBuyButton::PurchaseSucceeded(int amount) {
    auto purchase = purchase_;
    Resource& dice = *diceResource->variable;
    ResourcesCollectionHandler* display = _resourcesCollectionHandler;
    VisibleCurrencyHandler* layer = visibleCurrencyHandler;
    UISystem* ui = uiSystem;
    // The balance already includes the grant: with 250 dice now and 100 from the bank, the count
    // runs from 150 to 250.
    const int start = dice.Value() - amount;
    layer->IncreaseLayerCurrency();
    // Holds the record and plain pointers instead of `this`, as the dice may land after the popup
    // has been torn down.
    auto landed = [purchase, display, layer, ui, &dice] {
        layer->DecreaseLayerCurrency();
        display->SetAnimationInProgress(dice, false);
        purchase->Release();
        // The popup closes once its dice are home, unless it already went.
        if (!purchase->buttonAlive.expired()) ui->OnBack();
    };
    auto progress = [display, &dice, start, amount](float p) {
        // Progress after the landing is ignored. Clamping keeps an overshooting `p` from showing
        // more than was granted; from 150 with 100 dice, p = 0.25 shows 175.
        if (display->IsAnimationInProgress(dice))
            display->SetDisplayValue(dice, start + int(std::nearbyint(std::clamp(p, 0.f, 1.f) * amount)));
    };
    UI_RewardCollectionBase* flight = diceResource->rewardCollectionBase;
    // With no flight or no dice, the landing runs directly, so the currency layer and the input
    // block are still undone.
    if (!flight || amount <= 0) {
        landed();
        return;
    }
    const engine::Vec2 from =
        diceStartPosition ? diceStartPosition->rect.WorldCenter() : GetNode().rect.WorldCenter();
    flight->OnCollected(from, landed, progress);
}

}  // namespace kestro
