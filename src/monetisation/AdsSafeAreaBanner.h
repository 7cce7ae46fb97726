#pragma once
// The banner as the safe area sees it: the ads system's banner handler, followed across its
// replacement when the ad platform starts (again).
#include "foundation/Asset.h"
#include "foundation/SafeAreaSystem.h"
#include "monetisation/AdsSystem.h"

namespace kestro {

class AdsSafeAreaBanner : public Asset, public ISafeAreaBanner {
  public:
    Required<AdsSystem> _adsSystem{"_adsSystem"};

    bool HasBannerHandler() const override { return _adsSystem->bannerAds != nullptr; }
    bool IsBannerShowing() const override { return HasBannerHandler() && _adsSystem->bannerAds->IsShowing(); }
    float BannerHeight(float screenHeight) const override {
        return HasBannerHandler() ? _adsSystem->bannerAds->GetBannerHeight(screenHeight) : 0.0f;
    }
    Subscription SubscribeBannerVisibility(std::function<void(bool shown)> fn) override;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void FollowHandler();
    ListenerList<bool> visibility_;
    Subscription handlerSub_, visibilitySub_;
};

}  // namespace kestro

namespace kestro {
// Hands the ads system's banner to the safe-area system; after both contents exist.
void CreateSafeAreaBannerContent(AssetRegistry& registry);
}  // namespace kestro
