/*
 * Takes reward requests from an event, opens the popup's first active state for them and runs the
 * request's completion when the popup closes. The collect and double handlers only report the
 * choice to analytics; closing is a separate call.
 */
#include "economy/UI_RewardsCollectBehaviour.h"

#include "foundation/AnalyticsEventsHandler.h"
#include "foundation/UIStateBase.h"
#include "foundation/UISystem.h"
#include "monetisation/AdsSystem.h"

namespace kestro {

void UI_RewardsCollectBehaviour::OnEnable() {
    UIBehaviour::OnEnable();
    requestSub_ = _onRewardsReceived->Subscribe(
        [this](const RewardReceiveData& request) { OnRewardsReceived(request); });
}

void UI_RewardsCollectBehaviour::OnDisable() {
    requestSub_.Reset();
    UIBehaviour::OnDisable();
}

void UI_RewardsCollectBehaviour::OnRewardsReceived(const RewardReceiveData& request) {
    // Stored before the state is activated, so views that read the rewards while opening find the
    // new ones.
    rewards = request.rewards;
    record_ = request.record;
    ++requests_;
    // Read before the activation below, which may open the popup and hide whether it was open
    // already.
    const bool wasOpen = IsOpen();
    if (!activeStates.empty() && activeStates.front()) activeStates.front()->Activate();
    _onComplete = request.onCollect;
    type = request.type;
    // Already open, the popup does not open again: its views take the new request now.
    if (wasOpen) ForEachComponent(false, [](UIBehaviour_Component& c) { c.Activated(); });
}

void UI_RewardsCollectBehaviour::OnOpened() {
    UIBehaviour::OnOpened();
    if (_onOpened) _onOpened();
}

void UI_RewardsCollectBehaviour::OnClosed() {
    UIBehaviour::OnClosed();
    if (_onClosed) _onClosed();
    // Once: a later close of the same popup has nothing to complete.
    if (auto done = std::exchange(_onComplete, nullptr)) done();
}

void UI_RewardsCollectBehaviour::OnCollect() {
    _analyticsEventsHandler->RewardPopupActionCollect(_adsSystem->rewardedAds.IsReady(), type);
}

void UI_RewardsCollectBehaviour::OnDouble() {
    _analyticsEventsHandler->RewardPopupActionDouble(type);
}

void UI_RewardsCollectBehaviour::Close() {
    // Closing goes through the UI system's back step, and does nothing when the popup is not open.
    if (IsOpen() && uiSystem) uiSystem->OnBack();
}

}  // namespace kestro
