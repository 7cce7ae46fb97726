#include "monetisation/AdsSafeAreaBanner.h"

namespace kestro {

Subscription AdsSafeAreaBanner::SubscribeBannerVisibility(std::function<void(bool shown)> fn) {
    return visibility_.Add(std::move(fn));
}

void AdsSafeAreaBanner::OnEnable() {
    handlerSub_ = _adsSystem->onBannerHandlerChanged.Add([this] { FollowHandler(); });
    FollowHandler();
}

void AdsSafeAreaBanner::OnDisable() {
    handlerSub_.Reset();
    visibilitySub_.Reset();
}

void AdsSafeAreaBanner::FollowHandler() {
    visibilitySub_.Reset();
    if (!_adsSystem->bannerAds) return;
    visibilitySub_ = _adsSystem->bannerAds->OnBannerVisibilityChanged.Add(
        [this](bool shown) { visibility_.Raise(shown); });
}

}  // namespace kestro

#include "engine/Reference.h"
#include "foundation/SafeAreaContent.h"
#include "monetisation/MonetisationContent.h"

namespace kestro {

void CreateSafeAreaBannerContent(AssetRegistry& registry) {
    engine::ContentScope contentScope(__FILE__);
    auto& banner = registry.Create<AdsSafeAreaBanner>("AdsSafeAreaBanner");
    banner._adsSystem = &registry.Get<AdsSystem>(assets::AdsSystem);
    registry.Get<SafeAreaSystem>(assets::SafeAreaSystem)._adsSystem = &banner;
}

}  // namespace kestro
