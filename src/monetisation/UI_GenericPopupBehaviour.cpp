/*
 * Shows a requested title, text and buttons in a fixed set of button slots, and opens the popup's
 * state if it is not already open. Closing goes through the UI system, by a route that depends on
 * whether the popup is the current state.
 */
#include "monetisation/UI_GenericPopupBehaviour.h"

#include <algorithm>

#include "foundation/Localization.h"
#include "foundation/UISystem.h"
#include "monetisation/RewardedAdsHandler.h"

namespace kestro {

void UI_GenericPopupBehaviour::OnEnable() {
    UIBehaviour::OnEnable();
    openSub_ = _onOpenGenericPopup->Subscribe(
        [this](const std::string& title, const std::string& text,
               const std::vector<GenericPopupButton>& buttons) { Open(title, text, buttons); });
    closeSub_ = _onCloseGenericPopup->Subscribe([this] { Close(); });
}

void UI_GenericPopupBehaviour::OnDisable() {
    openSub_.Reset();
    closeSub_.Reset();
    clicks_.clear();
    UIBehaviour::OnDisable();
}

std::string UI_GenericPopupBehaviour::Text(const std::string& key) const {
    // Without a localization system the key itself is shown.
    return _localization ? _localization->Localize(key) : key;
}

void UI_GenericPopupBehaviour::Open(const std::string& titleKey, const std::string& textKey,
                                    const std::vector<GenericPopupButton>& buttons) {
    _title->SetText(Text(titleKey));
    _text->SetText(Text(textKey));
    // The slots are reused between requests, so the previous request's actions must be dropped or
    // a click could run them as well.
    clicks_.clear();
    for (size_t i = 0; i < _buttons.size(); ++i) {
        engine::Button* button = _buttons[i];
        const bool used = i < buttons.size();
        // Slots beyond the request are hidden, clearing what a longer earlier request left
        // showing.
        button->GetNode().SetActive(used);
        if (!used) continue;
        // The buttons shown sit centred in a row.
        const size_t shown = std::min(buttons.size(), _buttons.size());
        const float spacing = 260.0f;
        // Two buttons sit at -130 and 130, three at -260, 0 and 260.
        button->GetNode().rect.anchoredPosition.x = (float(i) - float(shown - 1) / 2.0f) * spacing;
        if (i < _buttonLabels.size()) _buttonLabels[i]->SetText(Text(buttons[i].text));
        std::function<void()> action = buttons[i].action;
        // No action: the button only closes the popup.
        clicks_.push_back(button->onClick.Add([this, action] {
            if (action)
                action();
            else
                Close();
        }));
    }
    // A request arriving while the popup is open only replaces its contents.
    if (!activeStates.empty() && activeStates.front() && !IsOpen()) activeStates.front()->Activate();
}

void UI_GenericPopupBehaviour::Close() {
    if (!IsOpen() || !uiSystem) return;
    // Back would act on whichever state is current, so it is used only when that is this popup.
    // Under another state, the popup is removed by itself.
    if (!activeStates.empty() && uiSystem->CurrentState() == activeStates.front())
        uiSystem->OnBack();
    else if (!activeStates.empty())
        uiSystem->RemoveStateIfExists(activeStates.front());
}

}  // namespace kestro
