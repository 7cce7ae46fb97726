/*
 * Fills and shows a message view when the open event fires, and hides it on the close event. Each
 * opening builds its buttons anew and keeps their click subscriptions until the next opening
 * replaces them.
 */
#include "monetisation/UI_GenericMessagePopup.h"

#include "engine/scene/Scene.h"
#include "foundation/Localization.h"
#include "shell/ShellWidgets.h"

namespace kestro {

namespace {
engine::Color ColorOf(GenericButtonColor c) {
    switch (c) {
        case GenericButtonColor::Green:
            return {0.2f, 0.62f, 0.32f, 1};
        case GenericButtonColor::Blue:
            return {0.2f, 0.4f, 0.75f, 1};
        case GenericButtonColor::Red:
            return {0.72f, 0.22f, 0.2f, 1};
        case GenericButtonColor::None:
            break;
    }
    // Grey serves None and also a value outside the enum.
    return {0.35f, 0.38f, 0.42f, 1};
}
}  // namespace

void UI_GenericMessagePopup::OnEnable() {
    openSub_ = _onOpen->Subscribe(
        [this](const std::string& title, const std::string& message,
               const std::vector<GenericPopupButton>& buttons) { Open(title, message, buttons); });
    closeSub_ = _onClose->Subscribe([this] { Close(); });
}

void UI_GenericMessagePopup::OnDisable() {
    openSub_.Reset();
    closeSub_.Reset();
}

void UI_GenericMessagePopup::Open(const std::string& title, const std::string& message,
                                  const std::vector<GenericPopupButton>& buttons) {
    _title->SetText(_localizationSystem->Localize(title));
    _message->SetText(_localizationSystem->Localize(message));
    // The subscriptions belong to the old buttons, so they go before those buttons are destroyed.
    clicks_.clear();
    engine::Scene* scene = GetScene();
    for (const auto& child : _buttons->Children())
        if (scene) scene->Destroy(*child);
    const float width = 360, gap = 40;
    // Centre of the first button in a row centred on 0. Two buttons span 360 + 40 + 360 = 760, so
    // x starts at -380 + 180 = -200 and the second lands at 200.
    float x = -(float(buttons.size()) * width + float(buttons.size() - 1) * gap) / 2 + width / 2;
    int index = 0;
    for (const GenericPopupButton& b : buttons) {
        engine::Button& button =
            shell::AddButton(*_buttons, "PopupButton_" + std::to_string(index++),
                             _localizationSystem->Localize(b.text), {x, 0}, {width, 130}, ColorOf(b.color));
        // The action is copied, as the caller's list may be gone when the click comes. Without an
        // action a click does nothing here.
        clicks_.push_back(button.onClick.Add([action = b.action] {
            if (action) action();
        }));
        x += width + gap;
    }
    _view->SetActive(true);
}

void UI_GenericMessagePopup::Close() {
    _view->SetActive(false);
}

}  // namespace kestro
