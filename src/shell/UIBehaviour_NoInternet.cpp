/*
 * Turns a request into an open popup: it logs the event, fills in the text, keeps the callback and
 * activates the first active state. Requests are heard only while the component is enabled.
 * Closing hands the kept callback back.
 */
#include "shell/UIBehaviour_NoInternet.h"

#include "foundation/Analytics.h"
#include "foundation/GameContext.h"
#include "foundation/Localization.h"
#include "foundation/UIStateBase.h"
#include "foundation/UISystem.h"

namespace kestro {

void UIBehaviour_NoInternet::OnEnable() {
    UIBehaviour::OnEnable();
    requestSub_ =
        _onNoInternet->Subscribe([this](const std::string& info, const std::function<void()>& onClosed) {
            OnNoInternet(info, onClosed);
        });
}

void UIBehaviour_NoInternet::OnDisable() {
    requestSub_.Reset();
    UIBehaviour::OnDisable();
}

void UIBehaviour_NoInternet::OnNoInternet(const std::string& info, std::function<void()> onClosed) {
    // Read before the popup's own state is activated below, so the event names the screen the
    // request came up on.
    const UIStateBase* current = uiSystem ? uiSystem->CurrentState() : nullptr;
    CustomAnalyticsShortcuts::LogEvent(_onNoInternet->Context().facade, "no_internet_popup",
                                       {{"screen", current ? current->name : std::string()}});
    _infoText->SetText(_localizationSystem->Localize(info));
    _onClosed = std::move(onClosed);
    if (!activeStates.empty() && activeStates.front()) activeStates.front()->Activate();
}

void UIBehaviour_NoInternet::OnClosed() {
    UIBehaviour::OnClosed();
    // Emptied before the call, so a callback that raises a new request keeps the callback stored
    // by it.
    auto callback = std::move(_onClosed);
    _onClosed = nullptr;
    if (callback) callback();
}

}  // namespace kestro
