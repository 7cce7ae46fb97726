#pragma once
// The no-internet popup: a feature raises its request with the localization key of the explanation and a
// callback, which runs once the popup has closed. A request while it is open replaces the callback.
//
//   onNoInternet.Invoke("no_internet_opponent", [] { home.Activate(); });
#include <functional>
#include <string>

#include "engine/scene/Graphic.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/UIBehaviour.h"

namespace kestro {

class LocalizationSystem;

class UIBehaviour_NoInternet : public UIBehaviour {
  public:
    Required<StringActionEvent> _onNoInternet{"_onNoInternet"};
    Required<LocalizationSystem> _localizationSystem{"_localizationSystem"};
    Required<engine::Text> _infoText{"_infoText"};

    void OnNoInternet(const std::string& info, std::function<void()> onClosed);
    void OnEnable() override;
    void OnDisable() override;
    void OnClosed() override;

  private:
    std::function<void()> _onClosed;
    Subscription requestSub_;
};

}  // namespace kestro
