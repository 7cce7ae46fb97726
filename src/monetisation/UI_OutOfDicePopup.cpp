#include "monetisation/UI_OutOfDicePopup.h"

#include "foundation/Analytics.h"
#include "foundation/GameContext.h"
#include "foundation/UISystem.h"

namespace kestro {

void UI_OutOfDicePopup::OnEnable() {
    UIBehaviour::OnEnable();
    if (_onOpenOufOfDicePopup) openSub_ = _onOpenOufOfDicePopup->Subscribe([this] { OnOpenPopup(); });
}

void UI_OutOfDicePopup::OnDisable() {
    openSub_.Reset();
    UIBehaviour::OnDisable();
}

void UI_OutOfDicePopup::OnOpenPopup() {
    if (activeStates.empty() || !activeStates.front()) return;
    activeStates.front()->Activate();
    Report("pop-up shown");
}

void UI_OutOfDicePopup::OnClosed() {
    UIBehaviour::OnClosed();
    Report("pop-up closed");
}

void UI_OutOfDicePopup::Report(const char* action) {
    if (GameContext* ctx = Ctx())
        CustomAnalyticsShortcuts::LogEvent(ctx->facade, "out_of_rolls_popup", {{"action", action}});
}

void IAP_BuyButtonOutOfDice::PurchaseSucceeded(const PackGrant& grant) {
    IAP_BuyButtonBase::PurchaseSucceeded(grant);
    _popup->Report("exclusive_offer_purchased");
}

void IAP_BuyButtonOutOfDice::OnAnimationCompleted() {
    IAP_BuyButtonBase::OnAnimationCompleted();
    _uiSystem->OnBack();
}

}  // namespace kestro
