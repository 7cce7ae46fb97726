/*
 * While activated, it follows the bank's two events: a state change shows or hides the button, an
 * opened change picks the animation set anew. Deactivating drops the listeners and stops the
 * animation.
 */
#include "events/UI_PiggyBankHomeButtonView.h"

#include "events/PiggyBankSystem.h"
#include "foundation/AnimationController.h"

namespace kestro {

void UI_PiggyBankHomeButtonView::Activated() {
    UIBehaviour_Component::Activated();
    // Cleared first, so a repeated activation does not leave doubled listeners.
    subs_.Clear();
    subs_ += _system->OnPiggyBankStateChanged.Add([this] { Refresh(); });
    subs_ += _system->OnPiggyBankOpenedStateChanged.Add([this] {
        // Stopping comes first: StartAnimation overwrites `isHighlight`, which tells StopAnimation
        // which set is playing.
        StopAnimation();
        StartAnimation();
    });
    Refresh();
    if (_system->IsActive()) StartAnimation();
}

void UI_PiggyBankHomeButtonView::Deactivated() {
    subs_.Clear();
    StopAnimation();
    UIBehaviour_Component::Deactivated();
}

void UI_PiggyBankHomeButtonView::Refresh() {
    button->SetActive(_system->IsActive());
}

void UI_PiggyBankHomeButtonView::StartAnimation() {
    isAnimationPlaying = true;
    isHighlight = !_system->Data().opened;
    for (AnimationController* a : isHighlight ? animationsHighlight : animationsIdle)
        if (a) a->PlayButton();
    if (highlight) highlight->SetActive(isHighlight);
}

void UI_PiggyBankHomeButtonView::StopAnimation() {
    if (!isAnimationPlaying) return;
    isAnimationPlaying = false;
    for (AnimationController* a : isHighlight ? animationsHighlight : animationsIdle)
        if (a) a->Stop();
    if (highlight) highlight->SetActive(false);
}

}  // namespace kestro
