#include "monetisation/AdsSystem.h"

#include <algorithm>
#include <atomic>

#include "foundation/Events.h"
#include "foundation/GameContext.h"

namespace kestro {

namespace {

// Lets only the first of several reports through, whichever thread it comes from: a platform that
// reports a show twice must not grant or complete twice.
class Once {
  public:
    bool Take() { return !taken_.exchange(true); }

  private:
    std::atomic<bool> taken_{false};
};

}  // namespace

engine::AdMediationService* QY_BaseFullScreenAdsHandler::Platform() const {
    return _system ? _system->Platform() : nullptr;
}

void QY_BaseFullScreenAdsHandler::PostToMain(std::function<void()> fn) const {
    _system->Context().dispatcher.RunOnMain(std::move(fn));
}

void QY_BaseFullScreenAdsHandler::Setup(AdsSystem& system) {
    _system = &system;
    ads.clear();
    if (auto* platform = Platform())
        for (auto& unit : platform->Units(format_)) ads.push_back(QY_Ad{unit, false, 0, {}});
    initialized = true;
    RefreshLoadStates();
}

void QY_BaseFullScreenAdsHandler::RefreshLoadStates() {
    auto* platform = Platform();
    if (!platform) return;
    for (auto& ad : ads) {
        engine::AdLoadState state = platform->LoadState(ad.adUnit.id);
        ad.loaded = state.loaded;
        ad.revenue = state.revenue;
        ad.network = state.network;
    }
}

const QY_Ad* QY_BaseFullScreenAdsHandler::HighestRevenueLoadedAd() {
    RefreshLoadStates();
    const QY_Ad* best = nullptr;
    for (auto& ad : ads)
        if (ad.loaded && (!best || ad.revenue > best->revenue)) best = &ad;
    return best;
}

void QY_InterstitialAdsHandler::AttemptShow(const std::string& placement, std::function<void()> onClose,
                                            std::string& result, bool /*sendCanvasEvents*/,
                                            float waitDuration, std::function<void()> onAdWillBeShown,
                                            bool /*forceAd*/) {
    auto* platform = Platform();
    if (!initialized || !platform) {
        result = "conditions_violated_NOT_INITIALIZED";
        ActionExtensions::Fire(onClose);
        return;
    }
    if (_system->noAdsConditions.AnyConditionMet()) {
        result = "conditions_violated_NO_ADS_PURCHASED";
        ActionExtensions::Fire(onClose);
        return;
    }
    result = "AttemptShow: " + placement;
    const QY_Ad* ad = HighestRevenueLoadedAd();
    if (!ad) {
        ActionExtensions::Fire(onClose);
        return;
    }
    ActionExtensions::Fire(onAdWillBeShown);
    auto once = std::make_shared<Once>();
    auto close = [once, onClose = std::move(onClose)](engine::InterstitialOutcome) {
        if (once->Take()) ActionExtensions::Fire(onClose);
    };
    std::string unitId = ad->adUnit.id;
    _system->Context().loop.CallAfter(std::max(0.0f, waitDuration), [this, unitId, placement, close] {
        auto* p = Platform();
        if (!p) {
            close(engine::InterstitialOutcome::NotShown);
            return;
        }
        p->ShowInterstitial(unitId, placement, close);
    });
}

void QY_RewardedAdsHandler::AttemptShow(const std::string& placement, std::string& result,
                                        std::function<void()> onReward, std::function<void()> onNotRewarded,
                                        std::function<void()> onNotLoaded) {
    auto* platform = Platform();
    const QY_Ad* ad = initialized && platform ? GetHighestPriorityLoadedAd() : nullptr;
    if (!ad) {
        result = "unknown";
        ActionExtensions::Fire(onNotLoaded);
        return;
    }
    result = "Attempt show rewarded";
    ++_adsShown;
    auto once = std::make_shared<Once>();
    platform->ShowRewarded(
        ad->adUnit.id, placement,
        [this, once, onReward = std::move(onReward), onNotRewarded = std::move(onNotRewarded),
         onNotLoaded = std::move(onNotLoaded)](engine::RewardedOutcome outcome) {
            if (!once->Take()) return;
            switch (outcome) {
                case engine::RewardedOutcome::Rewarded:
                    PostToMain([this] { OnAdDisplayed.Raise(); });
                    ActionExtensions::Fire(onReward);
                    break;
                case engine::RewardedOutcome::NotRewarded:
                    PostToMain([this] { OnAdDisplayed.Raise(); });
                    ActionExtensions::Fire(onNotRewarded);
                    break;
                case engine::RewardedOutcome::Unavailable:
                    // The not-loaded path is the main thread's, as when nothing was loaded at all.
                    PostToMain([onNotLoaded] { ActionExtensions::Fire(onNotLoaded); });
                    break;
            }
        });
}

QY_BannerAdsHandler::QY_BannerAdsHandler(engine::BannerAdService& banner, AdsSystem& system)
    : banner_(banner), system_(system) {
    std::weak_ptr<bool> alive = alive_;
    banner_.SetVisibilityListener([this, alive](bool shown) {
        system_.Context().dispatcher.RunOnMain([this, alive, shown] {
            if (alive.lock()) OnBannerVisibilityChanged.Raise(shown);
        });
    });
}

QY_BannerAdsHandler::~QY_BannerAdsHandler() {
    banner_.SetVisibilityListener(nullptr);
}

float QY_BannerAdsHandler::GetBannerHeight(float screenHeight) const {
    float height = banner_.AdaptiveHeightDp() * banner_.Density();
    return std::clamp(height, 0.0f, std::max(0.0f, screenHeight));
}

void QY_BannerAdsHandler::Show() {
    shouldShow = true;
    banner_.Show();
}

void QY_BannerAdsHandler::Hide() {
    shouldShow = false;
    banner_.Hide();
}

void AdsSystem::Initialize() {
    QuellorySystem::Initialize();
    if (!platform_) {
        Context().logging.Systems().Log("AdsSystem: no ad platform, ads are off", LogSeverity::Warning);
        OnPlatformInitialized(false);
        return;
    }
    platform_->Initialize(
        [this](bool ok) { Context().dispatcher.RunOnMain([this, ok] { OnPlatformInitialized(ok); }); });
}

void AdsSystem::OnPlatformInitialized(bool ok) {
    bannerAds.reset();  // before a new one takes the platform's listener
    if (ok) {
        interstitialAds.Setup(*this);
        rewardedAds.Setup(*this);
        if (auto* banner = platform_->Banner())
            bannerAds = std::make_unique<QY_BannerAdsHandler>(*banner, *this);
    } else {
        for (QY_BaseFullScreenAdsHandler* handler :
             {static_cast<QY_BaseFullScreenAdsHandler*>(&interstitialAds),
              static_cast<QY_BaseFullScreenAdsHandler*>(&rewardedAds)}) {
            handler->_system = this;
            handler->initialized = false;
            handler->ads.clear();
        }
        Context().logging.Systems().Log("AdsSystem: the ad platform did not initialize",
                                        LogSeverity::Warning);
    }
    // Ads failing to start must not hold up the game's start-up.
    MarkInitialized(SystemInitializationStatus::Ok);
}

}  // namespace kestro
