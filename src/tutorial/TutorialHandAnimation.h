#pragma once
// The pointing hand of the tutorials. In the guided first match it decides which hint fits the moment
// (the first-roll button, the dice still to hold, the roll button, the target row, the play button) and
// shows it after the remote hand delay; it also draws the hands other tutorials ask for.
//
//   hand.PlayHint(HintType::RollButtonHint);
//   hand.PlayHint({&row}, {0, -50}, {0, 1}, 1);   // a hand below the row pointing up
//   hand.KillAnimation();                          // every hand fades out
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Tween.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "match/MatchEvents.h"

namespace kestro {

class DiceHolderReference;
class DiceRollSystem;
class ResultsButtonsReference;
class TutorialAnimationsController;
class TutorialConfiguration_Configurable;
class TutorialStepBase;
class TutorialSystem;
class TutorialsController;

enum class HintType {
    Empty = 0,
    FirstRollButton = 1,
    DiceLockHint = 2,
    RollButtonHint = 3,
    PlayScoreHint = 4,
    PlayButtonHint = 5
};

// The hint of a moment: `firstDieFace` is 0 before the turn's first roll; `diceStillToHold` counts the
// dice the next scripted roll keeps that are still free.
HintType ChooseHint(const TutorialStepBase* step, int firstDieFace, int rollsMade, int diceStillToHold,
                    bool playInteractable);

class TutorialHandAnimation : public engine::Component {
  public:
    Required<DiceRollSystem> _diceRollSystem{"_diceRollSystem"};
    Required<TutorialSystem> _tutorialSystem{"_tutorialSystem"};
    Required<TutorialAnimationsController> _tutorialAnimationsController{"_tutorialAnimationsController"};
    Required<TutorialsController> _tutorialsController{"_tutorialsController"};
    Required<TutorialConfiguration_Configurable> _tutorialConfiguration{"_tutorialConfiguration"};
    Required<DiceCombinationEvent> _onPlayScore{"_onPlayScore"};
    Required<TransformVector2BoolEvent> _onShowHandAnimation{"_onShowHandAnimation"};
    Required<engine::Node> _handsParent{"_handsParent"};
    Required<engine::Node> _playButtonReference{"_playButtonReference"};
    Required<engine::Node> _firstRollButtonReference{"_firstRollButtonReference"};
    Required<engine::Node> _rollButtonReference{"_rollButtonReference"};
    Required<ResultsButtonsReference> _resultsButtonsReference{"_resultsButtonsReference"};
    Required<DiceHolderReference> _diceHolderReference{"_diceHolderReference"};
    std::shared_ptr<engine::Sprite> handSprite;
    float _moveDistance = 30;
    float _moveDuration = 0.5f;
    float _fadeDuration = 0.2f;
    float _handFadeInDuration = 0.25f;

    // Listens to the tutorial's hints; called once its references are set.
    void Bind();
    void Initialize();
    void OnTutorialEnd();
    void OnTutorialProgressChanged();
    HintType GetHintType() const;
    HintType ActiveHint() const { return _activeHint; }
    void PlayHint(HintType hint);
    void PlayHint(const std::vector<engine::Node*>& targets, engine::Vec2 offset, engine::Vec2 direction,
                  float scale);
    void KillAnimation();
    // The hands shown, each with the object it points at.
    const std::map<engine::Node*, engine::Node*>& Hands() const { return _hands; }
    bool WaitPending() const { return static_cast<bool>(wait_); }

    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    void FadeOutAndDestroy(engine::Node& hand);
    std::vector<engine::Node*> DiceToHold() const;
    engine::Node* TargetRow() const;
    bool PlayInteractable() const;
    HintType _activeHint = HintType::Empty;
    std::map<engine::Node*, engine::Node*> _hands;
    engine::TimerHandle wait_;
    SubscriptionBag always_, run_;
};

}  // namespace kestro
