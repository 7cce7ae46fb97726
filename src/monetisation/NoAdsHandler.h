#pragma once
// Ad-free days of a taken pack: 9999 or more remove ads for good, fewer start the no-ads timer or, while
// it runs, move its end later. The interstitial attempt asks through Condition_TemporarilyNoAdsActive.
//
//   handler._onDaysWithNoAdsAwarded->Invoke(7);   // a seven-day pack was taken
//   if (handler.HasTemporarilyNoAdsActive()) ...  // no interstitial now
//
// 0 or negative days change nothing: a period of no length would still count as one and bring the
// "ads are back" popup after the next interstitial.
#include "foundation/Conditions.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"
#include "monetisation/NoAdsTimer.h"

namespace kestro {

class AdsSystem;

class NoAdsHandler : public Asset {
  public:
    static constexpr int kPermanentDays = 9999;

    Required<NoAdsTimer> _noAdsTimer{"_noAdsTimer"};
    Required<AdsSystem> _adsSystem{"_adsSystem"};
    Required<BoolVariable> _boughtNoAds{"_boughtNoAds"};
    Required<BoolVariable> _hadNoAdsActive{"_hadNoAdsActive"};
    Required<BoolVariable> _adsAreBackPopupShown{"_adsAreBackPopupShown"};
    Required<IntEvent> _onDaysWithNoAdsAwarded{"_onDaysWithNoAdsAwarded"};

    void OnEnable() override;
    void OnDisable() override;

    void AddDaysWithNoAds(int days);
    bool HasTemporarilyNoAdsActive() const;
    // Runs once the ads system has started: the timer's first check.
    void Initialize();
    void DebugAdd1Day() { AddDaysWithNoAds(1); }
    void DebugRemove1Day();

  private:
    Subscription initializedSub_;
    Subscription daysSub_;
};

// Valid while a temporary no-ads period runs; belongs in the ads system's no-ads conditions.
class Condition_TemporarilyNoAdsActive : public Condition {
  public:
    Required<NoAdsHandler> _noAdsHandler{"_noAdsHandler"};
    bool IsValid() override { return _noAdsHandler && _noAdsHandler->HasTemporarilyNoAdsActive(); }
};

}  // namespace kestro
