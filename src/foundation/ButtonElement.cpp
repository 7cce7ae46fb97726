/*
 * Connects a button's click to OnButtonClick between OnEnable and OnDisable; the derived buttons
 * pass it on to a state or to the UI system.
 */
#include "foundation/ButtonElement.h"

#include "foundation/UIStateBase.h"
#include "foundation/UISystem.h"

namespace kestro {

engine::Button* ButtonElement::ThisButton() {
    // A failed lookup is not remembered: while no button is found, each call searches again.
    if (!_button) _button = GetNode().GetComponentInChildren<engine::Button>(true);
    return _button;
}

void ButtonElement::OnEnable() {
    if (auto* b = ThisButton()) click_ = b->onClick.Add([this] { OnButtonClick(); });
}

void ButtonElement::OnDisable() {
    click_.Reset();
}

void UIStateButton::OnButtonClick() {
    if (_state) _state->Activate();
}

void UIButton_Back::OnButtonClick() {
    if (_uiSystem) _uiSystem->OnBack();
}

void UIButton_BackScreen::OnButtonClick() {
    if (_uiSystem) _uiSystem->OnBack_Screen();
}

}  // namespace kestro
