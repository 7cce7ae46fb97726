/*
 * A click writes this toggle's language to the shared variable; the variable's notification, not
 * the click, then runs Refresh, so toggles subscribed to the same variable give up their selection
 * together.
 */
#include "foundation/UI_LanguageToggle.h"

#include "foundation/Variables.h"

namespace kestro {

void UI_LanguageToggle::OnEnable() {
    if (_toggle) toggleSub_ = _toggle->onValueChanged.Add([this](bool on) { OnToggleChanged(on); });
    if (_currentLanguage) languageSub_ = _currentLanguage->Subscribe([this] { Refresh(); });
    Refresh();
}

void UI_LanguageToggle::OnDisable() {
    toggleSub_.Reset();
    languageSub_.Reset();
}

void UI_LanguageToggle::Refresh() {
    bool selected = _currentLanguage && _currentLanguage->Value() == _language;
    if (_toggle) {
        if (!selected && _toggle->isOn()) _toggle->SetIsOnWithoutNotify(false);
        // The selected toggle is locked, so a click cannot leave the list with no language on.
        _toggle->interactable = !selected;
    }
    for (auto& [key, node] : _stateObjects)
        if (node) node->SetActive(key == selected);
}

void UI_LanguageToggle::OnToggleChanged(bool on) {
    if (on && _currentLanguage) _currentLanguage->SetValue(_language);
}

}  // namespace kestro
