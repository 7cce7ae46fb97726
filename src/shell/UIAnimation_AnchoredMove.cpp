/*
 * Moves a node between the two positions of its parameters as a tween, or puts it at the starting
 * one at once; playing backwards swaps them.
 */
#include "shell/UIAnimation_AnchoredMove.h"

#include "engine/scene/Scene.h"

namespace kestro {

engine::TweenPtr UIAnimation_AnchoredMove::Play(int /*index*/, bool backwards) {
    if (!target || !target->GetScene()) return nullptr;
    engine::Node* node = target;
    // Both ends are copied, so changing the parameters during a play affects only later plays.
    const engine::Vec2 from = backwards ? parameters.endValue : parameters.startPosition;
    const engine::Vec2 to = backwards ? parameters.startPosition : parameters.endValue;
    auto t = target->GetScene()->Tweens().FromTo(0.0f, 1.0f, parameters.duration, [node, from, to](float k) {
        // From {0, -200} to {0, 0}, k = 0.5 gives {0, -100}.
        node->rect.anchoredPosition = from + (to - from) * k;
    });
    t->SetEase(parameters.ease).SetLink(*node).SetTarget(node);
    return t;
}

void UIAnimation_AnchoredMove::SetStartValue(bool backwards) {
    if (target) target->rect.anchoredPosition = backwards ? parameters.endValue : parameters.startPosition;
}

}  // namespace kestro
