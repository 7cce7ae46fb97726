#pragma once
// The conductor of the results screen: counts the scores up, names the result, plays the win or loss
// animation, brings in the coin bar and the rewards, awaits the features' steps, then the button phase
// (coin fly-in, starter packs, interstitial, fade-in, notification permission) and, once the buttons
// are usable, the results screen's own trigger chain.
//
// A skip is taken once, and only before the button phase starts: it jumps the animation to its end,
// blocks input for SkippingDelayBeforePopups and then starts the button phase. A later tap does nothing.
#include <memory>
#include <vector>

#include "engine/Task.h"
#include "engine/Tween.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/IDumpDetails.h"
#include "foundation/AwaitablePromises.h"
#include "foundation/AwaitableTriggers.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"
#include "match/results/UI_MatchCompletedAnimationComponent.h"
#include "shell/SkipFlowEvent.h"

namespace kestro {

class EndGameHandler;
class GameModeBase;
class GameplayHandler;
class InterstitialsAdsHandler;
class LocalNotificationsLogicKestro;
class ProcessesVariable;
class StarterPackHandlerBase;
class UI_LoseAnimation;
class UI_MatchCompletedRewardsAnimation;
class UI_MatchCompletedTitle;
class UI_PlayersCounterAnimation;
class UI_ProgressBarAnimationController;
class UI_WinAnimation;

class UI_MatchCompletedAnimation : public UI_MatchCompletedAnimationComponent, public engine::IDumpDetails {
  public:
    static constexpr const char* kSkippingProcess = "match_completed_skipping";
    static constexpr float SkippingDelayBeforePopups = 0.8f;
    static constexpr float kTitleScale = 1.2f;

    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    std::vector<GameModeBase*> _soloGameModes;
    Optional<GameModeBase> _localGameMode{"_localGameMode"};
    Required<StringVariable> _interstitialsPlacementVariable{"_interstitialsPlacementVariable"};
    Optional<StarterPackHandlerBase> _starterPackHandler{"_starterPackHandler"};
    Optional<StarterPackHandlerBase> _starterPack2Handler{"_starterPack2Handler"};
    Optional<ActionEvent> _onOpenStarterPackPopup{"_onOpenStarterPackPopup"};
    Optional<ActionEvent> _onOpenStarterPack2Popup{"_onOpenStarterPack2Popup"};
    Required<InterstitialsAdsHandler> _interstitialsAdsHandler{"_interstitialsAdsHandler"};
    Optional<LocalNotificationsLogicKestro> _localNotificationsLogic{"_localNotificationsLogic"};
    Required<EndGameHandler> _endGameHandler{"_endGameHandler"};
    Required<ProcessesVariable> _globalInputBlocked{"_globalInputBlocked"};
    Required<UI_PlayersCounterAnimation> _playersCounterAnimation{"_playersCounterAnimation"};
    Required<UI_WinAnimation> _player1WinAnimation{"_player1WinAnimation"};
    Required<UI_WinAnimation> _player2WinAnimation{"_player2WinAnimation"};
    Required<engine::Node> _title{"_title"};
    Required<engine::CanvasGroup> _buttonsCanvasGroup{"_buttonsCanvasGroup"};
    Required<UI_LoseAnimation> _loseAnimation{"_loseAnimation"};
    Required<UI_MatchCompletedTitle> _matchCompletedTitle{"_matchCompletedTitle"};
    Required<engine::Node> _buttonsContainer{"_buttonsContainer"};
    Required<engine::Node> _buttonsContainerDefaultPos{"_buttonsContainerDefaultPos"};
    Required<engine::Node> _buttonsContainerDrawLosePos{"_buttonsContainerDrawLosePos"};
    Required<UI_ProgressBarAnimationController> _progressBarAnimationController{
        "_progressBarAnimationController"};
    Optional<UI_MatchCompletedRewardsAnimation> _matchCompletedRewardsAnimation{
        "_matchCompletedRewardsAnimation"};
    float _titleScaleDuration = 0.3f;
    engine::Ease _titleScaleEase = engine::Ease::OutBack;
    float _buttonsFadeDuration = 0.3f;
    std::vector<AwaitablePromise*> _onBeforeButtonsAppearAnimations;
    std::vector<AwaitablePromise*> _onAfterProgressBarAnimation;
    Required<BoolVariable> _matchCompletedTriggersActive{"_matchCompletedTriggersActive"};
    AwaitableTriggers _awaitableTriggersAfterButtonsAppear;
    Required<SkipFlowEvent> _onEnableSkipUI{"_onEnableSkipUI"};
    Required<SimpleEvent> _onDisableSkipUI{"_onDisableSkipUI"};
    Required<SimpleEvent> _onSkipTriggered{"_onSkipTriggered"};

    // Where the sequence stands, for tests and the developer view.
    enum class Phase { Idle, Counting, Title, CoinBar, Rewards, BeforeButtons, Buttons, ButtonsUsable, Done };
    Phase CurrentPhase() const { return phase_; }
    static const char* PhaseName(Phase phase);
    // The dump's "phase" and "skipped", so scripts can tell where the sequence stands.
    void AddDumpDetails(engine::Json& state) const override;
    bool Skipped() const { return skipped_; }
    const engine::SequencePtr& Sequence() const { return _sequence; }

    void ActivateAnimation() override;
    void Deactivated() override;
    void ResetAnimation(bool isSolo);
    void OnSkipWinAnimation();
    void StartLoseAnimation(const engine::SequencePtr& sequence);
    static void CopyPos(engine::Node& rect, const engine::Node& templateRect);
    bool IsSolo() const;

  private:
    engine::Task<void> StartAnimation(bool isSolo);
    engine::Task<void> StartBeforeButtonsAppearAnimations();
    engine::Task<void> ShowButtons();
    engine::Task<void> SkipThenShowButtons();
    engine::Task<void> StarterPacks();
    void ActivateButtons();
    engine::Task<void> RunTriggers();
    engine::TaskScheduler& Tasks() const;
    void Fault(std::string_view what) const;

    engine::SequencePtr _sequence;
    engine::TweenPtr _titleTween;
    std::unique_ptr<engine::CancellationTokenSource> _cts;
    bool _isAnimationInitialized = false;
    bool _preButtonAnimationsTriggered = false;
    bool skipped_ = false;
    bool buttonPhaseStarted_ = false;
    bool skippingHeld_ = false;
    Phase phase_ = Phase::Idle;
    Subscription skipSub_;
    engine::TaskScope scope_;
};

// Awaits a tween's end; a cancellation of `token` kills it and ends the wait (OperationCanceled).
engine::Task<void> AwaitTween(engine::TaskScheduler& tasks, engine::TweenPtr tween,
                              engine::CancellationToken token = {});

}  // namespace kestro
