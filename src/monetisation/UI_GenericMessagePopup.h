#pragma once
// The generic message popup: a title, a message and a row of buttons, each a localization key with its
// action. Opened by its three-argument event, closed by its parameterless one (a button's action usually
// raises that). A second open replaces what is shown.
#include <vector>

#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "foundation/Events.h"
#include "foundation/Reference.h"
#include "foundation/Subscription.h"
#include "monetisation/RewardedAdsHandler.h"

namespace kestro {

class LocalizationSystem;

class UI_GenericMessagePopup : public engine::Component {
  public:
    Required<GenericPopupEvent> _onOpen{"_onOpen"};
    Required<SimpleEvent> _onClose{"_onClose"};
    Required<LocalizationSystem> _localizationSystem{"_localizationSystem"};
    Required<engine::Node> _view{"_view"};
    Required<engine::Text> _title{"_title"};
    Required<engine::Text> _message{"_message"};
    // Where the buttons go, one beside the other.
    Required<engine::Node> _buttons{"_buttons"};

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }
    void Open(const std::string& title, const std::string& message,
              const std::vector<GenericPopupButton>& buttons);
    void Close();

  private:
    Subscription openSub_, closeSub_;
    std::vector<engine::Subscription> clicks_;
};

}  // namespace kestro
