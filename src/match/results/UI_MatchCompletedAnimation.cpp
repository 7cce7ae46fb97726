/*
 * Runs the match results screen as one coroutine sequence: player count, win or lose animation,
 * title, coin bar, rewards, then the buttons. ActivateAnimation resets the state and starts
 * StartAnimation in scope_, and Deactivated cancels that scope. A skip cancels the token, brings
 * the animated parts to their end state and reaches ShowButtons by a second route after a short
 * delay. The two routes share flags, so the button phase starts once per showing whichever gets
 * there first. phase_ follows the progress for state dumps.
 */
#include "match/results/UI_MatchCompletedAnimation.h"

#include <algorithm>
#include <cstdio>

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "foundation/GameContext.h"
#include "foundation/LocalNotifSystem.h"
#include "foundation/ProcessesVariable.h"
#include "match/EndGameHandler.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"
#include "match/results/UI_MatchCompletedRewardsLayout.h"
#include "match/results/UI_MatchCompletedTitle.h"
#include "match/results/UI_NextMatchButton.h"
#include "match/results/UI_PlayersCounterAnimation.h"
#include "match/results/UI_ProgressBarAnimation.h"
#include "match/results/UI_WinAnimation.h"
#include "monetisation/InterstitialsAdsHandler.h"
#include "monetisation/StarterPackHandlerBase.h"

