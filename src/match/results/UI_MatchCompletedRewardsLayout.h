#pragma once
// The newer results layout's rewards: containers from a pool, one for the coins and dice together and
// one per other line, each with its own double button; the reveal brings them in one by one.
//
// The lines were credited when the match completed, so showing them pays nothing. A container's double
// button shows a rewarded ad; its reward credits each line of the container once more, each as one
// increment committed with the doubling record (CurrencyGrant::Credit), and replays the coin bar.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "economy/KestroItemEntry.h"
#include "engine/Task.h"
#include "engine/Tween.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Selectable.h"
#include "foundation/Pools.h"
#include "foundation/Variables.h"
#include "match/results/UI_MatchCompletedAnimationComponent.h"

namespace kestro {

class CurrencyGrant;
class ItemResource;
class Items;
class MatchCompletedRewardsHandler;
class ProcessesVariable;
class RewardedAdsHandler;
class UI_MatchCompletedRewardsLayout;
class UI_ProgressBarAnimationController;

// Credits one line once more as a doubling: one increment committed with the record. False when the
// line names no currency.
bool CreditDouble(Items& items, CurrencyGrant& grant, IntVariable& record, const Kestro::ItemEntry& line);

class UI_MatchCompletedReward : public engine::Component {
  public:
    Required<MatchCompletedRewardsHandler> _matchCompletedRewardsHandler{"_matchCompletedRewardsHandler"};
    Optional<engine::Image> _itemIcon{"_itemIcon"};
    Required<engine::Text> _amountText{"_amountText"};
    Optional<engine::Node> _glow{"_glow"};
    float _glowRotateDuration = 4.0f;
    float _doubleScaleUpValue = 1.3f;
    float _doubleScaleUpDuration = 0.2f, _doubleScaleDownDuration = 0.2f;

    Kestro::ItemEntry ItemEntry;
    bool IsTeamEventReward = false;

    void SetReward(const Kestro::ItemEntry& line, bool isTeamEvent);
    void UpdateView();
    void PlayAnimation();
    // The doubling pulse: the amount shown becomes twice the line's.
    void Double();
    engine::Vec3 ResourcePosition() const;
    bool Shown() const { return tween_ != nullptr; }
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    engine::TweenPtr tween_;
};

class UI_MatchCompletedRewardContainer : public engine::Component {
  public:
    Required<engine::Node> _rewardsParent{"_rewardsParent"};
    Required<engine::Button> _doubleButton{"_doubleButton"};
    Optional<engine::Image> _doubleButtonImage{"_doubleButtonImage"};
    engine::Color _greenButtonColor{0.2f, 0.7f, 0.35f, 1}, _greyButtonColor{0.45f, 0.45f, 0.45f, 1};
    UI_MatchCompletedRewardsLayout* _rewardsLayout = nullptr;

    engine::Node& RewardsParent() { return *_rewardsParent; }
    void DoubleButtonPressed();
    void SetDoubleButtonVisible(bool visible);
    void OnDouble();
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }

  private:
    engine::Subscription click_;
};

struct VisibleRewardData {
    UI_MatchCompletedRewardContainer* container = nullptr;
    // A small group keeps every view (more than two small lines keep all of theirs); else one big view.
    std::vector<UI_MatchCompletedReward*> smallRewards;
    UI_MatchCompletedReward* bigReward = nullptr;
    std::vector<UI_MatchCompletedReward*> Rewards() const {
        return smallRewards.empty() ? std::vector<UI_MatchCompletedReward*>{bigReward} : smallRewards;
    }
};

// A pool of scene components made by a builder; a released one is switched off and put back under
// the pool's parent.
template <class T>
class ScenePool : public GenericPool<T*> {
  public:
    engine::Node* parent = nullptr;
    void ResetElement(T*& element) override {
        if (!element) return;
        element->GetNode().SetActive(false);
        if (parent) element->GetNode().SetParent(*parent);
    }
};

