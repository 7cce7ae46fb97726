#pragma once
// The first-match tutorial's step machine. It turns the screen into a guided solo match, keeps the
// current step, advances it when a score has been played or a tooltip closed, tells the tutorial's
// views of every change, sends the tutorial's analytics, offers the skip/practice choice and ends the
// tutorial by completion, skip or leaving the match.
//
//   controller.StartTutorial();          // -> Initialize: the solo match starts at step 0
//   system.onCurrentStepChanged.Add(...) // views follow the steps (an index past the list: no step)
//   system.SkipTutorial();               // the skip button and the popup's skip choice
//   system.ContinueTutorial();           // the popup's practice choice
//
// The current step lives in memory only; the one persisted outcome is the completed flag. Ending the
// tutorial is a hook (`onTutorialEnd`): the match goes on under the default rules once past the list.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Node.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/UIStateBase.h"
#include "foundation/Variables.h"
#include "match/MatchEvents.h"
#include "tutorial/TutorialBase.h"
#include "tutorial/TutorialSteps.h"

namespace kestro {

class AnalyticsEventsHandler;
class DiceRollSystem;
class GameModeBase;
class LocalNotificationsLogicKestro;
class TutorialAnimationsController;
class TutorialDiceRollConfiguration;
class TutorialEventsHandler;
class TutorialsController;

class TutorialSystem : public TutorialBase {
  public:
    std::vector<std::unique_ptr<TutorialStepBase>> tutorialSteps;
    int currentStep = 0;
    int _popUpStep = 0;
    Required<BoolVariable> _skippableTutorial{"_skippableTutorial"};
    Required<StringVariable> _tutorialStartGame{"_tutorialStartGame"};
    Required<BoolVariable> _tutorialCompleted{"_tutorialCompleted"};
    Required<BoolVariable> _isTutorialActive{"_isTutorialActive"};
    Required<FloatVariable> _playScoreAnimationDuration{"_playScoreAnimationDuration"};
    Required<GameModeBase> _gameModeSolo{"_gameModeSolo"};
    // None until an online-looking mode exists: the bot mode stands in for it.
    Optional<GameModeBase> _onlineGameMode{"_onlineGameMode"};
    Required<GameModeBase> _botGameMode{"_botGameMode"};
    Required<GameModeBaseEvent> _gameModeStartGame{"_gameModeStartGame"};
    Required<SimpleEvent> _onGameplayQuit{"_onGameplayQuit"};
    Required<DiceCombinationEvent> _onPlayScore{"_onPlayScore"};
    Required<SimpleEvent> _onGameStart{"_onGameStart"};
    Required<UIStateBase> _gameplayState{"_gameplayState"};
    Required<UIStateBase> _homeState{"_homeState"};
    Required<UIStateBase> _tutorialSkipPopUp{"_tutorialSkipPopUp"};
    Optional<TutorialAnimationsController> _tutorialAnimationsController{"_tutorialAnimationsController"};
    Required<TutorialEventsHandler> _tutorialEventsHandler{"_tutorialEventsHandler"};
    Required<TutorialDiceRollConfiguration> _tutorialDiceRollConfiguration{"_tutorialDiceRollConfiguration"};
    Required<DiceRollSystem> _diceRollSystem{"_diceRollSystem"};
    Required<AnalyticsEventsHandler> _analyticsEventsHandler{"_analyticsEventsHandler"};
    Optional<LocalNotificationsLogicKestro> _localNotificationsLogic{"_localNotificationsLogic"};
    Required<TutorialsController> _tutorialsController{"_tutorialsController"};
    // The match screen's back button, set when the scene is built.
    engine::NodeRef _gameplayBackButton;
    // Creates the shadow panels over the match content and returns them (destroyed at the end).
    std::function<engine::Node*()> createShadowPanels;

    ListenerList<> onTutorialInitialized;
    ListenerList<> onCurrentStepChanged;
    ListenerList<> onTutorialEnd;

    static constexpr double kNotificationPermissionDelay = 0.33;
    static constexpr double kTooltipAdvanceDelay = 0.5;

    void Initialize() override;
    void NextStep(double delay);
    void ContinueTutorial();
    void SkipTutorial();
    void OnTutorialComplete();
    void OnPlayScore(const DiceCombinationData& played);
    void OnGameStart();
    void TutorialStartOpponent();
    void TutorialStartBot();

    // Whether the tutorial runs (from its start to its end).
    bool IsRunning() const { return running_; }
    bool WaitingAtPopup() const { return waitingAtPopup_; }
    // The step at `currentStep`, or null past the list.
    const TutorialStepBase* CurrentStep() const;
    const TutorialStepDice* CurrentDiceStep() const;
    const TutorialStepTooltip* CurrentTooltipStep() const;
    engine::Node* ShadowPanels() const { return shadowPanels_.Get(); }

    void OnDisable() override;

  private:
    void OnNextStepSet();
    void ChangeCurrentStep();
    void ShowBackButton(bool visible);

    bool running_ = false;
    bool waitingAtPopup_ = false;
    engine::NodeRef shadowPanels_;
    Subscription quitSub_, playSub_, startSub_;
};

}  // namespace kestro
