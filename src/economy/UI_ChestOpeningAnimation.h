#pragma once
// The chest view: a chest request opens it, the chest shakes open and shows its lines, then Double (a
// rewarded ad that doubles every line but special items) and, a little later, Collect. Either grants
// the lines through the animated granter; the popup closes once they have landed. While the chest
// opens, a skip control ends the opening at once, when SkipAnimationEnabled allows it.
//
//   chestOpen.Invoke(ChestData{{{"coins", 100}, {"dice", 5}}, "collectibles_rewards", onClaimed, onClosed});
#include <vector>

#include "economy/ChestData.h"
#include "engine/Task.h"
#include "engine/Tween.h"
#include "foundation/ButtonElement.h"
#include "foundation/Subscription.h"
#include "foundation/UIBehaviour.h"
#include "foundation/Variables.h"

namespace kestro {

class CurrencyIcons;
class LocalizationSystem;
class RewardedAdsHandler;
class UI_AnimatedRewardGranter;
class UI_ResourceItem;

class UI_ChestOpeningAnimation : public UIBehaviour {
  public:
    Required<ChestOpenEvent> _onChestOpen{"_onChestOpen"};
    Required<UI_AnimatedRewardGranter> _granter{"_granter"};
    Required<Items> _items{"_items"};
    Required<RewardedAdsHandler> _rewardedAds{"_rewardedAds"};
    // Counts the chest lines credited, committed with each one.
    Required<IntVariable> _linesGranted{"_linesGranted"};
    Required<CurrencyIcons> _icons{"_icons"};
    Optional<LocalizationSystem> _localizationSystem{"_localizationSystem"};
    Required<engine::Node> _chest{"_chest"};
    Required<engine::Node> _itemsContainer{"_itemsContainer"};
    Required<engine::Node> _doubleButton{"_doubleButton"};
    Required<engine::Node> _collectButton{"_collectButton"};
    Required<engine::Node> _skipButton{"_skipButton"};
    // The view's own say on its skip control.
    bool _skipAnimationEnabled = true;
    // Seconds the chest shakes before it opens.
    float _openDuration = 1.2f;

    virtual bool SkipAnimationEnabled() const { return _skipAnimationEnabled; }

    void Open(const ChestData& request);
    void OnCollect();
    void OnDouble();
    // Ends the opening at once: the lines show, then the buttons as after the opening.
    void OnSkip();

    const ChestData& Request() const { return request_; }
    bool Opening() const { return opening_; }
    const std::vector<UI_ResourceItem*>& ItemViews() const { return views_; }

    void OnEnable() override;
    void OnDisable() override;
    void DeactivateContent() override;

  private:
    void ShowItems();
    void Opened();
    void HideButtons();
    engine::Task<void> Claim(std::vector<ItemEntry> lines, bool doubled);

    ChestData request_;
    bool collected_ = true;
    bool opening_ = false;
    bool closingReported_ = true;
    std::vector<UI_ResourceItem*> views_;
    engine::TweenPtr shake_;
    engine::TimerHandle collectTimer_;
    Subscription openSub_;
    engine::TaskScope scope_;
};

// One of the chest view's buttons: runs its operation on the view.
class UI_ChestButton : public ButtonElement {
  public:
    UI_ChestOpeningAnimation* chest = nullptr;
    void (UI_ChestOpeningAnimation::*press)() = nullptr;
    void OnButtonClick() override {
        if (chest && press) (chest->*press)();
    }
};

}  // namespace kestro
