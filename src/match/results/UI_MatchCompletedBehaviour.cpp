#include "match/results/UI_MatchCompletedBehaviour.h"

namespace kestro {

void UI_MatchCompletedBehaviour::OnActivate() {
    ShowAnimation = true;
    UIBehaviour_Event::OnActivate();
}

void UI_MatchCompletedBehaviour::DeactivateContent() {
    UIBehaviour_Event::DeactivateContent();
    ShowAnimation = false;
}

}  // namespace kestro
