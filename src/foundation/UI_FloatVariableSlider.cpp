/*
 * Loads the variable into the slider and its label on activation, then writes slider moves back to
 * both until deactivation.
 */
#include "foundation/UI_FloatVariableSlider.h"

#include <cmath>
#include <cstdio>

#include "foundation/Variables.h"

namespace kestro {

std::string UI_FloatVariableSlider::FormatN3(float value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", double(value));
    std::string s = buf;
    size_t start = (s[0] == '-') ? 1 : 0;
    size_t dot = s.find('.');
    if (dot == std::string::npos) dot = s.size();
    // Walks left from the point in threes: "1234567.000" gets commas at 4, then 1. Stopping above
    // start keeps "-123.000" free of a comma after the sign.
    for (long i = long(dot) - 3; i > long(start); i -= 3) s.insert(size_t(i), ",");
    if (s == "-0.000") s = "0.000";
    return s;
}

void UI_FloatVariableSlider::Activated() {
    sliderSub_ = _slider->onValueChanged.Add([this](float v) { OnSliderChanged(v); });
    // Set without notifying, so loading does not write back through OnSliderChanged().
    _slider->SetValueWithoutNotify(_variable->Value());
    if (_valueText) _valueText->SetText(FormatN3(_variable->Value()));
}

void UI_FloatVariableSlider::Deactivated() {
    sliderSub_.Reset();
}

void UI_FloatVariableSlider::OnSliderChanged(float value) {
    if (_variable) _variable->SetValue(value);
    if (_valueText) _valueText->SetText(FormatN3(value));
}

}  // namespace kestro
