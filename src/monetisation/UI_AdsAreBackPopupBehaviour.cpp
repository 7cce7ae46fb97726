#include "monetisation/UI_AdsAreBackPopupBehaviour.h"

#include "engine/scene/Scene.h"
#include "foundation/GameContext.h"
#include "foundation/UISystem.h"

namespace kestro {

void UI_AdsAreBackPopupBehaviour::OnEnable() {
    UIBehaviour::OnEnable();
    _onShowAdsAReBackPopup->Clear();
    _onShowAdsAReBackPopup->Set([this] { return ShowAdsAreBackPopup(); });
}

void UI_AdsAreBackPopupBehaviour::OnDisable() {
    _onShowAdsAReBackPopup->Clear();
    OnPopupClosed();  // a waiting caller goes on
    UIBehaviour::OnDisable();
}

engine::Task<void> UI_AdsAreBackPopupBehaviour::ShowAdsAreBackPopup() {
    _adsAreBackBehaviourInProgress = true;
    shopOpen_ = false;
    shopClosedSub_ = _onCloseShop->Subscribe([this] { OnShopClosed(); });
    if (!activeStates.empty() && activeStates.front()) activeStates.front()->Activate();
    GameContext* ctx = Ctx();
    if (!ctx) {
        OnPopupClosed();
        co_return;
    }
    co_await ctx->tasks.WaitUntil([this] { return !_adsAreBackBehaviourInProgress; });
}

void UI_AdsAreBackPopupBehaviour::OnClosed() {
    UIBehaviour::OnClosed();
    // Giving way to the shop opened from it is not the end: the shop's closing is.
    if (!shopOpen_) OnPopupClosed();
}

void UI_AdsAreBackPopupBehaviour::OnPopupClosed() {
    shopClosedSub_.Reset();
    shopOpen_ = false;
    _adsAreBackBehaviourInProgress = false;
}

void UI_AdsAreBackPopupBehaviour::OnShopClosed() {
    shopClosedSub_.Reset();
    shopOpen_ = false;
    // The popup is still up when the shop covered it; back closes it. When the shop replaced it, there is
    // nothing of the popup's left to close.
    if (IsOpen() && uiSystem) uiSystem->OnBack();
    OnPopupClosed();
}

void UI_AdsAreBackPopupOpenShopButton::OnButtonClick() {
    _popup->ShopOpened();
    closeSub_ = _onCloseShop->Subscribe([this] { OnCloseShop(); });
    _shopState->Activate();
    if (_canvasLayerOverride) _canvasLayerOverride(true);
}

void UI_AdsAreBackPopupOpenShopButton::OnCloseShop() {
    closeSub_.Reset();
    if (_canvasLayerOverride) _canvasLayerOverride(false);
}

}  // namespace kestro
