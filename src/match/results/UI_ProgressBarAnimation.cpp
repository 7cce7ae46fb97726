/*
 * Runs the coin bar from the balance before the match to the balance after it, then the reveal of
 * the skins that became affordable. The wallet is taken to hold the match's reward already, so the
 * methods subtract the reward to find the earlier balance and work out the next price from it on
 * each call. UpdateView sets the starting look, StartAnimation launches the coins, SetProgress
 * follows them, and PlayDiceAvailableAnimation ends the play. AnimationPlayed on the reveal is the
 * state that keeps it from running twice. The controller at the end wraps these steps as tasks for
 * the results sequence.
 */
#include "match/results/UI_ProgressBarAnimation.h"

#include <algorithm>
#include <cmath>

#include "economy/DiceCollectionHandler.h"
#include "economy/Resource.h"
#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "foundation/GameContext.h"
#include "match/results/UI_MatchCompletedAnimation.h"
#include "match/results/UI_MatchCompletedRewards.h"
#include "match/results/UI_MatchCompletedRewardsLayout.h"
#include "match/results/UI_MatchCompletedTitle.h"

namespace kestro {

// ---------------------------------------------------------------------------------------------------
// The reveal

void UI_DiceAvailableAnimation::ResetAnimation() {
    // The start positions are read on the first reset only. A later reset may find the images
    // where the reveal left them, and reading again would make that their start.
    if (!startsKnown_) {
        if (_diceImage1) image1Start_ = _diceImage1->rect.anchoredPosition;
        if (_diceImage2) image2Start_ = _diceImage2->rect.anchoredPosition;
        startsKnown_ = true;
    }
    for (auto [image, start] :
         {std::pair{_diceImage1.get(), image1Start_}, std::pair{_diceImage2.get(), image2Start_}})
        if (image) {
            image->rect.SetUniformScale(1);
            image->rect.anchoredPosition = start;
        }
    _collectionButtonCanvasGroup->alpha = 0;
    // The button stays dead until the reveal's fade has finished and turns it on again.
    _collectionButtonCanvasGroup->interactable = false;
    if (_coinIcon) _coinIcon->color = engine::Color::White();
    if (_availableTextCanvasGroup) _availableTextCanvasGroup->alpha = 0;
    _progressBarCanvasGroup->alpha = 1;
    if (_rewardsCanvasGroup) _rewardsCanvasGroup->alpha = 1;
    // Allows the reveal again; while this is true, the bar's StartAnimation only calls its
    // completion.
    AnimationPlayed = false;
}

engine::SequencePtr UI_DiceAvailableAnimation::StartAnimation(int diceCount) {
    // Set at the start and not at the end, so a second play that lands while the images still move
    // does not start another reveal.
    AnimationPlayed = true;
    auto& tm = GetScene()->Tweens();
    auto seq = tm.CreateSequence();
    if (_dice2EndPosition) _dice2EndPosition->SetActive(diceCount == 2);
    auto move = [&](engine::Node* image, engine::Node* end) {
        if (!image || !end) return;
        // Only the start is fixed here. From x = 0 toward an end at 100, t = 0.5 gives 50; if the
        // end has moved to 120 by then, it gives 60.
        const engine::Vec2 from = image->rect.anchoredPosition;
        // The end position may still move while the layout settles: the image follows it each step.
        seq->Insert(0, tm.FromTo(0, 1, _moveDuration,
                                 [image, end, from](float t) {
                                     t = std::clamp(t, 0.0f, 1.0f);
                                     image->rect.anchoredPosition =
                                         from + (end->rect.anchoredPosition - from) * t;
                                 })
                           ->SetEase(engine::Ease::Linear)
                           .SetLink(*image)
                           .shared_from_this());
        seq->Insert(0, engine::TweenScale(tm, *image, _endScale, _moveDuration));
    };
    if (diceCount >= 1) move(_diceImage1, _dice1EndPosition);
    if (diceCount == 2) move(_diceImage2, _dice2EndPosition);
    engine::CanvasGroup* button = _collectionButtonCanvasGroup;
    // All parts are inserted at time 0 with the same duration, so the button fades in while the
    // bar, rewards and coin icon fade out. It takes clicks only once it is fully visible.
    seq->Insert(0, engine::TweenAlpha(tm, *button, 1, _moveDuration)
                       ->OnComplete([button] { button->interactable = true; })
                       .shared_from_this());
    if (_rewardsCanvasGroup) seq->Insert(0, engine::TweenAlpha(tm, *_rewardsCanvasGroup, 0, _moveDuration));
    if (_coinIcon) seq->Insert(0, engine::TweenFade(tm, *_coinIcon, 0, _moveDuration));
    if (_availableTextCanvasGroup)
        seq->Insert(0, engine::TweenAlpha(tm, *_availableTextCanvasGroup, 1, _moveDuration));
    seq->Insert(0, engine::TweenAlpha(tm, *_progressBarCanvasGroup, 0, _moveDuration));
    return seq;
}

// ---------------------------------------------------------------------------------------------------
// The bar

int UI_ProgressBarAnimation::RoundHalfEven(float value) {
    return int(std::nearbyint(value));  // the default rounding mode: halves to even
}

bool UI_ProgressBarAnimation::IsLocked(const std::string& address) const {
    const auto& unlocked = _unlockedDice->Value();
    return std::find(unlocked.begin(), unlocked.end(), address) == unlocked.end();
}

// The price the bar runs toward, or -1 when no locked skin costs more than the balance before the
// match. With a balance of 120 and a reward of 50 the earlier balance is 70, so a locked skin at
// 100 is still the next one although 120 already pays for it; that is what lets the bar fill up
// and the reveal play. The first match in collection order wins, so the result is the cheapest
// only while the collection is sorted by price.
int UI_ProgressBarAnimation::GetNextDiePrice(int reward) const {
    const int before = _coinsCurrency->Value() - (reward == -1 ? 0 : reward);
    for (int i = 0; i < _diceCollectionHandler->DiceCount(); ++i) {
        const std::string address = _diceCollectionHandler->GetDiceAddressByIndex(i);
        const DiceInfo* info = _diceCollectionHandler->GetDiceInfo(address);
        if (info && IsLocked(address) && info->coins > before) return info->coins;
    }
    return -1;
}

// Several skins may share a price, so this returns a list. Special skins are left out, so it can
// be empty for a price that GetNextDiePrice returned; the previews are then hidden and the reveal
// moves no image.
std::vector<std::string> UI_ProgressBarAnimation::GetDiceId(int price) const {
    std::vector<std::string> out;
    for (int i = 0; i < _diceCollectionHandler->DiceCount(); ++i) {
        const std::string address = _diceCollectionHandler->GetDiceAddressByIndex(i);
        const DiceInfo* info = _diceCollectionHandler->GetDiceInfo(address);
        if (info && info->coins == price && !info->IsSpecialDice() && IsLocked(address))
            out.push_back(address);
    }
    return out;
}

// Finds the next skin's index again, then walks back to the nearest locked skin with another
// price. With 70 coins before the match and locked skins at 50 and 100, the bound is 50; if the
// skin at 50 is unlocked it is skipped and the bound is 0. The upper limit of the clamp is held at
// 0 or more because std::clamp needs its low end not above its high end.
int UI_ProgressBarAnimation::LowerBound(int reward, int next) const {
    const int before = _coinsCurrency->Value() - (reward == -1 ? 0 : reward);
    int nextIndex = -1;
    for (int i = 0; i < _diceCollectionHandler->DiceCount() && nextIndex < 0; ++i) {
        const std::string address = _diceCollectionHandler->GetDiceAddressByIndex(i);
        const DiceInfo* info = _diceCollectionHandler->GetDiceInfo(address);
        if (info && IsLocked(address) && info->coins > before) nextIndex = i;
    }
    int low = 0;
    for (int i = nextIndex - 1; i >= 0; --i) {
        const std::string address = _diceCollectionHandler->GetDiceAddressByIndex(i);
        const DiceInfo* info = _diceCollectionHandler->GetDiceInfo(address);
        if (info && IsLocked(address) && info->coins != next) {
            low = info->coins;
            break;
        }
    }
    // A special skin's price (they sort after the regular ones) may stand above what the player had.
    return std::clamp(low, 0, std::max(0, before));
}

float UI_ProgressBarAnimation::Fill(float coins, int low, int next) const {
    // An empty or reversed range counts as full, which also keeps the division from a zero span.
    // Otherwise 75 coins between 50 and 100 give 0.5.
    if (next <= low) return 1;
    return std::clamp((coins - float(low)) / float(next - low), 0.0f, 1.0f);
}

// Slots without an address are hidden, so an empty list hides both, and addresses past the second
// are ignored.
void UI_ProgressBarAnimation::SetDicePreviews(const std::vector<std::string>& addresses) {
    engine::Image* previews[] = {_dicePreview1, _dicePreview2};
    for (size_t i = 0; i < 2; ++i) {
        if (!previews[i]) continue;
        const bool shown = i < addresses.size();
        previews[i]->GetNode().SetActive(shown);
        if (shown) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = addresses[i];
            sprite->image = _diceCollectionHandler->GetDicePreview(addresses[i]);
            // When no picture is available the image keeps the sprite it had.
            if (sprite->image) previews[i]->sprite = sprite;
        }
    }
}

