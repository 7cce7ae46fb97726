#pragma once
// A localized label whose key is itself a variable (remote-configurable): the online mode's button
// text. It follows the language like every localized text, and the key's changes as well.
#include "foundation/Subscription.h"
#include "foundation/UI_LocalizedTextBase.h"
#include "foundation/Variables.h"

namespace kestro {

class UI_ConfigurableLocalizedText : public UI_LocalizedTextBase {
  public:
    // Its value is a localization key.
    Required<StringVariable> _onlineButtonKey{"_onlineButtonKey"};

    void SetLocalization() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Subscription keySub_;
};

}  // namespace kestro
