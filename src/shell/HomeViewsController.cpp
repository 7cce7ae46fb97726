/*
 * Decides whether an arrival popup may open, from a per-visit count and a list of identifiers kept
 * across visits.
 */
#include "shell/HomeViewsController.h"

#include <algorithm>

namespace kestro {

bool HomeViewsController::CanOpenView(const IHomeScreenAwaitableView& view) const {
    const HomeScreenViewsData& config = _viewsPrioritiesConfigurable->Value();
    if (!config.IsEnabled) return true;
    if (std::find(_openedViewsCache.begin(), _openedViewsCache.end(), view.UniqueViewIdentifier()) !=
        _openedViewsCache.end())
        return false;
    // With a limit of 1, the first registered view brings the count to 1 and the next is refused
    // until a new visit.
    return _amountTriggeredViews < std::max<int32_t>(0, config.LimitPerSession);
}

void HomeViewsController::RegisterOpenedView(const IHomeScreenAwaitableView& view) {
    // Views shown while the record is off leave no trace, so they can open again once it is on.
    if (!_viewsPrioritiesConfigurable->Value().IsEnabled) return;
    const std::string& id = view.UniqueViewIdentifier();
    if (std::find(_openedViewsCache.begin(), _openedViewsCache.end(), id) == _openedViewsCache.end())
        _openedViewsCache.push_back(id);
    ++_amountTriggeredViews;
}

void HomeViewsController::Activated() {
    UIBehaviour_Component::Activated();
    _homeViewsControllerReady->Invoke();
    _amountTriggeredViews = 0;
}

}  // namespace kestro
