/*
 * Follows the UI system's state changes between Activated and Deactivated, and derives the tab's
 * look from the current state. Each update sets whether the button can be pressed, while colour
 * and scale are touched only when the tab turns active or inactive.
 */
#include "shell/UI_BottomNavBarElementView.h"

#include <algorithm>

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "foundation/FailSoft.h"
#include "foundation/UISystem.h"

namespace kestro {

void UI_BottomNavBarElementView::Awake() {
    // An image or button assigned beforehand is kept; otherwise the node's own is taken.
    if (!_image) _image = GetNode().GetComponent<engine::Image>();
    if (!_button) _button = GetNode().GetComponent<engine::Button>();
}

void UI_BottomNavBarElementView::Activated() {
    UIBehaviour_Component::Activated();
    if (UISystem* ui = _activeState ? _activeState->System() : nullptr)
        stateSub_ = ui->onStateChanged.Add(
            [this](UIStateBase* state, bool isPopup) { StateChanged(state, isPopup); });
    // Changes made before the subscription were not heard, so the look is brought up to date here.
    UpdateView();
}

void UI_BottomNavBarElementView::Deactivated() {
    UIBehaviour_Component::Deactivated();
    stateSub_.Reset();
}

void UI_BottomNavBarElementView::StateChanged(UIStateBase* state, bool /*isPopup*/) {
    if (IsPopup(state)) return;
    UpdateView();
}

void UI_BottomNavBarElementView::UpdateView() {
    UISystem* ui = _activeState ? _activeState->System() : nullptr;
    UIStateBase* current = ui ? ui->CurrentState() : nullptr;
    // On a screen outside the list the tab keeps its last look.
    if (std::find(_possibleStates.begin(), _possibleStates.end(), current) == _possibleStates.end()) return;
    if (KESTRO_FAIL_SOFT(!_image || !_button, *this)) return;
    const bool active = current == _activeState;
    _button->interactable = !active;
    // Without this check a repeated update would restart the scale animation.
    if (active != _currentActive) {
        _image->color = active ? _activeColor : _inactiveColor;
        if (_icon) {
            if (engine::Scene* scene = GetScene()) {
                // Ends an earlier scaling of the icon, so that two tweens do not compete for its
                // scale.
                scene->Tweens().KillTarget(_icon);
                engine::TweenScale(scene->Tweens(), *_icon, active ? _activeScale : _inactiveScale, _time);
            } else {
                _icon->rect.SetUniformScale(active ? _activeScale : _inactiveScale);
            }
        }
    }
    _currentActive = active;
}

}  // namespace kestro
