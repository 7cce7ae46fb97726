#pragma once
// Texts that follow the current language: applied when enabled (once the localization system has
// started) and again whenever the language changes; enabling again in the same language does not
// re-apply.
#include <string>

#include "foundation/Subscription.h"
#include "foundation/TextCase.h"
#include "foundation/TextElement.h"
#include "foundation/Reference.h"

namespace kestro {

class LocalizationSystem;

class UI_LocalizedTextBase : public TextElement {
  public:
    Required<LocalizationSystem> _localizationSystem{"_localizationSystem"};
    bool _subscribed = false;
    std::string _lastLanguageApplied;
    bool _isApplied = false;

    virtual void SetLocalization() = 0;
    void Apply();
    void OnEnable() override;
    void OnDisable() override;

  private:
    Subscription initSub_, languageSub_;
};

// A localized key set into a format with one placeholder {0}.
class LocalizedText_Formatter : public UI_LocalizedTextBase {
  public:
    std::string _localizationKey;
    TextCase _textCase = TextCase::AsIs;
    std::string _format = "{0}";
    void SetLocalization() override;
};

// "v" followed by the app's version, set on the first frame.
class UI_VersionText : public TextElement {
  public:
    std::string appVersion;
    void Start() override { SetText("v" + appVersion); }
    // Start runs only for components that take part in updates.
    bool WantsUpdate() const override { return true; }
};

}  // namespace kestro
