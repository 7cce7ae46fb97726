#pragma once
// Counts every rewarded ad displayed (persisted) and sends the attribution milestone
// "rewarded_ad_watch_<n>" when the count reaches one of `_milestones`.
#include <vector>

#include "foundation/Asset.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class AdsSystem;

class AdsHandler : public Asset {
  public:
    Required<AdsSystem> _adsSystem{"_adsSystem"};
    Required<IntVariable> _totalRewardedAdsWatched{"_totalRewardedAdsWatched"};
    std::vector<int> _milestones{10, 15, 20, 30, 40, 50, 75, 100};

    void OnEnable() override;
    void OnDisable() override;
    void OnRewardedAdDisplayed();

  private:
    Subscription displayedSub_;
};

}  // namespace kestro
