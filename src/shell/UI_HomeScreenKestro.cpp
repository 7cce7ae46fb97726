/*
 * Extends the base home screen with an ordering step, run when the views report ready, and a check
 * that can hold back the trigger chain. The order is written into the base's own trigger list.
 */
#include "shell/UI_HomeScreenKestro.h"

#include <algorithm>
#include <limits>

#include "shell/HomeViewsController.h"

namespace kestro {

void UI_HomeScreenKestro::OnEnable() {
    UI_HomeScreen::OnEnable();
    readySub_ = _homeViewsControllerReady->Subscribe([this] { OnHomeScreenViewsReady(); });
}

void UI_HomeScreenKestro::OnDisable() {
    readySub_.Reset();
    UI_HomeScreen::OnDisable();
}

int32_t UI_HomeScreenKestro::PriorityOf(const AwaitableTrigger& trigger, const HomeScreenViewsData& config) {
    // The sort is ascending, so the largest value puts the entry at the end.
    if (trigger.SortingID().empty()) return std::numeric_limits<int32_t>::max();
    auto it = config.ViewPriorities.find(trigger.SortingID());
    // With a = 5 and b = -1 in the map, the order is b, unlisted ids (0), a, then entries without
    // an id.
    return it == config.ViewPriorities.end() ? 0 : it->second;
}

void UI_HomeScreenKestro::OnHomeScreenViewsReady() {
    const HomeScreenViewsData& config = _viewsPrioritiesConfigurable->Value();
    // A disabled record leaves both identifiers and order as they are.
    if (!config.IsEnabled) return;
    auto& triggers = _awaitableTriggers.triggers;
    for (AwaitableTrigger& entry : triggers)
        if (auto* view = dynamic_cast<IHomeScreenAwaitableView*>(entry._awaitableTrigger))
            view->SetupViewUniqueIdentifier(entry.SortingID());
    std::stable_sort(triggers.begin(), triggers.end(), [&config](const AwaitableTrigger& a, const AwaitableTrigger& b) {
        return PriorityOf(a, config) < PriorityOf(b, config);
    });
}

void UI_HomeScreenKestro::DelayedCheckTriggers() {
    if (_matchCompletedTriggersActive->Value()) return;
    UI_HomeScreen::DelayedCheckTriggers();
}

DateTime UI_HomeScreenKestro::GetDateTimeNow() {
    return _timeController ? _timeController->Now() : UI_HomeScreen::GetDateTimeNow();
}

}  // namespace kestro
