/*
 * Passes the current banner handler's visibility changes on through a listener list of its own, so
 * that a subscriber keeps one subscription while the ads system swaps handlers.
 */
#include "monetisation/AdsSafeAreaBanner.h"

namespace kestro {

Subscription AdsSafeAreaBanner::SubscribeBannerVisibility(std::function<void(bool shown)> fn) {
    return visibility_.Add(std::move(fn));
}

void AdsSafeAreaBanner::OnEnable() {
    handlerSub_ = _adsSystem->onBannerHandlerChanged.Add([this] { FollowHandler(); });
    // A handler may have been set before this subscription, so the present one is followed at
    // once.
    FollowHandler();
}

void AdsSafeAreaBanner::OnDisable() {
    handlerSub_.Reset();
    visibilitySub_.Reset();
}

void AdsSafeAreaBanner::FollowHandler() {
    // The old subscription goes first, even if no new handler follows, so a replaced banner is no
    // longer listened to.
    visibilitySub_.Reset();
    // No banner handler yet (the banner ads come later): nothing to follow until one is set.
    if (auto* banner = _adsSystem->bannerAds.get())
        visibilitySub_ = banner->OnBannerVisibilityChanged.Add([this](bool shown) { visibility_.Raise(shown); });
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
