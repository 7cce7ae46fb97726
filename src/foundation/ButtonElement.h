#pragma once
// The button base: routes its button's click to the overridable OnButtonClick while the component is
// enabled. The state and back buttons derive from it; so do the game's own buttons.
#include "engine/Subscription.h"
#include "engine/scene/Selectable.h"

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
    engine::Button* _button = nullptr;
    engine::Subscription click_;
};

class UIStateButton : public ButtonElement {
  public:
    UIStateBase* _state = nullptr;
    void OnButtonClick() override;
};

class UIButton_Back : public ButtonElement {
  public:
    UISystem* _uiSystem = nullptr;
    void OnButtonClick() override;
};

class UIButton_BackScreen : public ButtonElement {
  public:
    UISystem* _uiSystem = nullptr;
    void OnButtonClick() override;
};

}  // namespace kestro
