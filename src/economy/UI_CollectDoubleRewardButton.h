#pragma once
// The reward popup's Double: a rewarded ad for the placement "double_" and the popup's type; when it
// rewards, every slot's amount doubles and Collect pays the doubled amounts. Closed early or with no ad,
// the Collect and Double buttons come back and nothing is doubled. Without a rewarded-ad service it
// collects at once, undoubled. Ignored while an ad or a pay-out of the request runs.
#include <functional>
#include <vector>

#include "foundation/ButtonElement.h"
#include "foundation/Reference.h"

namespace kestro {

class AdsSystem;
class RewardedAdsHandler;
class UI_RewardsCollectBehaviour;

namespace Kestro {

class UI_CollectRewardResourcesButton;
class UI_ItemContainer;

class UI_CollectDoubleRewardButton : public ButtonElement {
  public:
    Required<AdsSystem> _adsSystem{"_adsSystem"};
    Required<RewardedAdsHandler> _rewardedAdsHandler{"_rewardedAdsHandler"};
    Required<UI_CollectRewardResourcesButton> _collectRewardResourcesButton{"_collectRewardResourcesButton"};
    std::vector<UI_ItemContainer*> _itemContainers;
    std::function<void()> _onAdStarted;
    std::function<void()> _onReward;
    Required<engine::Node> _collectButtons{"_collectButtons"};
    Required<UI_RewardsCollectBehaviour> _rewardsCollectBehaviour{"_rewardsCollectBehaviour"};

    // The Double button: reports the tap, then ClickDouble.
    void OnButtonClick() override;
    void ClickDouble();
    bool AdRunning() const { return adRunning_; }

  private:
    bool adRunning_ = false;
};

}  // namespace Kestro
}  // namespace kestro
