#pragma once
// A button that flips a bool variable and shows the icon and holder pictures of its value.
#include <map>
#include <memory>

#include "engine/scene/Graphic.h"
#include "foundation/ButtonElement.h"
#include "foundation/Subscription.h"
#include "foundation/Reference.h"

namespace kestro {

class BoolVariable;

class UI_ToggleButton : public ButtonElement {
  public:
    Required<BoolVariable> _variable{"_variable"};
    Required<engine::Image> _iconImage{"_iconImage"};
    Required<engine::Image> _holderImage{"_holderImage"};
    std::map<bool, std::shared_ptr<engine::Sprite>> _iconSprites;
    std::map<bool, std::shared_ptr<engine::Sprite>> _holderSprites;

    void OnButtonClick() override;
    void UpdateView();
    void OnEnable() override;
    void OnDisable() override;

  private:
    Subscription variableSub_;
};

}  // namespace kestro
