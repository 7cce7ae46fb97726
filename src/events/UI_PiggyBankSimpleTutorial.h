#pragma once
// The piggy-bank popup's short explanation, shown by its info button and closed by its own "got it":
// the backdrop fades in, then the first step, then (after a pause) the second, then (after another) the
// "got it" button, which takes taps only once it is fully shown.
//
//   tutorial.tutorial = &group; tutorial.step1 = &first; tutorial.step2 = &second;
//   tutorial.gotItButton = &gotIt;     // the steps and the button sit inside `tutorial`'s node
//   tutorial.ShowSimpleTutorial();
//
// The fades die with the tutorial's node; closing the popup closes the tutorial with it.
#include "engine/Tween.h"
#include "engine/scene/Canvas.h"
#include "foundation/UIBehaviour_Component.h"

namespace kestro {

class UI_PiggyBankSimpleTutorial : public UIBehaviour_Component {
  public:
    Required<engine::CanvasGroup> tutorial{"tutorial"};
    Required<engine::CanvasGroup> step1{"step1"};
    Required<engine::CanvasGroup> step2{"step2"};
    Required<engine::CanvasGroup> gotItButton{"gotItButton"};
    float fadeDuration = 0.3f;
    float delayBetweenSteps = 0.4f;

    void ShowSimpleTutorial();
    void CloseSimpleTutorial();
    void Deactivated() override;
    void OnDestroy() override;

  private:
    engine::TweenPtr sequence_;
};

}  // namespace kestro
