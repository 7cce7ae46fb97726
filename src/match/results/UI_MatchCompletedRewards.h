#pragma once
// The older results layout's rewards: a fixed row of slots filled with the match's lines and one double
// button for the whole row. The lines were credited when the match completed; the double credits each
// filled slot's currency line once more, each as one increment committed with the doubling record.
// Team-event and token lines are shown but never doubled here: their features pay them.
#include <optional>
#include <vector>

#include "economy/KestroItemEntry.h"
#include "economy/UI_RewardsAnimation.h"
#include "engine/Task.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Selectable.h"
#include "foundation/Variables.h"
#include "match/results/UI_MatchCompletedAnimationComponent.h"

namespace kestro {

class CurrencyGrant;
class ItemResource;
class Items;
class MatchCompletedRewardsHandler;
class Resource;
class RewardedAdsHandler;
class UI_ProgressBarAnimationController;

class UI_MatchCompletedRewards : public UI_MatchCompletedAnimationComponent {
  public:
    struct Slot {
        engine::Node* node = nullptr;
        engine::Text* amount = nullptr;
        std::optional<Kestro::ItemEntry> line;
    };

    Required<BoolVariable> _showWinDouble{"_showWinDouble"};
    Required<UI_ProgressBarAnimationController> _progressBarAnimationController{
        "_progressBarAnimationController"};
    Required<RewardedAdsHandler> _rewardedAdsHandler{"_rewardedAdsHandler"};
    Required<MatchCompletedRewardsHandler> _matchCompletedRewardsHandler{"_matchCompletedRewardsHandler"};
    Required<Items> _items{"_items"};
    Required<CurrencyGrant> _currencyGrant{"_currencyGrant"};
    Required<IntVariable> _doublesGranted{"_doublesGranted"};
    Optional<ItemResource> _collectiblesItem{"_collectiblesItem"};
    std::vector<Slot> itemContainers;
    // The slots' pop-in: the rewards are composed and shown the moment the win or loss animation builds
    // it.
    Required<UI_RewardsAnimation> _rewardsAnimation{"_rewardsAnimation"};
    Required<engine::Node> _doubleButton{"_doubleButton"};

    void ActivateAnimation() override;
    void SetRewards();
    // Doubles what `Collect` would pay: each filled slot's currency line, team-event and token lines left
    // out.
    void Double();
    void OnDoubleFailed();
    // Whether a slot's line is paid through the currencies here (not a team-event or token line).
    bool IsCurrencyLine(const Kestro::ItemEntry& line) const;
    engine::Vec3 CoinsStartPosition(const Resource& coins) const;
    int CoinsAmount(const Resource& coins) const;
    void OnEnable() override;
    void OnDisable() override;

  private:
    const Slot* FirstCoinSlot(const Resource& coins) const;
    engine::Subscription click_;
    engine::TaskScope scope_;
};

}  // namespace kestro