void UI_ProgressBarAnimation::OnAllDiceUnlocked() {
    _progressBar->SetFillAmountInstant(1);
    _progressText->SetText("");
    SetDicePreviews({});
}

void UI_ProgressBarAnimation::UpdateView() {
    const int reward = GetCoinsAmount();
    const int next = GetNextDiePrice(reward);
    // This is also the case when locked skins remain but the earlier balance already covered each
    // of their prices.
    if (next == -1) {
        OnAllDiceUnlocked();
        return;
    }
    SetDicePreviews(GetDiceId(next));
    const int low = LowerBound(reward, next);
    // Shows the state before the match's coins land: a balance of 120 with a reward of 50 reads
    // "70/100", and with a lower bound of 50 the fill is 0.4.
    const int shown = _coinsCurrency->Value() - (reward == -1 ? 0 : reward);
    _progressText->SetText(std::to_string(shown) + "/" + std::to_string(next));
    _progressBar->SetFillAmountInstant(Fill(float(shown), low, next));
}

// Takes the share of the reward that has landed, 0 to 1. With a balance of 120, a reward of 50 and
// a range of 50 to 100, t = 0.5 leaves 25 pending, so the text reads "95/100" and the fill is 0.9.
// At t = 1 the text reads "120/100" while the fill stops at 1. The price does not change on the
// way, since it depends on the earlier balance and not on t.
void UI_ProgressBarAnimation::SetProgress(float t) {
    const int reward = GetCoinsAmount();
    const int next = GetNextDiePrice(reward);
    if (next == -1) return;
    const float pending = (1.0f - t) * float(std::max(reward, 0));
    const float coins = float(_coinsCurrency->Value()) - pending;
    _progressBar->SetFillAmount(Fill(coins, LowerBound(reward, next), next));
    _progressText->SetText(std::to_string(RoundHalfEven(coins)) + "/" + std::to_string(next));
}

