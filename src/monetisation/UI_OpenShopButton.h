#pragma once
// Opens the shop on its tab (coins or dice); not pressable while one of `_lockPopupStates` is focused.
#include <vector>

#include "engine/scene/Graphic.h"
#include "foundation/Asset.h"
#include "foundation/ButtonElement.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class UIStateBase;
class UISystem;

class UI_OpenShopButton : public ButtonElement {
  public:
    Required<UISystem> _uiSystem{"_uiSystem"};
    Required<UIStateBase> _shopState{"_shopState"};
    Required<BoolVariable> _coinsSelected{"_coinsSelected"};
    std::vector<UIStateBase*> _lockPopupStates;
    bool _isCoins = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnButtonClick() override;
    void UpdateView();
    void OnStateChanged(UIStateBase* state, bool isPopup);

    // Makes `node` (switched off while built, already holding its graphic) a button that opens the shop on
    // the coins or dice tab; null when the registry has no shop (screens built alone).
    static UI_OpenShopButton* Add(engine::Node& node, engine::Graphic& graphic, AssetRegistry& registry,
                                  bool coins);

  private:
    Subscription stateSub_;
};

}  // namespace kestro
