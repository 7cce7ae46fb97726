/*
 * Waits for the systems' event while enabled, then switches the three layout nodes according to
 * the remote text.
 */
#include "shell/UI_GamemodeButtonsLayout.h"

namespace kestro {

void UI_GamemodeButtonsLayout::OnEnable() {
    if (_onSystemsInitialized) sub_ = _onSystemsInitialized->Subscribe([this] { OnSystemsInitialized(); });
}

void UI_GamemodeButtonsLayout::OnDisable() {
    sub_.Reset();
}

void UI_GamemodeButtonsLayout::OnSystemsInitialized() {
    const std::string text = _gamemodeButtonsVariable ? _gamemodeButtonsVariable->Value() : std::string();
    // The two texts differ, so at most one flag is true and one arrangement is chosen; without the
    // variable it is the default.
    const bool soloFirst = text == kSoloFirst;
    const bool onlineFirst = text == kOnlineFirst;
    if (_defaultLayout) _defaultLayout->SetActive(!soloFirst && !onlineFirst);
    if (_allSoloFirstLayout) _allSoloFirstLayout->SetActive(soloFirst);
    if (_allOnlineFirstLayout) _allOnlineFirstLayout->SetActive(onlineFirst);
}

}  // namespace kestro
