/*
 * Provides a home arrival step that completes at once with true, leaving a promise already set
 * untouched.
 */
#include "monetisation/SubscriptionPackHandler.h"

namespace kestro {

void SubscriptionPackHandler::OnEnable() {
    if (_homeTriggerPromise->IsInitialized()) return;
    _homeTriggerPromise->Set([this] { return TryShowHomePopup(); });
}

engine::Task<bool> SubscriptionPackHandler::TryShowHomePopup() {
    co_return true;
}

}  // namespace kestro
