/*
 * Opens the full bank's popup on its own, from the results screen and on arrival at home. Each
 * asset puts a coroutine into a shared promise when it is enabled; the coroutine checks its
 * conditions, records the showing in the bank, then waits in the common helper until the popup's
 * closed event is raised.
 */
#include "events/PiggyBankCompletedSteps.h"

#include <algorithm>

#include "events/PiggyBankSystem.h"
#include "foundation/GameContext.h"
#include "foundation/TimeController.h"

namespace kestro {

engine::Task<void> ShowPiggyBankPopupUntilClosed(engine::TaskScheduler& tasks, UIStateBase& popupState,
                                                 SimpleEvent& closed) {
    // The flag lives in this frame, which outlives the subscription and the wait. The wait is a named
    // local: GCC 12 destroys a lambda made inside a co_await expression twice.
    bool done = false;
    bool* flag = &done;
    // Subscribed before the popup is activated, so a close raised during activation is still
    // noticed.
    Subscription sub = closed.Subscribe([flag] { *flag = true; });
    popupState.Activate();
    auto closedWait = tasks.WaitUntil([flag] { return *flag; });
    co_await closedWait;
}

bool ResultsScreenPiggyBankCompletedHandler::ShouldShowCompletedPiggyBank() const {
    return piggyBankSystem->IsActive() && piggyBankResultsPopup->Value() &&
           piggyBankSystem->IsFinalThresholdReached() && !piggyBankSystem->Data().completedShown;
}

engine::Task<void> ResultsScreenPiggyBankCompletedHandler::OnShowCompletedPiggyBank() {
    if (!ShouldShowCompletedPiggyBank()) co_return;
    // Recorded before the wait, so a second call while the popup is open ends at once.
    piggyBankSystem->SetPiggyBankCompletedShown();
    co_await ShowPiggyBankPopupUntilClosed(Context().tasks, *piggyBankPopupState, *onPiggyBankPopupClosed);
}

void ResultsScreenPiggyBankCompletedHandler::OnEnable() {
    Asset::OnEnable();
    if (!onShowCompletedPiggyBank->IsInitialized())
        onShowCompletedPiggyBank->Set([this] { return OnShowCompletedPiggyBank(); });
}

bool UI_PiggyBankCompletedHomeTrigger::Qualifies() const {
    if (!_system->IsActive() || !_system->IsFinalThresholdReached()) return false;
    const int64_t today = PiggyBankSystem::DayStart(_timeController->NowTimestamp());
    // A stored date before 1970 (a damaged record) counts as never shown.
    const int64_t shown = std::max<int64_t>(0, _system->Data().sessionStartDisplayDateTime);
    // Example: shown on day 100 with a frequency of 1, day 101 gives 1 > 1, which is false, so the
    // popup can return on day 102. A stored date in the future gives a negative count and does not
    // qualify.
    const int64_t days = (today - PiggyBankSystem::DayStart(shown)) / 86400;
    return days > piggyBankSessionStartFrequency->Value();
}

engine::Task<bool> UI_PiggyBankCompletedHomeTrigger::CheckTrigger() {
    // An unset gate counts as permission. Answering true here too lets the arrival queue continue.
    if ((canOpenView && !canOpenView(UniqueViewIdentifier)) || !Qualifies()) co_return true;
    _system->SetPiggyBankSessionStartDisplayTime(_timeController->NowTimestamp());
    co_await ShowPiggyBankPopupUntilClosed(Context().tasks, *piggyBankPopupState, *onPiggyBankPopupClosed);
    // Reported once the popup has closed, not when it opens.
    if (registerOpenedView) registerOpenedView(UniqueViewIdentifier);
    co_return true;
}

void UI_PiggyBankCompletedHomeTrigger::OnEnable() {
    Asset::OnEnable();
    // A function already set on the promise is kept, so enabling again does not replace it.
    if (!_promise->IsInitialized()) _promise->Set([this] { return CheckTrigger(); });
}

}  // namespace kestro
