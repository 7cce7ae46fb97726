#include "shell/HomeTriggerWithPromise.h"

#include "foundation/GameContext.h"

namespace kestro {

engine::Task<bool> HomeTriggerWithPromise::CheckTrigger() {
    if (!_homeViewsController->CanOpenView(*this)) co_return true;
    engine::Task<bool> shown = _tryShowHomePopup->Get();
    // Decided at once: nothing was shown, so the visit's limit is not used up.
    if (shown.IsDone()) co_return true;
    const bool goOn = co_await shown;
    _homeViewsController->RegisterOpenedView(*this);
    co_return goOn;
}

engine::Task<bool> UIHomeFreeDiceViewTrigger::CheckTrigger() {
    if (!_homeViewsController->CanOpenView(*this) || !_willShowFreeDicePopup->Value()) co_return true;
    _willShowFreeDicePopup->SetValue(false);
    engine::TaskCompletionSource<void> closed(_willShowFreeDicePopup->Context().tasks);
    // Without a popup to answer, the request logs once and the chain goes on at once.
    const bool answered = _onShowFreeDicePopup->HasListeners();
    _onShowFreeDicePopup->Invoke(
        FreeDicePopupData{[closed]() mutable { closed.TrySetResult(); }, "close_shop", "free_dice", 1, false});
    if (!answered) co_return true;
    co_await closed.Task();
    _homeViewsController->RegisterOpenedView(*this);
    co_return true;
}

}  // namespace kestro
