#pragma once
// The button base: routes its button's click to the overridable OnButtonClick while the component is
// enabled. The state and back buttons derive from it; so do the game's own buttons.
#include "engine/Subscription.h"
#include "engine/scene/Selectable.h"
#include "foundation/Reference.h"

namespace kestro {

class UIStateBase;
class UISystem;

class ButtonElement : public engine::Component {
  public:
    // The first button on this node or below it (inactive ones included), looked up once.
    engine::Button* ThisButton();
    virtual void OnButtonClick() {}

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    Optional<engine::Button> _button{"_button"};
    engine::Subscription click_;
};

class UIStateButton : public ButtonElement {
  public:
    Required<UIStateBase> _state{"_state"};
    void OnButtonClick() override;
};

class UIButton_Back : public ButtonElement {
  public:
    Required<UISystem> _uiSystem{"_uiSystem"};
    void OnButtonClick() override;
};

class UIButton_BackScreen : public ButtonElement {
  public:
    Required<UISystem> _uiSystem{"_uiSystem"};
    void OnButtonClick() override;
};

}  // namespace kestro
