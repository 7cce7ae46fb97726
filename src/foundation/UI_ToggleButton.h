#pragma once
// A button that flips a bool variable and shows the icon and holder pictures of its value.
#include <map>
#include <memory>

#include "engine/scene/Graphic.h"
#include "foundation/ButtonElement.h"
#include "foundation/Subscription.h"

namespace kestro {

class BoolVariable;

class UI_ToggleButton : public ButtonElement {
  public:
    BoolVariable* _variable = nullptr;
    engine::Image* _iconImage = nullptr;
    engine::Image* _holderImage = nullptr;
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
