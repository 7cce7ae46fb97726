/*
 * Builds and runs a button that picks the shop's tab and then activates the shop state. While
 * enabled it listens for UI state changes and works out afresh, from the system's current state,
 * whether it can be pressed.
 */
#include "monetisation/UI_OpenShopButton.h"

#include <algorithm>

#include "foundation/UIContent.h"
#include "foundation/UISystem.h"
#include "match/ui/MatchScreenContent.h"
#include "monetisation/MonetisationContent.h"

namespace kestro {

UI_OpenShopButton* UI_OpenShopButton::Add(engine::Node& node, engine::Graphic& graphic,
                                          AssetRegistry& registry, bool coins) {
    auto* shopState = registry.Find<UIStateBase>(assets::ShopState);
    if (!shopState) return nullptr;
    auto& button = node.AddComponent<engine::Button>();
    button.targetGraphic = &graphic;
    auto& open = node.AddComponent<UI_OpenShopButton>();
    // The fields are set before the node is switched on, since OnEnable already uses `_uiSystem`
    // and the lock list.
    open._uiSystem = &registry.Get<UISystem>(assets::UISystem);
    open._shopState = shopState;
    open._coinsSelected = &registry.FindOrCreate<BoolVariable>(match_screen_assets::ShopCoinsSelected);
    // Not again while the shop is the focused screen.
    open._lockPopupStates = {shopState};
    open._isCoins = coins;
    return &open;
}

void UI_OpenShopButton::OnEnable() {
    ButtonElement::OnEnable();
    stateSub_ = _uiSystem->onStateChanged.Add(
        [this](UIStateBase* state, bool isPopup) { OnStateChanged(state, isPopup); });
    // The state that is current at this moment raises no change event, so it is checked here once.
    UpdateView();
}

void UI_OpenShopButton::OnDisable() {
    stateSub_.Reset();
    ButtonElement::OnDisable();
}

void UI_OpenShopButton::OnStateChanged(UIStateBase*, bool) {
    UpdateView();
}

void UI_OpenShopButton::UpdateView() {
    // With an empty lock list both sides are end(), so the button stays pressable.
    if (engine::Button* button = ThisButton())
        button->interactable = std::find(_lockPopupStates.begin(), _lockPopupStates.end(),
                                         _uiSystem->CurrentState()) == _lockPopupStates.end();
}

void UI_OpenShopButton::OnButtonClick() {
    // The tab is set first, so that the shop finds the right one when it opens.
    _coinsSelected->SetValue(_isCoins);
    _shopState->Activate();
}

}  // namespace kestro
