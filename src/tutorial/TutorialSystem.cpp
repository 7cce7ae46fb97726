/*
 * Drives a guided solo match through an indexed list of steps. Initialize starts the match and
 * resets the index; NextStep moves the index at once and, after an optional delay, OnNextStepSet
 * either opens the skip popup or tells listeners and analytics about the step. At the popup that
 * notification is held back until ContinueTutorial releases it. Finishing the list, skipping and
 * quitting all meet in OnTutorialComplete, which acts once per run because it clears running_.
 */
#include "tutorial/TutorialSystem.h"

#include "dice/DiceRollSystem.h"
#include "engine/scene/Scene.h"
#include "foundation/AnalyticsEventsHandler.h"
#include "foundation/GameContext.h"
#include "foundation/LocalNotifSystem.h"
#include "match/GameModeOnline.h"
#include "tutorial/TutorialAnimationsController.h"
#include "tutorial/TutorialDiceRollConfiguration.h"
#include "tutorial/TutorialEventsHandler.h"
#include "tutorial/TutorialsController.h"

namespace kestro {

// With three steps, indexes 0 to 2 give a step and 3, the value after the last NextStep, gives
// null. The two typed getters below pass that null through dynamic_cast, so null from them means
// either no step or a step of another kind.
const TutorialStepBase* TutorialSystem::CurrentStep() const {
    if (currentStep < 0 || currentStep >= int(tutorialSteps.size())) return nullptr;
    return tutorialSteps[size_t(currentStep)].get();
}

const TutorialStepDice* TutorialSystem::CurrentDiceStep() const {
    return dynamic_cast<const TutorialStepDice*>(CurrentStep());
}

const TutorialStepTooltip* TutorialSystem::CurrentTooltipStep() const {
    return dynamic_cast<const TutorialStepTooltip*>(CurrentStep());
}

void TutorialSystem::ShowBackButton(bool visible) {
    if (engine::Node* back = _gameplayBackButton.Get()) back->SetActive(visible);
}

void TutorialSystem::Initialize() {
    running_ = true;
    waitingAtPopup_ = false;
    quitSub_ = _onGameplayQuit->Subscribe([this] { OnTutorialComplete(); });
    playSub_ = _onPlayScore->Subscribe([this](const DiceCombinationData& played) { OnPlayScore(played); });
    _gameplayState->Activate();
    _gameModeStartGame->Invoke(_gameModeSolo);
    // After the start: starting a match restores the default rules.
    _diceRollSystem->SetDiceRollConfiguration(_tutorialDiceRollConfiguration);
    if (createShadowPanels) shadowPanels_ = createShadowPanels();
    currentStep = 0;
    // Runs before the raises below, so whoever subscribes while the controller initializes still
    // hears step 0.
    if (_tutorialAnimationsController) _tutorialAnimationsController->Initialize();
    _tutorialEventsHandler->Initialize();
    onTutorialInitialized.Raise();
    onCurrentStepChanged.Raise();
    ShowBackButton(false);
    // Made after the tutorial's own match started: the first later start is another match.
    startSub_ = _onGameStart->Subscribe([this] { OnGameStart(); });
}

// The index moves before the delay, so CurrentStep() already returns the new step while listeners
// have not been told yet. With three steps, leaving step 2 sets the index to 3 and ends the
// tutorial at once; OnNextStepSet still follows and reports index 3.
void TutorialSystem::NextStep(double delay) {
    currentStep += 1;
    if (currentStep >= int(tutorialSteps.size())) OnTutorialComplete();
    if (delay <= 0) {
        OnNextStepSet();
        return;
    }
    Context().loop.CallAfter(
        delay, [this] { OnNextStepSet(); }, &Life());
}

void TutorialSystem::OnNextStepSet() {
    // A notification that comes after the tutorial ended (a quit, a skip) still reports its step, but a
    // choice offered then would lead out of a tutorial that is already over.
    if (running_ && currentStep == _popUpStep && !_skippableTutorial->Value()) {
        waitingAtPopup_ = true;
        _tutorialSkipPopUp->Activate();
        return;
    }
    ChangeCurrentStep();
}

void TutorialSystem::ChangeCurrentStep() {
    onCurrentStepChanged.Raise();
    _analyticsEventsHandler->TutorialStep(currentStep);
}

void TutorialSystem::OnPlayScore(const DiceCombinationData&) {
    _analyticsEventsHandler->TutorialSubstep(currentStep, "play", -1);
    // Waits for the score animation plus a margin of 0.1: a duration of 1.5 gives a delay of 1.6.
    NextStep(double(_playScoreAnimationDuration->Value()) + 0.1);
}

void TutorialSystem::ContinueTutorial() {
    if (!waitingAtPopup_) return;
    // Cleared first, so a second call returns above instead of raising and reporting the same step
    // twice.
    waitingAtPopup_ = false;
    _analyticsEventsHandler->TutorialPractice();
    _tutorialCompleted->SetValue(true);
    _tutorialCompleted->ForceSerialize();
    ChangeCurrentStep();
}

void TutorialSystem::OnTutorialComplete() {
    if (!running_) return;
    running_ = false;
    waitingAtPopup_ = false;
    if (engine::Node* panels = shadowPanels_.Get()) {
        if (engine::Scene* scene = panels->GetScene()) scene->Destroy(*panels);
    }
    shadowPanels_ = {};
    ShowBackButton(true);
    _tutorialCompleted->SetValue(true);
    // Saved at once: a kill right after the end must not start the tutorial again.
    _tutorialCompleted->ForceSerialize();
    _isTutorialActive->SetValue(false);
    // startSub_ stays subscribed past the end: the next game start still has to clear the tutorial
    // match flag.
    quitSub_.Reset();
    playSub_.Reset();
    onTutorialEnd.Raise();
}

void TutorialSystem::SkipTutorial() {
    if (!running_) return;
    _analyticsEventsHandler->TutorialSkip();
    ShowBackButton(true);
    // Ends the run before going anywhere: quitSub_ is gone by the time _onGameplayQuit is invoked
    // below, and playSub_ can't advance steps in a match that starts next.
    OnTutorialComplete();
    const std::string& destination = _tutorialStartGame->Value();
    if (destination == "opponent") {
        TutorialStartOpponent();
    } else if (destination == "bot") {
        TutorialStartBot();
    } else {
        _homeState->Activate();
        _onGameplayQuit->Invoke();
    }
    Context().loop.CallAfter(
        kNotificationPermissionDelay,
        [this] {
            if (_localNotificationsLogic) _localNotificationsLogic->CustomAskPermissions();
        },
        &Life());
}

void TutorialSystem::TutorialStartOpponent() {
    // Right after the first match an opponent is always found: the built-in ones stand in for the network.
    if (auto* online = dynamic_cast<GameModeOnline*>(_onlineGameMode.get())) online->hideInternetPopup = true;
    _gameModeStartGame->Invoke(_onlineGameMode ? _onlineGameMode.get() : _botGameMode.get());
}

void TutorialSystem::TutorialStartBot() {
    _gameModeStartGame->Invoke(_botGameMode);
}

void TutorialSystem::OnGameStart() {
    _tutorialsController->SetTutorialMatch(false);
    startSub_.Reset();
}

void TutorialSystem::OnDisable() {
    quitSub_.Reset();
    playSub_.Reset();
    startSub_.Reset();
}

}  // namespace kestro
