/*
 * Runs the bar in two tweens, a slow one from Start and a quick one when the systems report.
 * _fillTween holds the current one, so the second can stop the first.
 */
#include "shell/UI_LoadingBar.h"

#include "engine/scene/Scene.h"

namespace kestro {

void UI_LoadingBar::OnEnable() {
    if (_onSystemsInitialized)
        initSub_ = _onSystemsInitialized->Subscribe([this] { OnSystemsInitialized(); });
}

void UI_LoadingBar::OnDisable() {
    initSub_.Reset();
}

engine::TweenPtr UI_LoadingBar::FillTo(float from, float to, float seconds) {
    auto* scene = GetScene();
    // The null result is stored as well, hence the check before the kill.
    if (!scene || !_progressBar) return nullptr;
    ProgressBar* bar = _progressBar;
    auto t = scene->Tweens().FromTo(from, to, seconds, [bar](float v) { bar->SetFillAmount(v); });
    t->SetLink(GetNode());
    return t;
}

void UI_LoadingBar::StartFilling() {
    _fillTween = FillTo(0, kSlowFill, kSlowSeconds);
}

void UI_LoadingBar::OnSystemsInitialized() {
    // Stopped where it is, not completed: the bar goes on from its current fill.
    if (_fillTween) _fillTween->Kill(false);
    // Stopped at 0.4, the bar covers the remaining 0.6 in the same finishing time.
    float from = _progressBar ? _progressBar->FillAmount() : 0;
    _fillTween = FillTo(from, 1, kFinishSeconds);
}

}  // namespace kestro
