/*
 * Follows the UI system's focus changes between enable and disable, and fades the canvas group
 * when the wanted visibility flips. The system is reached through the first entry of _states, so
 * an empty list or a null first entry leaves the component unsubscribed.
 */
#include "foundation/UIStateBasedObjectEnabler.h"

#include <algorithm>

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "foundation/UISystem.h"

namespace kestro {

void UIStateBasedObjectEnabler::OnEnable() {
    if (_states.empty() || !_states.front() || !_states.front()->System()) return;
    stateSub_ = _states.front()->System()->onStateChanged.Add(
        [this](UIStateBase* const& state, const bool& popup) { CheckActivation(state, popup); });
}

void UIStateBasedObjectEnabler::OnDisable() {
    stateSub_.Reset();
}

void UIStateBasedObjectEnabler::CheckActivation(UIStateBase* state, bool isPopup) {
    if (isPopup && !_checkPopups) return;
    if (std::find(_ignoreStates.begin(), _ignoreStates.end(), state) != _ignoreStates.end()) return;
    bool listed = std::find(_states.begin(), _states.end(), state) != _states.end();
    // Not-equal acts as an exclusive or: a listed state with _inverse set gives false, an unlisted
    // one true.
    bool active = listed != _inverse;
    if (active == _isActivated) return;
    _isActivated = active;
    _content->blocksRaycasts = active;
    if (_fadeTween) _fadeTween->Kill();
    _fadeTween.reset();
    if (auto* scene = GetScene())
        _fadeTween = engine::TweenAlpha(scene->Tweens(), *_content, active ? 1.0f : 0.0f, _fadeDuration);
}

}  // namespace kestro
