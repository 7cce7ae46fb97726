/*
 * Decides whether an ad may be shown, picks a loaded unit, hands it to the ad platform and sends
 * the attempt to analytics. Initialize starts the platform; OnPlatformInitialized then fills both
 * full-screen handlers, starts the stopwatches and creates the banner handler. A show runs from
 * AttemptShow through the conditions to the platform, whose report comes back through a one-shot
 * guard. A rewarded show may be filled by an interstitial, so the rewarded handler asks the
 * interstitial one for a substitute. RefreshAdsDisabled works out the disabled flag and its reason
 * together.
 */
#include "monetisation/AdsSystem.h"

#include <algorithm>
#include <atomic>

#include "engine/EngineLog.h"
#include "foundation/Analytics.h"
#include "foundation/AnalyticsCommands.h"
#include "foundation/Events.h"
#include "foundation/GameContext.h"
#include "foundation/RewardsAppStatus.h"

namespace kestro {

namespace {

// Lets only the first of several reports through, whichever thread it comes from: a platform that
// reports a show twice must not grant or complete twice.
class Once {
  public:
    // The exchange returns the old value and sets the new one in a single step, so of two threads
    // arriving together just one sees false and gets through.
    bool Take() { return !taken_.exchange(true); }

  private:
    std::atomic<bool> taken_{false};
};

}  // namespace

// AdsCommandsSubsystem recognises these commands by address, so callers have to pass these very
// objects; another command with the same name would not match.
const AdsCommands AdsCommands::AreAdsDisabled("AreAdsDisabled");
const AdsCommands AdsCommands::GetAdsDisabledReason("GetAdsDisabledReason");

namespace {

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// Network names compare in lower case, whichever side was written otherwise.
bool SameNetwork(const std::string& a, const std::string& b) {
    // Equal lengths are settled first, which lets the loop index both texts with one counter.
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Turns the platform's report of a rewarded show into exactly one of the three callbacks.
std::function<void(engine::RewardedOutcome)> RewardedReport(
    QY_RewardedAdsHandler* handler, bool countsAsRewarded, std::function<void()> onReward,
    std::function<void()> onNotRewarded, std::function<void()> onNotLoaded,
    const std::function<void(std::function<void()>)>& post) {
    // Shared, because a std::function may be copied: all copies of the report have to use up the
    // same flag.
    auto once = std::make_shared<Once>();
    return [handler, countsAsRewarded, once, post, onReward = std::move(onReward),
            onNotRewarded = std::move(onNotRewarded),
            onNotLoaded = std::move(onNotLoaded)](engine::RewardedOutcome outcome) {
        if (!once->Take()) return;
        switch (outcome) {
            case engine::RewardedOutcome::Rewarded:
                // The displayed event goes to the main thread through `post`, while onReward fires
                // on whichever thread the platform reports from. For a substitute interstitial
                // `countsAsRewarded` is false and no displayed event is raised.
                if (countsAsRewarded) post([handler] { handler->OnAdDisplayed.Raise(); });
                ActionExtensions::Fire(onReward);
                break;
            case engine::RewardedOutcome::NotRewarded:
                // The ad was on screen though no reward was earned, so it still counts as
                // displayed.
                if (countsAsRewarded) post([handler] { handler->OnAdDisplayed.Raise(); });
                ActionExtensions::Fire(onNotRewarded);
                break;
            case engine::RewardedOutcome::Unavailable:
                // The not-loaded path is the main thread's, as when nothing was loaded at all.
                post([onNotLoaded] { ActionExtensions::Fire(onNotLoaded); });
                break;
        }
    };
}

}  // namespace

engine::AdMediationService* QY_BaseFullScreenAdsHandler::Platform() const {
    return _system ? _system->Platform() : nullptr;
}

const char* QY_BaseFullScreenAdsHandler::FormatName() const {
    return format_ == engine::AdFormat::Rewarded ? "rewarded" : "interstitial";
}

// Needs `_system`, which OnPlatformInitialized sets whether the platform started or not.
void QY_BaseFullScreenAdsHandler::PostToMain(std::function<void()> fn) const {
    _system->Context().dispatcher.RunOnMain(std::move(fn));
}

void QY_BaseFullScreenAdsHandler::Setup(AdsSystem& system) {
    _system = &system;
    // The list is rebuilt from nothing, so a second start does not double the units. Pointers to a
    // QY_Ad taken before this call are no longer valid after it.
    ads.clear();
    if (auto* platform = Platform())
        for (auto& unit : platform->Units(format_)) ads.push_back(QY_Ad{unit, false, 0, {}, 0});
    initialized = true;
    RefreshLoadStates();
}

// Copies the platform's present load state into the existing entries. The entries stay in place,
// so pointers to them survive a refresh.
void QY_BaseFullScreenAdsHandler::RefreshLoadStates() {
    auto* platform = Platform();
    if (!platform) return;
    for (auto& ad : ads) {
        engine::AdLoadState state = platform->LoadState(ad.adUnit.id);
        ad.loaded = state.loaded;
        ad.revenue = state.revenue;
        ad.network = std::move(state.network);
        ad.lastLoadRevenue = state.LastLoadRevenue();
    }
}

// Refreshes first, so the choice rests on current loads. The comparison is strict: with revenues
// 0.02, 0.05 and 0.05 the second unit wins. The result points into `ads`, and is null when nothing
// is loaded.
const QY_Ad* QY_BaseFullScreenAdsHandler::HighestRevenueLoadedAd() {
    RefreshLoadStates();
    const QY_Ad* best = nullptr;
    for (auto& ad : ads)
        if (ad.loaded && (!best || ad.revenue > best->revenue)) best = &ad;
    return best;
}

std::string QY_BaseFullScreenAdsHandler::CommonConditionsViolation() const {
    // Refreshed before anything else, so the reason asked for below belongs to the current state.
    // With the remote switch on, the status becomes
    // "conditions_violated_NOT_INITIALIZED_ADS_DISABLED_CONFIG".
    const bool disabled = _system && _system->RefreshAdsDisabled();
    if (!_system || !initialized || disabled) {
        std::string reason = _system ? _system->Context().facade.ExecuteWithDefault<std::string>(
                                           AdsCommands::GetAdsDisabledReason, "")
                                     : std::string();
        return "conditions_violated_NOT_INITIALIZED_" + reason;
    }
    if (ads.empty()) return "conditions_violated_NOT_INITIALIZED_NO_VALID_AD_UNITS";
    UserStatus_Movarin status = RewardsAppStatus(_system->Context().facade);
    if (status == UserStatus_Movarin::Restricted || status == UserStatus_Movarin::Banned)
        return std::string("conditions_violated_MOVARIN_") + UpperCaseName(status);
    return {};
}

// For refusals made before a unit was considered: the event carries no unit, network or revenue,
// and a log line is written as well.
void QY_BaseFullScreenAdsHandler::ReportConditionsViolated(const std::string& placement,
                                                           const std::string& status) const {
    if (!_system) return;  // no context to report in
    const int level = _system->LastProgressLevel();
    CustomAnalyticsShortcuts::LogEvent(
        _system->Context().facade, "ad_show_attempt",
        {{"format", FormatName()}, {"placement", placement}, {"status", status}, {"level", level}});
    _system->Context()
        .logging.Channel(format_ == engine::AdFormat::Rewarded ? "Rewarded" : "Interstitial")
        .Log("ad_show_attempt " + std::string(FormatName()) + " " + engine::QuoteForLog(placement) + " " +
                 status + " level " + std::to_string(level),
             LogSeverity::Info);
}

void QY_BaseFullScreenAdsHandler::ReportAttempt(const std::string& placement, const std::string& status,
                                                const QY_Ad* ad) const {
    if (!_system) return;
    // With no ad given, the first unit that is not high CPM is reported in its place. If there is
    // none, the event goes out without its unit, network and revenue.
    if (!ad)
        for (const QY_Ad& a : ads)
            if (!a.adUnit.is_high_cpm) {
                ad = &a;
                break;
            }
    std::vector<Parameter> p{{"format", FormatName()},
                             {"placement", placement},
                             {"status", status},
                             {"level", _system->LastProgressLevel()}};
    if (ad) {
        p.emplace_back("ad_unit", ad->adUnit.id);
        p.emplace_back("network", ad->network);
        p.emplace_back("revenue", ad->revenue);
    }
    CustomAnalyticsShortcuts::LogEvent(_system->Context().facade, "ad_show_attempt", std::move(p));
}

// An empty result means the show is allowed; anything else is the status, already reported. The
// checks run from the general to the particular and the first failure decides. `forced` tells that
// the high CPM rule let the show through, and `count` set to false asks without using up one of
// its impressions.
std::string QY_InterstitialAdsHandler::Decide(const std::string& placement, bool& forced, bool count) {
    forced = false;
    if (std::string r = CommonConditionsViolation(); !r.empty()) {
        ReportConditionsViolated(placement, r);
        return r;
    }
    if (_system->noAdsConditions.AnyConditionMet()) {
        std::string r = "conditions_violated_NO_ADS_PURCHASED";
        ReportConditionsViolated(placement, r);
        return r;
    }
    const AdSystemConfig& config = _system->Config();
    const QY_Ad* best = HighestRevenueLoadedAd();
    IntVariable* highCpmShown = _system->adHighCpmImpressionsShown;
    const int shown = highCpmShown ? highCpmShown->Value() : 0;
    // A high CPM unit skips the start level, the extra conditions and the pacing below, but not
    // the common conditions or the no-ads check above. With a limit of 3 and 2 shown, this show is
    // forced and the counter becomes 3; the next one fails 3 < 3 and takes the ordinary path.
    if (best && best->adUnit.is_high_cpm && _system->LastProgressLevel() >= config.ad_high_cpm_start &&
        shown < config.ad_high_cpm_force_impressions) {
        if (count && highCpmShown) highCpmShown->SetValue(shown + 1);
        forced = true;
        return {};
    }
    const bool adBreak = placement == kAdBreak;
    // An ad break is exempt from the start level. This test uses CurrentLevel, whereas the high
    // CPM rule uses LastProgressLevel.
    if (!adBreak && config.interstitial_start > _system->CurrentLevel()) {
        std::string r = "conditions_violated_INTERSTITIAL_START";
        ReportConditionsViolated(placement, r);
        return r;
    }
    Condition* violated = nullptr;
    if (_system->interstitialConditions.ConditionsViolated(violated)) {
        std::string r = "conditions_violated_ADDITIONAL_INTERSTITIAL_CONDITION";
        // The condition's name, where there is one, is added in capitals: "tutorial" gives a
        // status ending in "_TUTORIAL".
        if (violated && !violated->name.empty()) r += "_" + Upper(violated->name);
        ReportAttempt(placement, r);
        return r;
    }
    // An ad break is through at this point; the pacing, session and time limits hold for the other
    // placements only.
    if (adBreak) return {};
    std::string reason;
    Facade& facade = _system->Context().facade;
    // The first matching reason is the one reported. The limits are strict: with 30 seconds
    // between ads, 29.9 is refused and 30 goes on to the next test. Other placements have to wait
    // for both stopwatches, so a recent ad break holds them back too.
    if (lastShowTimer && lastShowTimer->TimePassed < config.min_time_between_ads)
        reason = "RECENTLY_WATCHED";
    else if (lastAdBreakShowTimer &&
             lastAdBreakShowTimer->TimePassed < float(config.ad_break_postad_exclusion_time))
        reason = "RECENTLY_WATCHED_AD_BREAK";
    else if (facade.ExecuteWithDefault<int>(AnalyticsCommands::GetSessionCount, 0) <
             config.interstitial_session_start)
        reason = "NOT_ENOUGH_USER_SESSIONS";
    else if (facade.ExecuteWithDefault<int>(AnalyticsCommands::GetTimeSpent, 0) <
             config.interstitial_time_start)
        reason = "NOT_ENOUGH_TIME_SPENT";
    if (reason.empty()) return {};
    std::string r = "conditions_violated_" + reason;
    ReportAttempt(placement, r);
    return r;
}

// onClose also fires when nothing is shown, so a caller may continue its flow from there.
// `forceAd` overrides a refusal, but Decide has run and reported that refusal by then.
void QY_InterstitialAdsHandler::AttemptShow(const std::string& placement, std::function<void()> onClose,
                                            std::string& result, bool /*sendCanvasEvents*/,
                                            float waitDuration, std::function<void()> onAdWillBeShown,
                                            bool forceAd) {
    bool forced = false;
    std::string refusal = Decide(placement, forced, true);
    if (!refusal.empty() && !forceAd) {
        result = refusal;
        ActionExtensions::Fire(onClose);
        return;
    }
    result = "AttemptShow: " + placement;
    // Decide returns only a verdict, so the unit is picked here. An allowed or forced show can
    // still find nothing loaded.
    const QY_Ad* ad = HighestRevenueLoadedAd();
    if (!ad) {
        ReportAttempt(placement, "");
        ActionExtensions::Fire(onClose);
        return;
    }
    ActionExtensions::Fire(onAdWillBeShown);
    // The guard is shared by the copies of `close`, so onClose fires once even if the platform
    // reports the show twice.
    auto once = std::make_shared<Once>();
    auto close = [once, onClose = std::move(onClose)](engine::InterstitialOutcome) {
        if (once->Take()) ActionExtensions::Fire(onClose);
    };
    // The id is copied because the show may start later, and a new Setup in between would rebuild
    // `ads` and leave the pointer dangling. The delayed call looks the unit up again by this id.
    std::string unitId = ad->adUnit.id;
    _system->Context().loop.CallAfter(std::max(0.0f, waitDuration), [this, unitId, placement, close] {
        // Asked for again after the wait; if there is no platform now, the caller is still
        // released through `close`.
        auto* p = Platform();
        if (!p) {
            close(engine::InterstitialOutcome::NotShown);
            return;
        }
        // Brings the network and revenue up to date, so the report describes the load being shown
        // and not the one seen before the wait.
        RefreshLoadStates();
        const QY_Ad* shown = nullptr;
        for (const QY_Ad& a : ads)
            if (a.adUnit.id == unitId) shown = &a;
        ReportAttempt(placement, "shown", shown);
        // Pacing counts from the show: "ad_break" restarts only its own stopwatch.
        if (QY_Timer* timer = placement == kAdBreak ? lastAdBreakShowTimer.get() : lastShowTimer.get())
            timer->Start();
        p->ShowInterstitial(unitId, placement, close);
    });
}

// Finds an interstitial that may stand in for a rewarded ad, or null. It goes by the dynamic
// allocation alone: the checks in Decide, such as pacing and the no-ads conditions, are not
// consulted.
const QY_Ad* QY_InterstitialAdsHandler::InterstitialSubstitute(int rewardedShown) {
    if (!initialized || !_system || !_system->Initialized()) return nullptr;
    const DynamicAllocationConfig* allocation = _system->DynamicAllocation();
    if (!allocation || !allocation->enabled || allocation->settings.empty()) return nullptr;
    RefreshLoadStates();
    const QY_Ad* kept = nullptr;
    for (const QY_Ad& ad : ads) {
        if (!ad.loaded || ad.network.empty()) continue;
        const DynamicAllocationSettings* setting = nullptr;
        // The first setting for the unit is used; a later one with the same id has no effect.
        for (const auto& s : allocation->settings)
            if (s.ad_unit_id == ad.adUnit.id) {
                setting = &s;
                break;
            }
        // A unit without a setting does not qualify. With an impression_start of 3, it is passed
        // over while 0 to 2 rewarded ads have been shown and may be used from 3 on.
        if (!setting || rewardedShown < setting->impression_start) continue;
        bool excluded = false;
        for (const std::string& network : setting->network_exclusion)
            excluded = excluded || SameNetwork(ad.network, network);
        if (excluded) continue;
        if (!kept || ad.revenue > kept->lastLoadRevenue) kept = &ad;
    }
    return kept;
}

// True as well when only a substitute interstitial is available. The common conditions are not
// tested here, so AttemptShow can still refuse after this returned true.
bool QY_RewardedAdsHandler::IsReady() {
    if (initialized && _system && _system->Initialized() && HighestRevenueLoadedAd()) return true;
    return _system && _system->interstitialAds.InterstitialSubstitute(_adsShown) != nullptr;
}

void QY_RewardedAdsHandler::AttemptShow(const std::string& placement, std::string& result,
                                        std::function<void()> onReward, std::function<void()> onNotRewarded,
                                        std::function<void()> onNotLoaded) {
    if (std::string r = CommonConditionsViolation(); !r.empty()) {
        ReportConditionsViolated(placement, r);
        result = r;
        // A refusal ends in onNotLoaded, just as when no ad is available.
        ActionExtensions::Fire(onNotLoaded);
        return;
    }
    auto* platform = Platform();
    const QY_Ad* ad = GetHighestPriorityLoadedAd();
    // `_system` can be used without a test, because the common conditions return a violation when
    // it is null.
    const QY_Ad* substitute = _system->interstitialAds.InterstitialSubstitute(_adsShown);
    auto post = [this](std::function<void()> fn) { PostToMain(std::move(fn)); };
    // The substitute is taken if no rewarded ad is loaded or if it is worth strictly more; at
    // equal revenue the rewarded ad is shown.
    if (substitute && (!ad || substitute->revenue > ad->revenue)) {
        ReportAttempt(placement, "shown", substitute);
        result = "Attempt show interstitial as rewarded";
        // This path leaves the stopwatch and `_adsShown` alone: a substitute does not move the
        // count that impression_start is compared with.
        platform->ShowInterstitialAsRewarded(
            substitute->adUnit.id, placement,
            RewardedReport(this, false, std::move(onReward), std::move(onNotRewarded), std::move(onNotLoaded),
                           post));
        return;
    }
    if (!ad) {
        result = "unknown";
        ReportAttempt(placement, "");
        ActionExtensions::Fire(onNotLoaded);
        return;
    }
    ReportAttempt(placement, "shown", ad);
    result = "Attempt show rewarded";
    if (!lastShowTimer) lastShowTimer = std::make_unique<QY_Timer>(_system->Context().loop);
    lastShowTimer->Start();
    // Counted when the show is requested, before the platform reports how it went.
    ++_adsShown;
    platform->ShowRewarded(ad->adUnit.id, placement,
                           RewardedReport(this, true, std::move(onReward), std::move(onNotRewarded),
                                          std::move(onNotLoaded), post));
}

QY_BannerAdsHandler::QY_BannerAdsHandler(engine::BannerAdService& banner, AdsSystem& system)
    : banner_(banner), system_(system) {
    // A posted visibility change may run after this handler is gone. The weak token has expired by
    // then, and the posted call does not touch the handler's event.
    std::weak_ptr<bool> alive = alive_;
    banner_.SetVisibilityListener([this, alive](bool shown) {
        system_.Context().dispatcher.RunOnMain([this, alive, shown] {
            if (alive.lock()) OnBannerVisibilityChanged.Raise(shown);
        });
    });
}

QY_BannerAdsHandler::~QY_BannerAdsHandler() {
    // Clears whatever listener the service holds. If a new handler were built before the old one
    // was destroyed, this line would remove the new one's listener.
    banner_.SetVisibilityListener(nullptr);
}

float QY_BannerAdsHandler::GetBannerHeight(float screenHeight) const {
    // Converts density-independent units to pixels: 50 at a density of 3 gives 150.
    float height = banner_.AdaptiveHeightDp() * banner_.Density();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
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
        // Takes the ordinary failure path directly, so the system is still marked initialized
        // without a platform.
        OnPlatformInitialized(false);
        return;
    }
    platform_->Initialize(
        [this](bool ok) { Context().dispatcher.RunOnMain([this, ok] { OnPlatformInitialized(ok); }); });
}

const AdSystemConfig& AdsSystem::Config() const {
    static const AdSystemConfig kDefaults;
    return _config ? _config->objectValue : kDefaults;
}

const DynamicAllocationConfig* AdsSystem::DynamicAllocation() const {
    return _dynamicAllocation ? &_dynamicAllocation->objectValue : nullptr;
}

bool AdsSystem::RefreshAdsDisabled() {
    // A platform that never started comes first: the switch cannot turn it on.
    if (!startReason_.empty()) {
        adsDisabled = true;
        adsDisabledReason = startReason_;
    } else {
        adsDisabled = Config().ads_disabled;
        adsDisabledReason = adsDisabled ? "ADS_DISABLED_CONFIG" : "";
    }
    return adsDisabled;
}

void AdsSystem::OnPlatformInitialized(bool ok) {
    bannerAds.reset();  // before a new one takes the platform's listener
    startReason_ = ok ? "" : platform_ ? "MEDIATION_NOT_INITIALIZED" : "NO_AD_PLATFORM";
    if (ok) {
        interstitialAds.Setup(*this);
        rewardedAds.Setup(*this);
        // The pacing stopwatches start with the package.
        interstitialAds.lastShowTimer = std::make_unique<QY_Timer>(Context().loop);
        interstitialAds.lastAdBreakShowTimer = std::make_unique<QY_Timer>(Context().loop);
        interstitialAds.lastShowTimer->Start();
        interstitialAds.lastAdBreakShowTimer->Start();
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
    onBannerHandlerChanged.Raise();
    if (RefreshAdsDisabled())
        Context().logging.Systems().Log("AdsSystem: ads are off: " + adsDisabledReason, LogSeverity::Info);
    // Ads failing to start must not hold up the game's start-up.
    MarkInitialized(SystemInitializationStatus::Ok);
}

std::any AdsCommandsSubsystem::ExecuteCommand(const Command& command, const std::any&) {
    if (&command == &AdsCommands::AreAdsDisabled) return ads_.RefreshAdsDisabled();
    if (&command == &AdsCommands::GetAdsDisabledReason) {
        ads_.RefreshAdsDisabled();
        return ads_.adsDisabledReason;
    }
    return {};
}

}  // namespace kestro
