/*
 * Switches the view on and off from two events, which it hears only between OnEnable and
 * OnDisable, and turns the spinner while the view is active.
 */
#include "monetisation/UI_IngameLoading.h"

#include "engine/FrameLoop.h"
#include "engine/scene/Scene.h"

namespace kestro {

void UI_IngameLoading::OnEnable() {
    showSub_ = _onShow->Subscribe([this] { _view->SetActive(true); });
    hideSub_ = _onHide->Subscribe([this] { _view->SetActive(false); });
}

void UI_IngameLoading::OnDisable() {
    showSub_.Reset();
    hideSub_.Reset();
}

void UI_IngameLoading::Update() {
    if (!_spinner || !_view->ActiveSelf()) return;
    // Unscaled time, 270 a second: a frame of 1/60 s takes 4.5 off the rotation.
    if (engine::Scene* scene = GetScene())
        _spinner->rect.rotation -= 270.0f * float(scene->Loop().UnscaledDeltaTime());
}

}  // namespace kestro
