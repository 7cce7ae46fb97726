#pragma once
// Runs a tooltip step of the first-match tutorial: the step's row shakes and a hand points at it, the
// first roll waits, and a tap on the row opens its tooltip; 0.5 s after the tooltip closes the first
// roll is back and the tutorial goes on. Ending the tutorial during the step undoes all of it, so a
// later tooltip cannot advance a finished tutorial and the next match can be rolled.
#include "dice/CombinationTypeTransformEvent.h"
#include "engine/FrameLoop.h"
#include "engine/Tween.h"
#include "engine/scene/Node.h"
#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"

namespace kestro {

class TutorialAnimationsController;
class TutorialSystem;
class TutorialsController;

class TooltipTutorialController : public Asset {
  public:
    Required<TutorialSystem> _tutorialSystem{"_tutorialSystem"};
    Required<TutorialAnimationsController> _tutorialAnimationsController{"_tutorialAnimationsController"};
    Required<CombinationTypeTransformEvent> _onTooltipShow{"_onTooltipShow"};
    Required<SimpleEvent> _onTooltipClosed{"_onTooltipClosed"};
    Required<TransformVector2BoolEvent> _onShowHandAnimation{"_onShowHandAnimation"};
    Required<TutorialsController> _tutorialsController{"_tutorialsController"};
    // The match screen's first-roll button, set when the scene is built.
    engine::NodeRef _firstRollButtonReference;

    static constexpr double kHandDelay = 0.1;
    static constexpr double kFirstRollBackDelay = 0.5;

    void OnEnable() override;
    void OnDisable() override;
    void Initialize();
    void OnStepChanged();
    void OnRowClicked();
    void OnTooltipClosed();
    void OnTutorialEnd();
    // Whether the step still listens to its row or to the tooltip's close.
    bool Listening() const { return rowClick_.Active() || closedSub_.Active(); }

  private:
    void SetFirstRollInteractable(bool interactable);
    void StopShake();
    engine::Node* _target = nullptr;
    engine::NodeRef targetRef_;
    DiceCombinationType category_ = DiceCombinationType::Aces;
    engine::TweenPtr _shakeTween;
    engine::TimerHandle handRequest_, firstRollBack_;
    Subscription initSub_, stepSub_, endSub_, rowClick_, closedSub_;
};

}  // namespace kestro
