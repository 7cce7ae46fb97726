#pragma once
// The game's side of the ad-mediation service: one handler per ad format over the platform's units.
//
//   auto& ads = registry.Create<AdsSystem>("AdsSystem", &platform);   // the platform outlives the registry
//   initializer.AddSystem(ads);                                        // reports once the platform answers
//   if (auto* ad = ads.rewardedAds.GetHighestPriorityLoadedAd(); ad && ad->adUnit.is_high_cpm) ...
//
// The handlers guarantee that every attempt ends with exactly one callback, on the main thread, whatever
// the platform reports (nothing loaded, a failed show, a duplicate report from another thread). An
// interstitial attempt runs the package's rules in order: initialisation and the "ads_disabled" switch,
// the rewards-app status, the no-ads conditions, the high-revenue force, the start level, the game's
// conditions, pacing, then the highest-revenue pick and the delayed show. Each attempt sends one
// "ad_show_attempt" with its format, placement, status and level.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ads.h"
#include "foundation/Conditions.h"
#include "foundation/Facade.h"
#include "foundation/QY_Timer.h"
#include "foundation/Subscription.h"
#include "foundation/Systems.h"
#include "monetisation/AdSystemConfig.h"

namespace kestro {

class AdsSystem;

// One ad object per configured unit, with what its last load reported.
struct QY_Ad {
    engine::AdUnit adUnit;
    bool loaded = false;
    double revenue = 0;
    // What the last load reported: its network (empty when none) and revenue.
    std::string network;
    double lastLoadRevenue = 0;
};

KESTRO_COMMAND_GROUP(AdsCommands)
// Result: bool.
static const AdsCommands AreAdsDisabled;
// Result: std::string, why ads are off ("ADS_DISABLED_CONFIG" and the like; empty while they are on).
static const AdsCommands GetAdsDisabledReason;
KESTRO_END_COMMAND_GROUP

class QY_BaseFullScreenAdsHandler {
  public:
    explicit QY_BaseFullScreenAdsHandler(engine::AdFormat format) : format_(format) {}
    virtual ~QY_BaseFullScreenAdsHandler() = default;

    std::vector<QY_Ad> ads;
    bool initialized = false;
    AdsSystem* _system = nullptr;

    engine::AdFormat Format() const { return format_; }
    // "interstitial" or "rewarded", as the attempt reports name the format.
    const char* FormatName() const;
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
    // Initialisation, the "ads_disabled" switch and the rewards-app status: the refusal, or empty.
    std::string CommonConditionsViolation() const;
    // "ad_show_attempt" for a refusal by a condition, also written to the ads log.
    void ReportConditionsViolated(const std::string& placement, const std::string& status) const;
    // "ad_show_attempt" for an attempt that reached the ads: `ad` names the unit (null: the first ad
    // that is not a high-revenue one).
    void ReportAttempt(const std::string& placement, const std::string& status,
                       const QY_Ad* ad = nullptr) const;

  private:
    engine::AdFormat format_;
};

class QY_InterstitialAdsHandler : public QY_BaseFullScreenAdsHandler {
  public:
    static constexpr const char* kAdBreak = "ad_break";
    QY_InterstitialAdsHandler() : QY_BaseFullScreenAdsHandler(engine::AdFormat::Interstitial) {}

    // Started with the package; restarted by a shown ad ("ad_break" restarts only its own).
    std::unique_ptr<QY_Timer> lastShowTimer;
    std::unique_ptr<QY_Timer> lastAdBreakShowTimer;

    // The refusal the rules give now (empty: an ad may be shown), and whether the high-revenue force
    // applies; `count` adds the forced impression. Shared by AttemptShow and the decision benchmark.
    std::string Decide(const std::string& placement, bool& forced, bool count);
    // The loaded interstitial that may stand in for a rewarded ad after `rewardedShown` rewarded ads.
    const QY_Ad* InterstitialSubstitute(int rewardedShown);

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
    // A rewarded ad is loaded, or an interstitial may stand in for one.
    bool IsReady();
    std::unique_ptr<QY_Timer> lastShowTimer;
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
    // Raised whenever `bannerAds` is replaced or dropped, so listeners of the banner can follow it.
    ListenerList<> onBannerHandlerChanged;
    // Any valid entry refuses an interstitial.
    Conditions noAdsConditions;
    // Every entry must be valid for an interstitial (the forced high-revenue one aside).
    Conditions interstitialConditions;
    // The remote settings (none: the defaults) and the dynamic allocation (none: off).
    Optional<AdSystemConfigVariable> _config{"_config"};
    Optional<DynamicAllocationVariable> _dynamicAllocation{"_dynamicAllocation"};
    // Persisted count of forced high-revenue interstitials; the player's level as the ads know it.
    Optional<IntVariable> adHighCpmImpressionsShown{"adHighCpmImpressionsShown"};
    Optional<IntVariable> lastProgressLevel{"lastProgressLevel"};
    Optional<IntVariable> currentLevel{"currentLevel"};
    // Why ads are off; set when the system starts and whenever the switch is read.
    bool adsDisabled = false;
    std::string adsDisabledReason;

    engine::AdMediationService* Platform() const { return platform_; }
    void Initialize() override;
    const AdSystemConfig& Config() const;
    const DynamicAllocationConfig* DynamicAllocation() const;
    // Reads the "ads_disabled" switch again; true while ads are off for any reason.
    bool RefreshAdsDisabled();
    int LastProgressLevel() const { return lastProgressLevel ? lastProgressLevel->Value() : 0; }
    int CurrentLevel() const { return currentLevel ? currentLevel->Value() : 0; }

  private:
    void OnPlatformInitialized(bool ok);
    engine::AdMediationService* platform_;
    std::string startReason_;  // why the platform did not start, when it did not
};

// Answers AdsCommands from the ads system.
class AdsCommandsSubsystem final : public Subsystem {
  public:
    explicit AdsCommandsSubsystem(AdsSystem& ads) : ads_(ads) {}
    void AddSupportedCommandGroups() override { Commands.push_back(AdsCommands::Type()); }
    std::any ExecuteCommand(const Command& command, const std::any& parameters) override;
    std::string ToString() const override { return "AdsCommandsSubsystem"; }

  private:
    AdsSystem& ads_;
};

}  // namespace kestro
