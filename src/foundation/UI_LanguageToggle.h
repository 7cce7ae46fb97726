#pragma once
// One toggle of the language list: on (and not clickable) while its language is the current one;
// turning it on makes its language current.
#include <map>
#include <string>

#include "engine/scene/Selectable.h"
#include "foundation/Subscription.h"

namespace kestro {

class StringVariable;

class UI_LanguageToggle : public engine::Component {
  public:
    StringVariable* _currentLanguage = nullptr;
    engine::Toggle* _toggle = nullptr;
    std::map<bool, engine::Node*> _stateObjects;
    std::string _language;

    void Refresh();
    void OnToggleChanged(bool on);
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    engine::Subscription toggleSub_;
    Subscription languageSub_;
};

}  // namespace kestro