namespace kestro {

// Suspends until the tween ends; a null tween returns at once. An inactive tween counts as ended
// even if it never completed, so killing it elsewhere releases the wait too. On cancellation the
// tween is killed and the exception passed on, which also stops the caller's remaining steps.
engine::Task<void> AwaitTween(engine::TaskScheduler& tasks, engine::TweenPtr tween,
                              engine::CancellationToken token) {
    if (!tween) co_return;
    // GCC 12 destroys a lambda made inside a co_await expression twice, and with it the captured
    // tween's count: the predicate captures a plain pointer (the parameter keeps the tween alive) and
    // the wait is a named local.
    engine::Tween* watched = tween.get();
    try {
        auto finished =
            tasks.WaitUntil([watched] { return !watched->IsActive() || watched->IsComplete(); }, token);
        co_await finished;
    } catch (const engine::OperationCanceled&) {
        tween->Kill();
        throw;
    }
}

engine::TaskScheduler& UI_MatchCompletedAnimation::Tasks() const {
    return _gameplayHandler->Context().tasks;
}

void UI_MatchCompletedAnimation::Fault(std::string_view what) const {
    // The log lambda owns a copy of the text, so it doesn't depend on the viewed characters
    // staying alive.
    std::string text(what);
    _gameplayHandler->Context().logging.UI().Log([text] { return "results sequence: " + text; },
                                                 LogSeverity::Error);
}

const char* UI_MatchCompletedAnimation::PhaseName(Phase phase) {
    switch (phase) {
        case Phase::Idle:
            return "idle";
        case Phase::Counting:
            return "counting";
        case Phase::Title:
            return "title";
        case Phase::CoinBar:
            return "coin_bar";
        case Phase::Rewards:
            return "rewards";
        case Phase::BeforeButtons:
            return "before_buttons";
        case Phase::Buttons:
            return "buttons";
        case Phase::ButtonsUsable:
            return "buttons_usable";
        case Phase::Done:
            return "done";
    }
    // Reached only by a value outside the cases above; a new phase needs its own case or dumps
    // show it as unknown.
    return "unknown";
}

void UI_MatchCompletedAnimation::AddDumpDetails(engine::Json& state) const {
    state["phase"] = PhaseName(phase_);
    state["skipped"] = skipped_;
}

// With no current game mode this is false, so the two-player setup is used.
bool UI_MatchCompletedAnimation::IsSolo() const {
    GameModeBase* mode = _gameplayHandler->gameMode();
    return mode && std::find(_soloGameModes.begin(), _soloGameModes.end(), mode) != _soloGameModes.end();
}

// Copies placement only: anchors, pivot and anchored position. Size and scale of the target stay
// as they are.
void UI_MatchCompletedAnimation::CopyPos(engine::Node& rect, const engine::Node& templateRect) {
    rect.rect.anchorMin = templateRect.rect.anchorMin;
    rect.rect.anchorMax = templateRect.rect.anchorMax;
    rect.rect.pivot = templateRect.rect.pivot;
    rect.rect.anchoredPosition = templateRect.rect.anchoredPosition;
}

void UI_MatchCompletedAnimation::ActivateAnimation() {
    // The earlier run has to be cancelled before the flags are cleared, or its tasks could go on
    // against the state of the new showing.
    scope_.CancelAll();
    const bool isSolo = IsSolo();
    _isAnimationInitialized = false;
    _preButtonAnimationsTriggered = false;
    skipped_ = false;
    buttonPhaseStarted_ = false;
    ResetAnimation(isSolo);
    scope_.Run(StartAnimation(isSolo), [this](std::string_view what) { Fault(what); });
    skipSub_ = _onSkipTriggered->Subscribe([this] { OnSkipWinAnimation(); });
}

void UI_MatchCompletedAnimation::Deactivated() {
    UI_MatchCompletedAnimationComponent::Deactivated();
    skipSub_.Reset();
    // Leaving the screen ends its sequence: nothing of it may run on behind another screen.
    scope_.CancelAll();
    // Cancelling the scope also stops SkipThenShowButtons, which normally lifts this block.
    // Without the removal here, leaving during the skip delay would keep input blocked beyond this
    // screen.
    if (skippingHeld_) {
        _globalInputBlocked->RemoveProcess(kSkippingProcess);
        skippingHeld_ = false;
    }
    // RunTriggers may have been cancelled between raising and lowering this flag, so it is lowered
    // here.
    if (_matchCompletedTriggersActive->Value()) _matchCompletedTriggersActive->SetValue(false);
    phase_ = Phase::Idle;
}

void UI_MatchCompletedAnimation::ResetAnimation(bool isSolo) {
    _title->rect.SetUniformScale(0);
    _buttonsCanvasGroup->alpha = 0;
    _buttonsCanvasGroup->interactable = false;
    // Undoes the move StartLoseAnimation may have made in an earlier showing.
    CopyPos(*_buttonsContainer, *_buttonsContainerDefaultPos);
    if (isSolo) {
        _player1WinAnimation->ResetForOnePlayerAnimation();
    } else {
        _player1WinAnimation->ResetForTwoPlayersAnimation();
        _player2WinAnimation->ResetForTwoPlayersAnimation();
    }
}

// Used for every result other than a win. The container moves at once rather than as a step of the
// sequence; the buttons are still at alpha 0 then, so the jump isn't seen.
void UI_MatchCompletedAnimation::StartLoseAnimation(const engine::SequencePtr& sequence) {
    sequence->Append(_loseAnimation->StartAnimation());
    CopyPos(*_buttonsContainer, *_buttonsContainerDrawLosePos);
}

engine::Task<void> UI_MatchCompletedAnimation::StartAnimation(bool isSolo) {
    phase_ = Phase::Counting;
    _sequence = GetScene()->Tweens().CreateSequence();
    _sequence->Append(_playersCounterAnimation->StartAnimation(isSolo));
    const EndGameState result = _endGameHandler->GetEndGameState();
    _matchCompletedTitle->SetText(result);
    if (result != EndGameState::Win) {
        StartLoseAnimation(_sequence);
    } else {
        // Only the local game mode can credit the second player: scores of 3 and 5 play the second
        // animation, while 5 and 3, or equal scores, play the first.
        const bool secondWon =
            _localGameMode && _gameplayHandler->gameMode() == _localGameMode.get() &&
            _gameplayHandler->GetTotalScoreForPlayer(0) < _gameplayHandler->GetTotalScoreForPlayer(1);
        _sequence->Append((secondWon ? _player2WinAnimation : _player1WinAnimation)->StartAnimation(false));
    }
    // Each showing needs a new source, since a cancelled one stays cancelled.
    _cts = std::make_unique<engine::CancellationTokenSource>();
    const engine::CancellationToken token = _cts->Token();
    // Set only once _sequence and _cts exist, because OnSkipWinAnimation uses both; until then a
    // skip is ignored.
    _isAnimationInitialized = true;
    _onEnableSkipUI->Invoke(SkipFlowEventData(true, {0, 0}, true));

    co_await AwaitTween(Tasks(), _sequence, token);
    phase_ = Phase::Title;
    _titleTween = engine::TweenScale(GetScene()->Tweens(), *_title, kTitleScale, _titleScaleDuration);
    _titleTween->SetEase(_titleScaleEase);
    co_await AwaitTween(Tasks(), _titleTween, token);
    phase_ = Phase::CoinBar;
    co_await _progressBarAnimationController->ShowAnimationNewUI(token);
    phase_ = Phase::Rewards;
    if (_matchCompletedRewardsAnimation) co_await _matchCompletedRewardsAnimation->PlayAnimation(token);
    // A skip may let the awaited step return normally instead of throwing. These checks stop this
    // route there, leaving the buttons to SkipThenShowButtons with its delay.
    if (token.IsCancellationRequested()) co_return;
    co_await StartBeforeButtonsAppearAnimations();
    if (token.IsCancellationRequested()) co_return;
    co_await ShowButtons();
}

engine::Task<void> UI_MatchCompletedAnimation::StartBeforeButtonsAppearAnimations() {
    // Set before the first wait, so a skip that arrives while these promises are pending doesn't
    // start them a second time.
    _preButtonAnimationsTriggered = true;
    phase_ = Phase::BeforeButtons;
    // The promises are awaited one after another; null or uninitialized entries are passed over.
    for (AwaitablePromise* promise : _onBeforeButtonsAppearAnimations)
        if (promise && promise->IsInitialized()) co_await promise->Get();
}

void UI_MatchCompletedAnimation::OnSkipWinAnimation() {
    // Taken once, and only while the animated part runs: after that a tap changes nothing.
    if (!_isAnimationInitialized || skipped_ || buttonPhaseStarted_) return;
    skipped_ = true;
    _globalInputBlocked->AddProcess(kSkippingProcess);
    skippingHeld_ = true;
    _onDisableSkipUI->Invoke();
    _cts->Cancel();
    if (_sequence) _sequence->Complete();
    if (_titleTween) _titleTween->Kill();
    // Set directly because a skip during the counting phase comes before this showing's title
    // tween exists, and a killed tween would leave the scale partway.
    _title->rect.SetUniformScale(kTitleScale);
    _progressBarAnimationController->CompleteNewUIAnimation();
    if (_matchCompletedRewardsAnimation) _matchCompletedRewardsAnimation->CompleteAnimation();
    // Runs beside SkipThenShowButtons, which doesn't wait for it: after a skip the buttons depend
    // on the delay alone.
    if (!_preButtonAnimationsTriggered)
        scope_.Run(StartBeforeButtonsAppearAnimations(), [this](std::string_view what) { Fault(what); });
    scope_.Run(SkipThenShowButtons(), [this](std::string_view what) { Fault(what); });
}

// Holds the input block through the delay and lifts it before the button phase, whose popups need
// input.
engine::Task<void> UI_MatchCompletedAnimation::SkipThenShowButtons() {
    co_await Tasks().Delay(SkippingDelayBeforePopups);
    _globalInputBlocked->RemoveProcess(kSkippingProcess);
    skippingHeld_ = false;
    co_await ShowButtons();
}

// Opens at most one offer and waits for it to close. The first handler that wants its popup wins:
// if both do, only the first is shown, and the second isn't tried even when the first has no
// listener.
engine::Task<void> UI_MatchCompletedAnimation::StarterPacks() {
    struct Offer {
        StarterPackHandlerBase* handler;
        ActionEvent* open;
    };
    for (Offer offer : {Offer{_starterPackHandler, _onOpenStarterPackPopup},
                        Offer{_starterPack2Handler, _onOpenStarterPack2Popup}}) {
        if (!offer.handler || !offer.handler->ShowStarterPackPopup()) continue;
        if (!offer.open || !offer.open->HasListeners()) {
            // A request nobody answers yet would hold the screen for ever: say so and go on.
            const std::string name = offer.handler->name;
            _gameplayHandler->Context().logging.UI().Log(
                [name] { return "results sequence: no popup opens for " + name + "; not awaited"; },
                LogSeverity::Warning);
            co_return;
        }
        engine::TaskCompletionSource<void> closed(Tasks());
        // The popup receives this callback and must call it on closing; the sequence stays
        // suspended until then.
        offer.open->Invoke([closed]() mutable { closed.TrySetResult(); });
        co_await closed.Task();
        co_return;
    }
}

engine::Task<void> UI_MatchCompletedAnimation::ShowButtons() {
    // Both the normal and the skipped route end here; the later arrival returns without effect.
    if (buttonPhaseStarted_) co_return;
    buttonPhaseStarted_ = true;
    phase_ = Phase::Buttons;
    _onDisableSkipUI->Invoke();
    const bool wasSkipped = skipped_;
    _progressBarAnimationController->ShowAnimationOldUI({});
    co_await _progressBarAnimationController->PlayAnimation(wasSkipped);
    for (AwaitablePromise* promise : _onAfterProgressBarAnimation)
        if (promise && promise->IsInitialized()) co_await promise->Get();
    co_await StarterPacks();
    if (_interstitialsPlacementVariable->Value() == results_placements::AfterLevelRewards)
        _interstitialsAdsHandler->ShowInterstitial(
            results_placements::LevelComplete, [this] { ActivateButtons(); }, _buttonsFadeDuration);
    else
        ActivateButtons();
    // With no interstitial the buttons already accept input while they fade in; the wait only
    // delays the permission request below.
    co_await AwaitTween(
        Tasks(), engine::TweenAlpha(GetScene()->Tweens(), *_buttonsCanvasGroup, 1, _buttonsFadeDuration)
                     ->SetEase(engine::Ease::OutCubic)
                     .shared_from_this());
    if (_localNotificationsLogic) _localNotificationsLogic->CustomAskPermissions();
}

void UI_MatchCompletedAnimation::ActivateButtons() {
    if (!IsActive()) return;  // the screen was left while an ad ran
    _buttonsCanvasGroup->interactable = true;
    phase_ = Phase::ButtonsUsable;
    scope_.Run(RunTriggers(), [this](std::string_view what) { Fault(what); });
}

// The flag is up exactly while the triggers are being checked. Done is reached only when they
// finish, not when the run is cancelled.
engine::Task<void> UI_MatchCompletedAnimation::RunTriggers() {
    _matchCompletedTriggersActive->SetValue(true);
    co_await _awaitableTriggersAfterButtonsAppear.CheckTriggers(Tasks());
    _matchCompletedTriggersActive->SetValue(false);
    phase_ = Phase::Done;
}

}  // namespace kestro
