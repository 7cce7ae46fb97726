/*
 * Runs the explanation as a single sequence of alpha fades over four canvas groups. Its handle
 * stays in sequence_, which lets a repeated show, a close or the component's destruction stop a
 * timeline that is still running.
 */
#include "events/UI_PiggyBankSimpleTutorial.h"

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"

namespace kestro {

void UI_PiggyBankSimpleTutorial::ShowSimpleTutorial() {
    // A second show starts over rather than running two timelines on the same groups.
    if (sequence_) sequence_->Kill();
    // The fades are given only an end alpha of 1, so every group has to be put at 0 here first.
    for (engine::CanvasGroup* group : {tutorial.get(), step1.get(), step2.get(), gotItButton.get()})
        group->alpha = 0;
    gotItButton->interactable = false;
    tutorial->GetNode().SetActive(true);
    engine::TweenManager& tweens = GetScene()->Tweens();
    auto fade = [&](engine::CanvasGroup& group) {
        auto tween = engine::TweenAlpha(tweens, group, 1.0f, fadeDuration);
        tween->SetEase(engine::Ease::Linear);
        return tween;
    };
    auto sequence = tweens.CreateSequence();
    engine::CanvasGroup* gotIt = gotItButton;
    // With the default times the button fades in from 1.7 to 2.0: three fades of 0.3 and two
    // pauses of 0.4 come before it.
    sequence->Append(fade(*tutorial))
        .Append(fade(*step1))
        .AppendInterval(delayBetweenSteps)
        .Append(fade(*step2))
        .AppendInterval(delayBetweenSteps)
        .Append(fade(*gotItButton))
        .AppendCallback([gotIt] { gotIt->interactable = true; });
    sequence->SetLink(tutorial->GetNode());
    sequence_ = sequence;
}

void UI_PiggyBankSimpleTutorial::CloseSimpleTutorial() {
    if (sequence_) sequence_->Kill();
    sequence_.reset();
    tutorial->GetNode().SetActive(false);
}

void UI_PiggyBankSimpleTutorial::Deactivated() {
    // The popup closed: it opens again without the explanation, whatever step it was at.
    CloseSimpleTutorial();
    UIBehaviour_Component::Deactivated();
}

void UI_PiggyBankSimpleTutorial::OnDestroy() {
    if (sequence_) sequence_->Kill();
}

}  // namespace kestro
