#pragma once
// Chooses the arrangement of the home screen's game-mode buttons from a remote text, once, when the
// systems report: "all_home_screen_solo_first", "all_home_screen_online_first", anything else the
// default. The comparison is exact; a later change of the remote text does not rearrange the buttons.
#include <string>

#include "engine/scene/Node.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"

namespace kestro {

class UI_GamemodeButtonsLayout : public engine::Component {
  public:
    static constexpr const char* kSoloFirst = "all_home_screen_solo_first";
    static constexpr const char* kOnlineFirst = "all_home_screen_online_first";

    Required<StringVariable_Configurable> _gamemodeButtonsVariable{"_gamemodeButtonsVariable"};
    Required<SimpleEvent> _onSystemsInitialized{"_onSystemsInitialized"};
    Required<engine::Node> _defaultLayout{"_defaultLayout"};
    Required<engine::Node> _allSoloFirstLayout{"_allSoloFirstLayout"};
    Required<engine::Node> _allOnlineFirstLayout{"_allOnlineFirstLayout"};

    void OnSystemsInitialized();

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    Subscription sub_;
};

}  // namespace kestro
