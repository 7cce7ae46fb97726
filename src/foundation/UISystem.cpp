/*
 * Keeps the stack of entered UI states and the focused one, and announces changes of focus.
 * Forward moves enter through ChangeState(), which may clear the history, while back moves trim
 * the stack first and then name the state to refocus. Both end in HandleStateChange(), where the
 * focus is set, the analytics event sent and the listeners called. Reload() drops the stack and
 * the focus without telling listeners.
 */
#include "foundation/UISystem.h"

#include <algorithm>

#include "foundation/Analytics.h"
#include "foundation/GameContext.h"

namespace kestro {

void UISystem::Initialize() {
    QuellorySystem::Initialize();
    MarkInitialized(SystemInitializationStatus::Ok);
}

void UISystem::Reset() {
    QuellorySystem::Reset();
    Reload();
}

void UISystem::Reload() {
    _currentState = nullptr;
    _states.clear();
}

void UISystem::ChangeState(UIStateBase* newState) {
    if (!Initialized()) Reset();
    if (auto* cfg = config()) {
        auto& roots = cfg->resetHistoryForStates;
        // Cleared before HandleStateChange() pushes, so a pushed root becomes the sole entry:
        // [Home, Shop] with root Home gives [Home].
        if (newState && std::find(roots.begin(), roots.end(), newState) != roots.end()) _states.clear();
    }
    HandleStateChange(newState, false);
}

void UISystem::HandleStateChange(UIStateBase* newState, bool isBackMove) {
    if (!newState) return;
    // The empty popup is not pushed here; moving forward to it from a popup takes that popup's
    // entry off instead. Back moves skip both branches because their callers have already trimmed
    // the stack.
    if (newState != _emptyPopup && !isBackMove) {
        _states.push_back(newState);
    } else if (newState == _emptyPopup && IsPopup(_currentState) && !isBackMove) {
        RemoveStateIfExists(_currentState);
    }
    UIStateBase* oldState = _currentState;
    bool popup = IsPopup(newState);

    auto& ctx = Context();
    CustomAnalyticsShortcuts::LogEvent(
        ctx.facade, "screen_change",
        {{"from", oldState ? oldState->name : std::string()}, {"to", newState->name}});
    // Set before the listeners run, so they read the new focus, and a nested change sees this
    // state as its old one.
    _currentState = newState;
    onStateChanged.Raise(newState, popup);
    onStatesWillTransition.Raise(oldState, newState);
    if (oldState) {
        std::string oldName = oldState->name, newName = newState->name;
        ctx.logging.UI().Log(
            [oldName, newName] {
                return "HandleStateChange - oldState: " + oldName + ", newState: " + newName;
            },
            LogSeverity::Debug);
    }
}

void UISystem::OnBack() {
    if (auto* cfg = config(); cfg && cfg->removeStateLoops) RemoveStateLoops();
    int popup = GetIndexLastUIStatePopup();
    // [Home, Shop, Popup] loses index 2 and Shop is refocused. Without a popup nothing is erased
    // and the top entry is announced again.
    if (popup >= 0) _states.erase(_states.begin() + popup);
    UIStateBase* target = _states.empty() ? _emptyPopup : _states.back();
    HandleStateChange(target, true);
}

void UISystem::OnBackAll() {
    RemovePopupEntries();
    UIStateBase* target = _states.empty() ? _emptyPopup : _states.back();
    HandleStateChange(target, true);
}

void UISystem::OnBack_Screen() {
    int screen = GetIndexLastUIState();
    if (screen < 0) return;
    _states.erase(_states.begin() + screen);
    screen = GetIndexLastUIState();
    if (screen < 0) return;
    HandleStateChange(_states[size_t(screen)], true);
}

void UISystem::ClearAllPopups() {
    ChangeState(_emptyPopup);
    RemovePopupEntries();
}

void UISystem::RemovePopupEntries() {
    std::erase_if(_states, [](UIStateBase* s) { return IsPopup(s); });
}

bool UISystem::RemoveOneLoop() {
    for (size_t i = 0; i < _states.size(); ++i)
        for (size_t j = i + 1; j < _states.size(); ++j)
            if (_states[j] == _states[i]) {
                // Erases from the first occurrence up to, but not including, the second: [A, B, C,
                // B, D] finds i = 1, j = 3 and leaves [A, B, D].
                _states.erase(_states.begin() + long(i), _states.begin() + long(j));
                return true;
            }
    return false;
}

void UISystem::RemoveStateLoops() {
    // Ends because each successful pass shortens the stack by at least one entry.
    while (RemoveOneLoop()) {
    }
}

void UISystem::RemoveLastState() {
    if (!_states.empty()) _states.pop_back();
}

void UISystem::RemoveLastPopupState() {
    UIStateBase* last = GetLastPopup();
    if (last != _emptyPopup) RemoveStateIfExists(last);
}

void UISystem::RemoveStateIfExists(UIStateBase* state) {
    auto it = std::find(_states.begin(), _states.end(), state);
    if (it != _states.end()) _states.erase(it);
}

bool UISystem::ContainsState(const UIStateBase* state) const {
    return std::find(_states.begin(), _states.end(), state) != _states.end();
}

UIStateBase* UISystem::GetLastPopup() const {
    int i = GetIndexLastUIStatePopup();
    return i < 0 ? _emptyPopup : _states[size_t(i)];
}

int UISystem::GetIndexLastUIState() const {
    for (int i = int(_states.size()) - 1; i >= 0; --i)
        if (IsScreen(_states[size_t(i)])) return i;
    return -1;
}

int UISystem::GetIndexLastUIStatePopup() const {
    for (int i = int(_states.size()) - 1; i >= 0; --i)
        if (IsPopup(_states[size_t(i)])) return i;
    return -1;
}

}  // namespace kestro
