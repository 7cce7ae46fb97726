/*
 * Shows the translation of the key held by a variable, and applies it again when that variable
 * changes while the label is enabled.
 */
#include "shell/UI_ConfigurableLocalizedText.h"

#include "foundation/Localization.h"

namespace kestro {

void UI_ConfigurableLocalizedText::OnEnable() {
    UI_LocalizedTextBase::OnEnable();
    if (_onlineButtonKey) keySub_ = _onlineButtonKey->Subscribe([this] { Apply(); });
}

void UI_ConfigurableLocalizedText::OnDisable() {
    // Released before the base, the reverse of OnEnable.
    keySub_.Reset();
    UI_LocalizedTextBase::OnDisable();
}

void UI_ConfigurableLocalizedText::SetLocalization() {
    SetText(_localizationSystem->Localize(_onlineButtonKey->Value()));
}

}  // namespace kestro
