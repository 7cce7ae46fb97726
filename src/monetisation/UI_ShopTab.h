#pragma once
// The shop's two tabs: a tab's section shows exactly while the shop's tab variable names it, and a tab
// button chooses it.
#include "foundation/ButtonElement.h"
#include "foundation/Subscription.h"
#include "foundation/UIBehaviour_Component.h"
#include "foundation/Variables.h"

namespace kestro {

class UI_ShopTab : public UIBehaviour_Component {
  public:
    Required<BoolVariable> _coinsSelected{"_coinsSelected"};
    Required<engine::Node> _section{"_section"};
    bool _isCoins = false;

    void Activated() override;
    void Deactivated() override;
    void Redraw();

  private:
    Subscription sub_;
};

class UI_ShopTabButton : public ButtonElement {
  public:
    Required<BoolVariable> _coinsSelected{"_coinsSelected"};
    bool _isCoins = false;
    void OnButtonClick() override { _coinsSelected->SetValue(_isCoins); }
};

}  // namespace kestro
