/*
 * A click only writes the variable; the pictures change when its notification reaches UpdateView,
 * so a write from elsewhere shows the same way.
 */
#include "foundation/UI_ToggleButton.h"

#include "foundation/Variables.h"

namespace kestro {

void UI_ToggleButton::OnEnable() {
    ButtonElement::OnEnable();
    if (_variable) variableSub_ = _variable->Subscribe([this] { UpdateView(); });
    UpdateView();
}

void UI_ToggleButton::OnDisable() {
    variableSub_.Reset();
    ButtonElement::OnDisable();
}

void UI_ToggleButton::OnButtonClick() {
    if (_variable) _variable->SetValue(!_variable->Value());
}

void UI_ToggleButton::UpdateView() {
    bool v = _variable->Value();
    // Without the count test, operator[] would insert an empty sprite for a missing value.
    if (_iconImage && _iconSprites.count(v)) _iconImage->sprite = _iconSprites[v];
    if (_holderImage && _holderSprites.count(v)) _holderImage->sprite = _holderSprites[v];
}

}  // namespace kestro
