#pragma once
// The one entry point for interstitial ads: blocks input while the attempt runs and calls the caller
// back exactly once, on the main thread, whether or not an ad was shown.
//
//   interstitials.ShowInterstitial("level_complete", [this] { ActivateButtons(); }, 0.5f);
//
// After the first ad actually shown since a temporary no-ads period, the "ads are back" popup (offered
// through `_onShowAdsAreBackPopup`) runs before the caller continues.
#include <functional>
#include <string>

#include "engine/Task.h"
#include "foundation/Asset.h"
#include "foundation/AwaitablePromises.h"
#include "foundation/Conditions.h"
#include "foundation/Variables.h"

namespace kestro {

class AdsSystem;
class GamesPlayedHandler;
class ProcessesVariable;

// Valid once more games were played (all modes) than `_interstitialGameStartVariable`; belongs in the
// ads system's interstitial conditions.
class Condition_Ad_StartGame : public Condition {
  public:
    Required<IntVariable> _interstitialGameStartVariable{"_interstitialGameStartVariable"};
    Required<GamesPlayedHandler> _gamesPlayedHandler{"_gamesPlayedHandler"};
    bool IsValid() override;
};

class InterstitialsAdsHandler : public Asset {
  public:
    static constexpr const char* kProcessName = "interstitial";

    Required<ProcessesVariable> _globalInputBlocked{"_globalInputBlocked"};
    Required<AdsSystem> _adsSystem{"_adsSystem"};
    Required<BoolVariable> _hadNoAdsActive{"_hadNoAdsActive"};
    Required<BoolVariable> _adsAreBackPopupShown{"_adsAreBackPopupShown"};
    Required<AwaitablePromise> _onShowAdsAreBackPopup{"_onShowAdsAreBackPopup"};
    // Whether the latest attempt announced an ad.
    bool _adWillShow = false;

    void ShowInterstitial(const std::string& placement, std::function<void()> onAdCompleted, float delay);

  private:
    engine::Task<void> CloseStep(std::function<void()> onAdCompleted, bool adWasShown);
    engine::Task<void> AdsAreBackCheck();
};

}  // namespace kestro
