#pragma once
// One toggle of the language list: on (and not clickable) while its language is the current one;
// turning it on makes its language current.
#include <map>
#include <string>

#include "engine/scene/Selectable.h"
#include "foundation/Subscription.h"
#include "foundation/Reference.h"

namespace kestro {

class StringVariable;

class UI_LanguageToggle : public engine::Component {
  public:
    Required<StringVariable> _currentLanguage{"_currentLanguage"};
    Required<engine::Toggle> _toggle{"_toggle"};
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
