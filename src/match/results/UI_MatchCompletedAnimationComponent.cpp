#include "match/results/UI_MatchCompletedAnimationComponent.h"

#include "match/results/UI_MatchCompletedBehaviour.h"

namespace kestro {

void UI_MatchCompletedAnimationComponent::Activated() {
    UIBehaviour_Component::Activated();
    // A piece of a layout that is switched off does not play.
    if (!GetNode().ActiveInHierarchy()) return;
    if (auto* behaviour = ResultsBehaviour(); behaviour && behaviour->ShowAnimation) ActivateAnimation();
}

UI_MatchCompletedBehaviour* UI_MatchCompletedAnimationComponent::ResultsBehaviour() {
    if (!_lookedUp) {
        _lookedUp = true;
        _uiMatchCompletedBehaviour = GetNode().GetComponentInParent<UI_MatchCompletedBehaviour>(true);
    }
    return _uiMatchCompletedBehaviour;
}

}  // namespace kestro
