#pragma once
// The game's home screen behaviour: at each visit it gives the gated triggers their identifiers and
// orders the chain by the arrival record's priorities (stable: equal priorities keep their authored
// order), runs no chain while the results screen runs its own, and dates the visit on the game clock.
#include "foundation/TimeController.h"
#include "foundation/UI_HomeScreen.h"
#include "shell/HomeScreenViewsData.h"

namespace kestro {

class UI_HomeScreenKestro : public UI_HomeScreen {
  public:
    Required<HomeScreenViewsPriorities_Configurable> _viewsPrioritiesConfigurable{"_viewsPrioritiesConfigurable"};
    // The same event as the gate's: raised as the gate is activated, before the chain is scheduled.
    Required<SimpleEvent> _homeViewsControllerReady{"_homeViewsControllerReady"};
    // True while the results screen runs its own trigger chain.
    Required<BoolVariable> _matchCompletedTriggersActive{"_matchCompletedTriggersActive"};
    // The game clock; none (a shell without the foundation's clock): UTC.
    Optional<TimeController> _timeController{"_timeController"};

    void OnEnable() override;
    void OnDisable() override;
    void DelayedCheckTriggers() override;
    DateTime GetDateTimeNow() override;
    void OnHomeScreenViewsReady();

    // A trigger's place: its priority, or 0 when the map lacks its id; an entry without an id goes last.
    static int32_t PriorityOf(const AwaitableTrigger& trigger, const HomeScreenViewsData& config);

  private:
    Subscription readySub_;
};

}  // namespace kestro
