#pragma once
// The game's side of the ad-mediation service: one handler per ad format over the platform's units.
//
//   auto& ads = registry.Create<AdsSystem>("AdsSystem", &platform);   // the platform outlives the registry
//   initializer.AddSystem(ads);                                        // reports once the platform answers
//   if (auto* ad = ads.rewardedAds.GetHighestPriorityLoadedAd(); ad && ad->adUnit.is_high_cpm) ...
//
// The handlers guarantee that every attempt ends with exactly one callback, on the main thread, whatever
// the platform reports (nothing loaded, a failed show, a duplicate report from another thread).
// An interstitial is refused while any of the system's no-ads conditions holds (a purchase that removed
// ads, a running ad-free period); pacing and audience rules are not applied here.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ads.h"
#include "foundation/Conditions.h"
#include "foundation/Subscription.h"
#include "foundation/Systems.h"

namespace kestro {

class AdsSystem;

// One ad object per configured unit, with what its last load reported.
struct QY_Ad {
    engine::AdUnit adUnit;
    bool loaded = false;
    double revenue = 0;
    std::string network;
};

class QY_BaseFullScreenAdsHandler {
  public:
    explicit QY_BaseFullScreenAdsHandler(engine::AdFormat format) : format_(format) {}
    virtual ~QY_BaseFullScreenAdsHandler() = default;

    std::vector<QY_Ad> ads;
    bool initialized = false;
    AdsSystem* _system = nullptr;

    engine::AdFormat Format() const { return format_; }
    // Takes the units from the platform; called once the platform has initialized.
    void Setup(AdsSystem& system);
    // Reads every unit's load state again.
    void RefreshLoadStates();
    // The loaded ad whose last load reported the highest revenue (the first wins ties); null when none.
    const QY_Ad* HighestRevenueLoadedAd();

  protected:
    engine::AdMediationService* Platform() const;
    // Runs `fn` on the main thread (through the dispatcher).
    void PostToMain(std::function<void()> fn) const;

  private:
    engine::AdFormat format_;
};

class QY_InterstitialAdsHandler : public QY_BaseFullScreenAdsHandler {
  public:
    QY_InterstitialAdsHandler() : QY_BaseFullScreenAdsHandler(engine::AdFormat::Interstitial) {}

    // Shows the best loaded interstitial after `waitDuration` seconds. `onClose` runs exactly once on
    // every path: at once when nothing is shown, when the ad closes otherwise (possibly on another
    // thread). `onAdWillBeShown` runs only when an ad will be shown, before the wait.
    void AttemptShow(const std::string& placement, std::function<void()> onClose, std::string& result,
                     bool sendCanvasEvents, float waitDuration, std::function<void()> onAdWillBeShown,
                     bool forceAd);
};

class QY_RewardedAdsHandler : public QY_BaseFullScreenAdsHandler {
  public:
    QY_RewardedAdsHandler() : QY_BaseFullScreenAdsHandler(engine::AdFormat::Rewarded) {}

    // Rewarded ads shown in this run.
    int _adsShown = 0;
    // Run (on the main thread) each time a rewarded ad is displayed.
    ListenerList<> OnAdDisplayed;

    // Exactly one of the three runs. onNotLoaded runs on the main thread, at once when nothing is loaded;
    // onReward and onNotRewarded may come from another thread.
    void AttemptShow(const std::string& placement, std::string& result, std::function<void()> onReward,
                     std::function<void()> onNotRewarded, std::function<void()> onNotLoaded);
    const QY_Ad* GetHighestPriorityLoadedAd() { return HighestRevenueLoadedAd(); }
    bool IsReady() { return initialized && GetHighestPriorityLoadedAd() != nullptr; }
    [[nodiscard]] Subscription SubscribeToDisplayed(std::function<void()> action) {
        return OnAdDisplayed.Add(std::move(action));
    }
};

// The banner; AdsSystem has one only when the platform offers a banner.
class QY_BannerAdsHandler {
  public:
    explicit QY_BannerAdsHandler(engine::BannerAdService& banner, AdsSystem& system);
    ~QY_BannerAdsHandler();

    // Fired on the main thread with the new visibility.
    ListenerList<bool> OnBannerVisibilityChanged;
    bool shouldShow = false;

    bool IsShowing() const { return banner_.IsShowing(); }
    // The banner's height in screen pixels, never more than the screen.
    float GetBannerHeight(float screenHeight) const;
    void Show();
    void Hide();

  private:
    engine::BannerAdService& banner_;
    AdsSystem& system_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class AdsSystem : public QuellorySystem {
  public:
    // `platform` may be null (no ads at all): the system reports at once and nothing is ever shown.
    explicit AdsSystem(engine::AdMediationService* platform) : platform_(platform) {}

    QY_InterstitialAdsHandler interstitialAds;
    QY_RewardedAdsHandler rewardedAds;
    // Null when the platform has no banner (the desktop).
    std::unique_ptr<QY_BannerAdsHandler> bannerAds;
    // Any valid entry refuses an interstitial.
    Conditions noAdsConditions;

    engine::AdMediationService* Platform() const { return platform_; }
    void Initialize() override;

  private:
    void OnPlatformInitialized(bool ok);
    engine::AdMediationService* platform_;
};

}  // namespace kestro
