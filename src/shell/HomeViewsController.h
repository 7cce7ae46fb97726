#pragma once
// The gate every home arrival popup asks: CanOpenView before it shows, RegisterOpenedView once it was
// shown. While the arrival record is on, a visit opens at most LimitPerSession gated popups and a view
// opens at most once per run of the app (by its identifier).
//
//   if (!gate.CanOpenView(*this)) co_return true;   // in a trigger's CheckTrigger
//   co_await ShowPopup();  gate.RegisterOpenedView(*this);
#include <string>
#include <vector>

#include "foundation/Events.h"
#include "foundation/UIBehaviour_Component.h"
#include "shell/HomeScreenViewsData.h"

namespace kestro {

// The contract of a gated arrival popup's trigger: its identifier, given by the home screen.
class IHomeScreenAwaitableView {
  public:
    virtual ~IHomeScreenAwaitableView() = default;
    virtual const std::string& UniqueViewIdentifier() const = 0;
    virtual void SetupViewUniqueIdentifier(std::string uniqueIdentifier) = 0;
};

class HomeViewsController : public UIBehaviour_Component {
  public:
    Required<HomeScreenViewsPriorities_Configurable> _viewsPrioritiesConfigurable{"_viewsPrioritiesConfigurable"};
    Required<SimpleEvent> _homeViewsControllerReady{"_homeViewsControllerReady"};
    // Shown during this run of the app; never cleared.
    std::vector<std::string> _openedViewsCache;
    // Gated views opened during the current visit.
    int32_t _amountTriggeredViews = 0;

    bool CanOpenView(const IHomeScreenAwaitableView& view) const;
    void RegisterOpenedView(const IHomeScreenAwaitableView& view);
    // Each home visit: the screen's views are told, then the visit's count starts again.
    void Activated() override;
};

}  // namespace kestro
