#pragma once
// A slider bound to a float variable, with the value shown to three decimals (developer menus).
#include <string>

#include "engine/scene/Selectable.h"
#include "foundation/UIBehaviour_Component.h"
#include "foundation/Reference.h"

namespace kestro {

class FloatVariable;

class UI_FloatVariableSlider : public UIBehaviour_Component {
  public:
    Required<FloatVariable> _variable{"_variable"};
    Required<engine::Slider> _slider{"_slider"};
    Required<engine::Text> _valueText{"_valueText"};

    // Deliberately leaves the base activation flag alone.
    void Activated() override;
    void Deactivated() override;
    void OnSliderChanged(float value);
    // Three decimals with thousands separators: 1234.5 -> "1,234.500".
    static std::string FormatN3(float value);

  private:
    engine::Subscription sliderSub_;
};

}  // namespace kestro
