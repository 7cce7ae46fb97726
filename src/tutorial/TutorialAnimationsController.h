#pragma once
// The first-match tutorial's shakes and its progress notification. On a dice step the dice still to
// hold shake once no die is rolling; after the last scripted roll the target row shakes until a row is
// chosen. Every change the hint hand should look at fires `onTutorialProgressChanged`.
//
//   auto shake = hints.HintShake(node);      // any object, until the tween is killed
//   hints.AllTutorialDiceSelected();          // every die the next scripted roll keeps is held
#include <array>
#include <vector>

#include "dice/DiceCombinationData.h"
#include "dice/ScoreCalculationChangedEvent.h"
#include "engine/FrameLoop.h"
#include "engine/Tween.h"
#include "engine/scene/Node.h"
#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"

namespace kestro {

class DiceController;
class DiceHolderReference;
class DiceRollSystem;
class ResultsButtonsReference;
class TutorialConfiguration_Configurable;
class TutorialSystem;

class TutorialAnimationsController : public Asset {
  public:
    Required<DiceHolderReference> _diceHolderReference{"_diceHolderReference"};
    Required<ResultsButtonsReference> _resultsButtonsReference{"_resultsButtonsReference"};
    Required<TutorialSystem> _tutorialSystem{"_tutorialSystem"};
    Required<DiceRollSystem> _diceRollSystem{"_diceRollSystem"};
    Required<SimpleEvent> _onDiceRoll{"_onDiceRoll"};
    Required<ScoreCalculationChangedEvent> _onScoreCalculationChanged{"_onScoreCalculationChanged"};
    Required<TutorialConfiguration_Configurable> _tutorialConfiguration{"_tutorialConfiguration"};
    float _shakeAmount = 6.0f;           // degrees
    float _flashierShakeAmount = 10.0f;  // degrees, rows with the flashier switch
    float _shakeDuration = 0.18f;        // one half-cycle
    float _scaleAmount = 1.08f;
    engine::Ease _shakeCurve = engine::Ease::InOutSine;
    ListenerList<> onTutorialProgressChanged;
    ListenerList<> onTutorialInitialize;
    // Whether a roll was made since the last row was chosen.
    bool roll = false;

    void Initialize();
    engine::TweenPtr HintShake(engine::Node& target, float amount = -1, bool withScale = false);
    engine::TweenPtr PlayBoardTween(DiceCombinationType type);
    bool AllTutorialDiceSelected() const;
    // The dice to hold that are still free (die indexes), on a dice step before its last scripted roll.
    std::vector<int> DiceStillToHold() const;
    bool AnyShakeRunning() const;
    void OnTutorialEnd();
    void OnDisable() override;

  private:
    void RestartDiceHoldHint();
    void StopDiceShakes();
    void StopRowShake();
    engine::Node* DieNode(int index) const;
    bool AnyDieRolling() const;

    engine::TweenPtr _resultButtonsShake;
    std::array<engine::TweenPtr, 5> _diceShakeTweens;
    engine::TimerHandle diceHoldRoutine_, progressCall_;
    SubscriptionBag subs_;
};

}  // namespace kestro
