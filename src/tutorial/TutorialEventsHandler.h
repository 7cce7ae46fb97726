#pragma once
// The first-match tutorial's sub-step analytics: "tutorial_step_{step}_{name}[_{roll}]" for each roll,
// each hold that completes the dice the next scripted roll keeps, and each row selected, while the
// tutorial runs. The step machine sends "play" itself.
#include <vector>

#include "dice/ScoreCalculationChangedEvent.h"
#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"

namespace kestro {

class AnalyticsEventsHandler;
class DiceBehavior;
class DiceRollSystem;
class TutorialSystem;

class TutorialEventsHandler : public Asset {
  public:
    Required<AnalyticsEventsHandler> _analyticsEventsHandler{"_analyticsEventsHandler"};
    Required<TutorialSystem> _tutorialSystem{"_tutorialSystem"};
    Required<DiceRollSystem> _diceRollSystem{"_diceRollSystem"};
    Required<SimpleEvent> _onDiceRoll{"_onDiceRoll"};
    Required<ScoreCalculationChangedEvent> _onScoreCalculationChanged{"_onScoreCalculationChanged"};
    bool _isInitialized = false;

    void Initialize();
    void OnTutorialEnd();
    void OnDisable() override;

  private:
    void OnDiceLockChanged();
    SubscriptionBag subs_;
};

}  // namespace kestro
