/*
 * Enabling sets the text at once if the system has started, otherwise from its start event; later
 * language changes arrive through a second subscription. Apply records the language before
 * SetLocalization runs, which lets a later enable compare and skip.
 */
#include "foundation/UI_LocalizedTextBase.h"

#include "foundation/FailSoft.h"
#include "foundation/Localization.h"

namespace kestro {

void UI_LocalizedTextBase::Apply() {
    if (KESTRO_FAIL_SOFT(!_localizationSystem, *this)) return;
    _lastLanguageApplied = _localizationSystem->Language();
    SetLocalization();
}

void UI_LocalizedTextBase::OnEnable() {
    if (KESTRO_FAIL_SOFT(!_localizationSystem, *this)) return;
    if (!_localizationSystem->Initialized()) {
        _subscribed = true;
        initSub_ = _localizationSystem->onSystemInitialized.Add([this] {
            _isApplied = true;
            Apply();
        });
    } else if (_isApplied) {
        // No language change is heard while disabled, so one made meanwhile is caught here.
        if (_localizationSystem->Language() != _lastLanguageApplied) Apply();
    } else {
        _isApplied = true;
        Apply();
    }
    if (_localizationSystem->CurrentLanguage)
        languageSub_ = _localizationSystem->CurrentLanguage->Subscribe([this] { Apply(); });
}

void UI_LocalizedTextBase::OnDisable() {
    if (_subscribed) initSub_.Reset();
    _subscribed = false;
    languageSub_.Reset();
}

void LocalizedText_Formatter::SetLocalization() {
    std::string value = _localizationSystem->Localize(_localizationKey, _textCase);
    std::string text = _format;
    // Only the first {0} is replaced; a format without one is shown as it stands.
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    SetText(text);
}

}  // namespace kestro
