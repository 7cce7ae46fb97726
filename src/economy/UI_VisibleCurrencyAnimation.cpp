/*
 * Moves the currency containers between a shown and a hidden anchor when the handler announces
 * another visible currency. Awake derives both positions from the container that starts active,
 * OnEnable snaps to the handler's current currency and subscribes, and a change runs a tween
 * sequence that ends with the caller's action. pendingComplete_ holds that action during the
 * slide; the sequence's end, a newer change or OnDisable takes it, whichever comes first.
 */
#include "economy/UI_VisibleCurrencyAnimation.h"

#include "economy/KestroResource.h"
#include "economy/VisibleCurrencyHandler.h"
#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "foundation/FailSoft.h"

namespace kestro {

engine::Node* UI_VisibleCurrencyAnimation::ContainerOf(const KestroResource* currency) const {
    for (auto& [c, node] : currenciesContainers)
        if (c == currency) return node;
    return nullptr;
}

void UI_VisibleCurrencyAnimation::Awake() {
    if (!activeContainer && !currenciesContainers.empty())
        activeContainer = currenciesContainers.front().second;
    if (!activeContainer) return;
    _activePos = activeContainer->rect.anchoredPosition;
    // Mirrors x and sets y to 0: a container shown at (120, -40) hides at (-120, 0).
    _inactivePos = _activePos * engine::Vec2{-1, 0};
    // A handler with no currency yet takes the one whose container starts active, so ContainerOf
    // can find it later.
    if (_visibleCurrencyHandler && !_visibleCurrencyHandler->visibleCurrency)
        for (auto& [c, node] : currenciesContainers)
            if (node == activeContainer) {
                _visibleCurrencyHandler->visibleCurrency = c;
                break;
            }
}

void UI_VisibleCurrencyAnimation::Snap(engine::Node* container) {
    for (auto& [c, node] : currenciesContainers)
        if (node) node->rect.anchoredPosition = node == container ? _activePos : _inactivePos;
    activeContainer = container;
}

void UI_VisibleCurrencyAnimation::OnEnable() {
    if (KESTRO_FAIL_SOFT(!_visibleCurrencyHandler, *this)) return;
    // A bar that comes on screen shows what the handler says at once, without sliding.
    if (engine::Node* shown = ContainerOf(_visibleCurrencyHandler->visibleCurrency)) Snap(shown);
    subs_ += _visibleCurrencyHandler->onVisibleCurrencyChanged.Add(
        [this](const std::function<void()>& onComplete) { OnVisibleCurrencyChanged(onComplete); });
    subs_ +=
        _visibleCurrencyHandler->onCurrencyLayerChanged.Add([this](bool on) { OnCurrencyLayerChanged(on); });
}

void UI_VisibleCurrencyAnimation::OnDisable() {
    subs_.Clear();
    EndSlide();
}

void UI_VisibleCurrencyAnimation::EndSlide() {
    if (_sequence) {
        _sequence->Kill(false);
        _sequence.reset();
    }
    if (auto run = std::move(pendingComplete_)) {
        // Cleared before the call, so an action that starts another change does not find itself
        // still pending.
        pendingComplete_ = nullptr;
        run();
    }
}

void UI_VisibleCurrencyAnimation::OnVisibleCurrencyChanged(std::function<void()> onComplete) {
    // Must come before the new action is stored, which would otherwise overwrite the old one and
    // leave its caller waiting.
    EndSlide();
    engine::Node* next = ContainerOf(_visibleCurrencyHandler->visibleCurrency);
    engine::Scene* scene = GetScene();
    if (!next || !scene || !activeContainer) {
        // Nothing to slide to: said once, and the caller is not kept waiting.
        (void)KESTRO_FAIL_SOFT(!next, *this);
        if (onComplete) onComplete();
        return;
    }
    pendingComplete_ = std::move(onComplete);
    engine::TweenManager& tweens = scene->Tweens();
    engine::Node* leaving = activeContainer;
    // Set as the slide starts, so a change arriving halfway sends this container out.
    activeContainer = next;
    _sequence = tweens.CreateSequence();
    if (leaving != next)
        _sequence->Append(engine::TweenAnchorPos(tweens, *leaving, _inactivePos, _moveDuration));
    _sequence->Append(engine::TweenAnchorPos(tweens, *next, _activePos, _moveDuration));
    _sequence->AppendCallback([this] {
        if (auto run = std::move(pendingComplete_)) {
            pendingComplete_ = nullptr;
            run();
        }
    });
    _sequence->SetLink(GetNode());
}

void UI_VisibleCurrencyAnimation::OnCurrencyLayerChanged(bool aboveLayers) {
    if (KESTRO_FAIL_SOFT(!_canvas, *this)) return;
    _canvas->overrideSorting = aboveLayers;
}

}  // namespace kestro
