#pragma once
// The no-ads entitlement's assets as the content wires them, over a given ads system: the game clock,
// the once-a-second updater, the timer, the three flags, the days event and the handler.
#include "foundation/TimeController.h"
#include "foundation/TimeUpdater.h"
#include "monetisation/AdsSystem.h"
#include "monetisation/NoAdsHandler.h"

namespace kestro::testing {

struct NoAdsAssets {
    AssetRegistry& registry;
    TimeOffsetVariable& offset = registry.Create<TimeOffsetVariable>("TimeOffset");
    TimeController& timeController = registry.Create<TimeController>("TimeController");
    TimeUpdater& updater = registry.Create<TimeUpdater>("TimeUpdater");
    NoAdsTimer& timer = registry.Create<NoAdsTimer>("NoAdsTimer");
    BoolVariable& bought = registry.Create<BoolVariable>("NoAdsBought");
    BoolVariable& hadNoAds = registry.Create<BoolVariable>("HadNoAdsActive");
    BoolVariable& popupShown = registry.Create<BoolVariable>("AdsAreBackPopupShown");
    IntEvent& daysAwarded = registry.Create<IntEvent>("OnDaysWithNoAdsAwarded");
    NoAdsHandler& handler = registry.Create<NoAdsHandler>("NoAdsHandler");

    NoAdsAssets(AssetRegistry& r, AdsSystem& ads) : registry(r) {
        timeController._mainTimeOffset = &offset;
        timer.key = "no_ads_timer";
        timer._timeUpdater = &updater;
        timer._timeController = &timeController;
        handler._noAdsTimer = &timer;
        handler._adsSystem = &ads;
        handler._boughtNoAds = &bought;
        handler._hadNoAdsActive = &hadNoAds;
        handler._adsAreBackPopupShown = &popupShown;
        handler._onDaysWithNoAdsAwarded = &daysAwarded;
    }
};

}  // namespace kestro::testing