class UI_MatchCompletedRewardsLayout : public UI_MatchCompletedAnimationComponent {
  public:
    static constexpr const char* kWaitProcess = "match_completed_wait_for_rewarded_ads";
    static constexpr const char* kDoublePlacement = "match_completed_double";
    static constexpr const char* kDoubleSource = "match_completed_double";

    Required<MatchCompletedRewardsHandler> _matchCompletedRewardsHandler{"_matchCompletedRewardsHandler"};
    Required<RewardedAdsHandler> _rewardedAdsHandler{"_rewardedAdsHandler"};
    Required<ProcessesVariable> _globalInputBlocked{"_globalInputBlocked"};
    Required<Items> _items{"_items"};
    Required<CurrencyGrant> _currencyGrant{"_currencyGrant"};
    Required<IntVariable> _doublesGranted{"_doublesGranted"};
    Required<ItemResource> _diceItem{"_diceItem"};
    Required<ItemResource> _coinsItem{"_coinsItem"};
    Optional<ItemResource> _collectiblesItem{"_collectiblesItem"};
    Required<engine::Node> _containersParent{"_containersParent"};
    Required<engine::Node> _rewardsParent{"_rewardsParent"};
    Required<UI_ProgressBarAnimationController> _progressBarAnimationController{
        "_progressBarAnimationController"};
    // The templates: builders of a container and of a small and a big view, under a parent.
    std::function<UI_MatchCompletedRewardContainer*(engine::Node&)> _rewardContainerTemplate;
    std::function<UI_MatchCompletedReward*(engine::Node&)> _smallRewardTemplate, _bigRewardTemplate;

    void ActivateAnimation() override;
    const std::vector<VisibleRewardData>& VisibleRewards() const { return _visibleRewards; }
    void DoubleContainer(UI_MatchCompletedRewardContainer& container);
    void DoubleReward(UI_MatchCompletedReward& view);
    void OnDoubleFailed();
    std::optional<std::pair<UI_MatchCompletedReward*, int>> CoinsReward() const { return coinsReward_; }
    bool HasRewards() const { return hasRewards_; }
    bool IsSmallLine(const Kestro::ItemEntry& line) const;

  private:
    void MakePools();
    UI_MatchCompletedRewardContainer* TakeContainer();
    void SetReward(UI_MatchCompletedRewardContainer& container, UI_MatchCompletedReward& view,
                   const Kestro::ItemEntry& line);
    void Release();
    ItemResource* ItemOf(const Kestro::ItemEntry& line) const;

    ScenePool<UI_MatchCompletedRewardContainer> _containersPool;
    ScenePool<UI_MatchCompletedReward> _smallRewardsPool, _bigRewardsPool;
    std::vector<VisibleRewardData> _visibleRewards;
    std::optional<std::pair<UI_MatchCompletedReward*, int>> coinsReward_;
    bool hasRewards_ = false;
    bool poolsReady_ = false;
    engine::TaskScope scope_;
};

class UI_MatchCompletedRewardsAnimation : public UI_MatchCompletedAnimationComponent {
  public:
    Required<UI_MatchCompletedRewardsLayout> _rewardsLayout{"_rewardsLayout"};
    Required<engine::CanvasGroup> _rewardsContainer{"_rewardsContainer"};
    Optional<engine::Node> _rewardsText{"_rewardsText"};
    Optional<engine::Node> _noRewardsText{"_noRewardsText"};
    float _rewardsContainerFadeDuration = 0.25f;
    float _rewardsTextScaleDuration = 0.25f;
    float _rewardShowDuration = 0.3f;
    float _delayBetweenRewards = 0.15f;

    void ActivateAnimation() override { ResetAnimation(); }
    void ResetAnimation();
    engine::Task<void> PlayAnimation(engine::CancellationToken token);
    void CompleteAnimation();
};

}  // namespace kestro
