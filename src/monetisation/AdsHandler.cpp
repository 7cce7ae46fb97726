/*
 * While enabled, listens for displayed rewarded ads, adds one to the stored total and tracks an
 * attribution event at milestones.
 */
#include "monetisation/AdsHandler.h"

#include <algorithm>

#include "foundation/AttributionCommands.h"
#include "foundation/GameContext.h"
#include "monetisation/AdsSystem.h"

namespace kestro {

void AdsHandler::OnEnable() {
    displayedSub_ = _adsSystem->rewardedAds.SubscribeToDisplayed([this] { OnRewardedAdDisplayed(); });
}

void AdsHandler::OnDisable() {
    displayedSub_.Reset();
}

void AdsHandler::OnRewardedAdDisplayed() {
    const int total = _totalRewardedAdsWatched->Value() + 1;
    _totalRewardedAdsWatched->SetValue(total);
    // Needs an exact match: with the default list a total of 10 sends "rewarded_ad_watch_10", a
    // total of 11 nothing.
    if (std::find(_milestones.begin(), _milestones.end(), total) == _milestones.end()) return;
    Context().facade.Execute(AttributionCommands::TrackEvent, "rewarded_ad_watch_" + std::to_string(total));
}

}  // namespace kestro