void UI_ProgressBarAnimation::PlayDiceAvailableAnimation(std::function<void()> onComplete) {
    auto done = [onComplete] {
        if (onComplete) onComplete();
    };
    const int reward = GetCoinsAmount();
    const int next = GetNextDiePrice(reward);
    if (next == -1) {
        done();
        return;
    }
    const int balance = _coinsCurrency->Value();
    _progressBar->SetFillAmount(Fill(float(balance), LowerBound(reward, next), next));
    // The reveal plays once a screen; a later play (a doubling's) only completes.
    if (balance < next || _diceAvailableAnimation->AnimationPlayed) {
        done();
        return;
    }
    // The reveal has two images, so a price shared by more skins still counts as 2.
    auto reveal = _diceAvailableAnimation->StartAnimation(int(std::min<size_t>(GetDiceId(next).size(), 2)));
    // Here the completion waits for the reveal to end; on the other paths it is called before this
    // method returns.
    reveal->OnComplete(done);
}

void UI_ProgressBarAnimation::StartAnimation(std::function<void()> onComplete, bool skipToEnd) {
    auto done = [onComplete] {
        if (onComplete) onComplete();
    };
    // With no coin reward or with the reveal already played there is nothing to fly in, but the
    // completion must still be called, because PlayAnimation may be awaiting it.
    if (_diceAvailableAnimation->AnimationPlayed || GetCoinsAmount() == -1) {
        done();
        return;
    }
    // A skip leaves out only the fly-in; the reveal still plays if the price is reached.
    // SetProgress(1) is needed as well, since PlayDiceAvailableAnimation sets the fill but not the
    // text.
    if (skipToEnd) {
        PlayDiceAvailableAnimation(onComplete);
        SetProgress(1);
        return;
    }
    const engine::Vec2 end = _coinIcon->rect.WorldCenter();
    // Each fly-in carries its own completion, so an overlapping play (a doubling's) never takes it over.
    // The fly-in belongs to another screen and may end after this bar is gone (it completes when its
    // screen closes at quit): the callbacks reach the bar only while it lives.
    std::weak_ptr<const void> alive = Life().Watch();
    _onPlayCoinsAnimation->Invoke(
        GetCoinsStartPosition(),
        [this, alive, onComplete] {
            if (!alive.expired()) PlayDiceAvailableAnimation(onComplete);
        },
        [this, alive](float t) {
            if (!alive.expired()) SetProgress(t);
        },
        engine::Vec3{end.x, end.y, 0}, 0.0f);
}

