#pragma once
// The results screen's coin bar toward the next dice skin: "coins/price" and a fill from the lower bound
// L to the next price; the match's coins fly into the bar's icon and the bar counts up as they land; when
// the balance reaches the price, the reveal moves the previews of the affordable skins into place and
// fades in the way to the collection. The controller drives it for the results sequence in either
// layout; the newer layout shows it right after the title, the older one in the button phase.
//
//   co_await controller.ShowAnimationNewUI(&cts);
//   co_await controller.PlayAnimation(&cts);   // cancelled source: jumps to the end state
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Task.h"
#include "engine/Tween.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "foundation/PlayCurrencyAnimationEvent.h"
#include "foundation/ProgressBar.h"
#include "foundation/Variables.h"
#include "match/results/UI_MatchCompletedAnimationComponent.h"

namespace kestro {

class DiceCollectionHandler;
class Resource;
class UI_MatchCompletedRewardsLayout;
class UI_MatchCompletedRewards;
class UI_MatchCompletedShowAnimation;

class UI_DiceAvailableAnimation : public UI_MatchCompletedAnimationComponent {
  public:
    Optional<engine::Node> _diceImage1{"_diceImage1"};
    Optional<engine::Node> _diceImage2{"_diceImage2"};
    Optional<engine::Node> _dice1EndPosition{"_dice1EndPosition"};
    Optional<engine::Node> _dice2EndPosition{"_dice2EndPosition"};
    Optional<engine::CanvasGroup> _rewardsCanvasGroup{"_rewardsCanvasGroup"};
    Required<engine::CanvasGroup> _collectionButtonCanvasGroup{"_collectionButtonCanvasGroup"};
    Required<engine::CanvasGroup> _progressBarCanvasGroup{"_progressBarCanvasGroup"};
    Optional<engine::Image> _coinIcon{"_coinIcon"};
    Optional<engine::CanvasGroup> _availableTextCanvasGroup{"_availableTextCanvasGroup"};
    float _moveDuration = 0.5f;
    float _endScale = 1.3f;
    bool AnimationPlayed = false;

    void ActivateAnimation() override { ResetAnimation(); }
    virtual void ResetAnimation();
    // Count 0: no image moves (no regular skin to show).
    virtual engine::SequencePtr StartAnimation(int diceCount);

  private:
    engine::Vec2 image1Start_{0, 0}, image2Start_{0, 0};
    bool startsKnown_ = false;
};

class UI_ProgressBarAnimation : public UI_MatchCompletedAnimationComponent {
  public:
    Required<PlayCurrencyAnimationEvent> _onPlayCoinsAnimation{"_onPlayCoinsAnimation"};
    Required<ListVariable_String> _unlockedDice{"_unlockedDice"};
    Required<DiceCollectionHandler> _diceCollectionHandler{"_diceCollectionHandler"};
    Required<Resource> _coinsCurrency{"_coinsCurrency"};
    Required<engine::Node> _coinIcon{"_coinIcon"};
    Required<ProgressBar> _progressBar{"_progressBar"};
    Optional<engine::Image> _dicePreview1{"_dicePreview1"};
    Optional<engine::Image> _dicePreview2{"_dicePreview2"};
    Required<UI_DiceAvailableAnimation> _diceAvailableAnimation{"_diceAvailableAnimation"};
    Required<engine::Text> _progressText{"_progressText"};

    virtual engine::Vec3 GetCoinsStartPosition() const { return {}; }
    // -1: no coin reward.
    virtual int GetCoinsAmount() const { return 0; }

    void StartAnimation(std::function<void()> onComplete, bool skipToEnd);
    void UpdateView();
    void SetProgress(float t);
    // The end of one play's fly-in: the fill, and the reveal when the price is reached; `onComplete` is
    // that play's own.
    void PlayDiceAvailableAnimation(std::function<void()> onComplete);
    int GetNextDiePrice(int reward) const;
    std::vector<std::string> GetDiceId(int price) const;
    // The bar's lower bound for a next price, within 0..the balance before the match.
    int LowerBound(int reward, int next) const;
    void SetDicePreviews(const std::vector<std::string>& addresses);
    void OnAllDiceUnlocked();
    // Half-way values go to the even neighbour.
    static int RoundHalfEven(float value);

  private:
    bool IsLocked(const std::string& address) const;
    float Fill(float coins, int low, int next) const;
};

class UI_ProgressBarAnimationNew : public UI_ProgressBarAnimation {
  public:
    Required<UI_MatchCompletedRewardsLayout> _matchCompletedRewardsLayout{"_matchCompletedRewardsLayout"};
    engine::Vec3 GetCoinsStartPosition() const override;
    int GetCoinsAmount() const override;
};

class UI_ProgressBarAnimationOld : public UI_ProgressBarAnimation {
  public:
    Required<UI_MatchCompletedRewards> _matchCompletedRewards{"_matchCompletedRewards"};
    engine::Vec3 GetCoinsStartPosition() const override;
    int GetCoinsAmount() const override;
};

class UI_ProgressBarAnimationController : public engine::Component {
  public:
    Required<UI_MatchCompletedShowAnimation> _progressBarShow{"_progressBarShow"};
    Required<UI_ProgressBarAnimation> _progressBarAnimation{"_progressBarAnimation"};
    // Follows the remote layout switch (the reward component does too).
    bool _newUI = true;

    engine::Task<void> ShowAnimationNewUI(engine::CancellationToken token);
    void ShowAnimationOldUI(engine::CancellationToken token);
    void ShowAnimation(engine::CancellationToken token);
    engine::Task<void> ShowAnimationAsync(engine::CancellationToken token);
    // `skipped`: the results sequence was skipped, so the bar jumps to its end state.
    engine::Task<void> PlayAnimation(bool skipped);
    void CompleteNewUIAnimation();
    bool WantsUpdate() const override { return false; }

  private:
    engine::TaskScheduler& Tasks() const;
    engine::TaskScope scope_;
};

}  // namespace kestro
