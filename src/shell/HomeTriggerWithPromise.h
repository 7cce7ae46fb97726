#pragma once
// Arrival triggers of the home screen that go through the gate (HomeViewsController):
//  - HomeTriggerWithPromise: the popup belongs to another feature, which offers it through a promise;
//  - UIHomeFreeDiceViewTrigger: the free-dice popup deferred by the shop's close button.
// Both answer yes, so the chain goes on, except that a promise's provider decides for its popup.
#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "foundation/AwaitablePromises.h"
#include "foundation/AwaitableTriggers.h"
#include "foundation/Events.h"
#include "foundation/Variables.h"
#include "match/ui/UI_FreeDiceButton.h"
#include "shell/HomeViewsController.h"

namespace kestro {

class HomeTriggerWithPromise : public engine::Component, public IAwaitableTrigger, public IHomeScreenAwaitableView {
  public:
    Required<HomeViewsController> _homeViewsController{"_homeViewsController"};
    // Set by the feature that owns the popup; it answers at once when it shows nothing.
    Required<AwaitableBoolPromise> _tryShowHomePopup{"_tryShowHomePopup"};
    std::string _uniqueViewIdentifier;

    const std::string& UniqueViewIdentifier() const override { return _uniqueViewIdentifier; }
    void SetupViewUniqueIdentifier(std::string id) override { _uniqueViewIdentifier = std::move(id); }
    engine::Task<bool> CheckTrigger() override;
    bool WantsUpdate() const override { return false; }
};


class UIHomeFreeDiceViewTrigger : public engine::Component,
                                  public IAwaitableTrigger,
                                  public IHomeScreenAwaitableView {
  public:
    Required<HomeViewsController> _homeViewsController{"_homeViewsController"};
    Required<BoolVariable> _willShowFreeDicePopup{"_willShowFreeDicePopup"};
    Required<FreeDicePopupEvent> _onShowFreeDicePopup{"_onShowFreeDicePopup"};
    std::string _uniqueViewIdentifier;

    const std::string& UniqueViewIdentifier() const override { return _uniqueViewIdentifier; }
    void SetupViewUniqueIdentifier(std::string id) override { _uniqueViewIdentifier = std::move(id); }
    engine::Task<bool> CheckTrigger() override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace kestro
