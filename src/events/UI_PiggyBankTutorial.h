#pragma once
// The piggy-bank popup's first-open tutorial. Each opening marks the bank's popup as opened in this
// period; the first opening ever (when remote config has the tutorial on) also runs it, a frame later:
//   1. the pieces in `elementsToDeactivate` hide, the bar empties, the helper explains the pig; a tap on
//      the fader goes on;
//   2. the bar fills over `particlesDuration`, the helper explains the full bank, the pig turns full and
//      the dice text reads "FULL";
//   3. the buy button turns into a pressable "GOT IT" that buys nothing: it ends the tutorial, brings the
//      pieces back and redraws them, and gives the button its purchase back.
// The tutorial counts as shown from the first opening on, also when remote config had it off then.
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Selectable.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/Subscription.h"
#include "foundation/UIBehaviour_Component.h"

namespace kestro {

class IPiggyBankUIElement;
class LocalizationSystem;
class PiggyBankSystem;
class ProgressBar;
class UI_PiggyBankBuyButton;

class UI_PiggyBankTutorial : public UIBehaviour_Component {
  public:
    Required<PiggyBankSystem> _system{"_system"};
    Required<LocalizationSystem> localization{"localization"};
    Required<BoolVariable> piggyBankTutorialShown{"piggyBankTutorialShown"};
    Required<BoolVariable_Configurable> piggyBankTutorial{"piggyBankTutorial"};
    // The tutorial's own layer: the fader (a button over the popup) and the helper's text.
    Required<engine::Node> overlay{"overlay"};
    Required<engine::Button> fader{"fader"};
    Required<engine::Text> helperText{"helperText"};
    Required<engine::Image> pigImage{"pigImage"};
    Required<ProgressBar> progressBar{"progressBar"};
    Required<engine::Text> diceText{"diceText"};
    Required<UI_PiggyBankBuyButton> buyButton{"buyButton"};
    Required<engine::Text> buyButtonText{"buyButtonText"};
    std::vector<engine::Node*> elementsToDeactivate;
    std::vector<IPiggyBankUIElement*> elementsToUpdateAfterTutorial;
    engine::Color pigNormal{1, 0.6f, 0.7f, 1};
    engine::Color pigFull{1, 0.84f, 0.3f, 1};
    float particlesDuration = 1.0f;

    void Activated() override;
    void Deactivated() override;
    void OnClickGotIt();
    int Step() const { return step_; }

  private:
    void Step1();
    void Step2();
    void Step3();
    int step_ = 0;
    Subscription faderSub_;
    engine::TimerHandle timer_;
};

}  // namespace kestro
