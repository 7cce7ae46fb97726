#include "foundation/ProgressBar.h"

#include <algorithm>

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"

namespace kestro {

float ProgressBar::BarWidth() {
    // Before the first layout the computed width is 0: use the authored one.
    float w = GetNode().rect.Width();
    return w > 0 ? w : GetNode().rect.sizeDelta.x;
}

void ProgressBar::SetFillAmount(float value) {
    _fillAmount = std::clamp(value, 0.0f, 1.0f);
    UpdateView();
}

void ProgressBar::UpdateView() {
    auto* scene = GetScene();
    if (!scene) return;
    // A newer slide replaces the running one (it would win every frame anyway).
    if (slide_) slide_->Kill();
    slide_ =
        engine::TweenAnchorPos(scene->Tweens(), *_fillBar, {-(BarWidth() * (1 - _fillAmount)), 0}, 0.33f);
    slide_->SetEase(engine::Ease::Linear);
}

void ProgressBar::SetFillAmountInstant(float value) {
    _fillAmount = value;
    if (slide_) slide_->Kill();
    slide_.reset();
    if (_fillBar) _fillBar->rect.anchoredPosition = {-(BarWidth() * (1 - value)), 0};
}

void ProgressBar::OnDestroy() {
    if (slide_) slide_->Kill();
}

}  // namespace kestro