engine::Vec3 UI_ProgressBarAnimationNew::GetCoinsStartPosition() const {
    if (auto coins = _matchCompletedRewardsLayout->CoinsReward(); coins && coins->first)
        return coins->first->ResourcePosition();
    return {};
}

int UI_ProgressBarAnimationNew::GetCoinsAmount() const {
    auto coins = _matchCompletedRewardsLayout->CoinsReward();
    // A missing coin reward becomes -1, which StartAnimation and the price methods tell apart from
    // a reward of 0.
    return coins ? coins->second : -1;
}

engine::Vec3 UI_ProgressBarAnimationOld::GetCoinsStartPosition() const {
    return _matchCompletedRewards->CoinsStartPosition(*_coinsCurrency);
}

int UI_ProgressBarAnimationOld::GetCoinsAmount() const {
    return _matchCompletedRewards->CoinsAmount(*_coinsCurrency);
}

// ---------------------------------------------------------------------------------------------------
// The controller

engine::TaskScheduler& UI_ProgressBarAnimationController::Tasks() const {
    // The scheduler comes from the coin resource's context, so the bar and its _coinsCurrency must
    // be assigned before a task method runs.
    return _progressBarAnimation->_coinsCurrency->Context().tasks;
}

engine::Task<void> UI_ProgressBarAnimationController::ShowAnimationAsync(engine::CancellationToken token) {
    // Done before the tween, so the bar appears with the values from before the match and not with
    // old ones.
    _progressBarAnimation->UpdateView();
    co_await AwaitTween(Tasks(), _progressBarShow->ShowAnimation(), token);
}

// This and ShowAnimationOldUI test _newUI in opposite ways, so a sequence can call both at their
// own moments and just one shows the bar. This one is awaited; the other starts the task and
// returns.
engine::Task<void> UI_ProgressBarAnimationController::ShowAnimationNewUI(engine::CancellationToken token) {
    if (_newUI) co_await ShowAnimationAsync(token);
}

void UI_ProgressBarAnimationController::ShowAnimationOldUI(engine::CancellationToken token) {
    if (!_newUI) ShowAnimation(token);
}

void UI_ProgressBarAnimationController::ShowAnimation(engine::CancellationToken token) {
    scope_.Run(ShowAnimationAsync(std::move(token)));
}

engine::Task<void> UI_ProgressBarAnimationController::PlayAnimation(bool skipped) {
    if (skipped) {
        // Nothing is awaited on a skip: the task ends at once even if a reveal has just begun.
        _progressBarAnimation->StartAnimation(nullptr, true);
        co_return;
    }
    // Turns the completion callback into something to await. The lambda holds a copy of the
    // source, so this relies on copies sharing one result. StartAnimation may call it before
    // returning, in which case the result is already set when the await is reached.
    engine::TaskCompletionSource<void> done(Tasks());
    _progressBarAnimation->StartAnimation([done]() mutable { done.TrySetResult(); }, false);
    co_await done.Task();
}

void UI_ProgressBarAnimationController::CompleteNewUIAnimation() {
    // This puts the bar back to the balance before the match; PlayAnimation with skipped set is
    // the step that takes it to the end values.
    _progressBarAnimation->UpdateView();
    _progressBarShow->CompleteAnimation();
}

}  // namespace kestro
