#include "monetisation/MonetisationContent.h"

#include <string>

#include "foundation/ConfigurableVariables.h"
#include "foundation/FoundationContent.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/Systems.h"
#include "foundation/TimeController.h"
#include "foundation/TimeUpdater.h"
#include "foundation/UIContent.h"
#include "foundation/UISystem.h"
#include "monetisation/AdPackHandler.h"
#include "monetisation/AdsSystem.h"
#include "monetisation/InterstitialsAdsHandler.h"
#include "monetisation/NoAdsHandler.h"
#include "monetisation/PurchasesDataVariable.h"
#include "monetisation/RewardedAdsHandler.h"
#include "monetisation/StarterPackHandlerBase.h"
#include "monetisation/SubscriptionPackHandler.h"
#include "shell/GamesPlayedHandler.h"
#include "shell/ProgressContent.h"

namespace kestro {

namespace {

template <class V>
V& Remote(AssetRegistry& registry, const char* name, const char* key, typename V::ValueType value) {
    auto& v = registry.Create<V>(name);
    v.key = key;
    v._defaultValue = value;
    v._onFetch = registry.Find<BoolEvent>(assets::OnRemoteConfigFetched);
    return v;
}

template <class V>
V& Persisted(AssetRegistry& registry, const char* name, const char* key) {
    auto& v = registry.Create<V>(name);
    v.key = key;
    Persist(registry, v);
    return v;
}

// An asset other subsystems may already have created under the same name.
template <class T>
T& Shared(AssetRegistry& registry, const char* name) {
    if (T* existing = registry.Find<T>(name)) return *existing;
    return registry.Create<T>(name);
}

void CreateStarterPack(AssetRegistry& registry, StarterPackHandlerBase& pack, const std::string& prefix,
                       const char* remotePrefix, const char* openEventName) {
    pack._isActive = &Remote<BoolVariable_Configurable>(
        registry, (prefix + "Active").c_str(), (std::string(remotePrefix) + "_active").c_str(), false);
    pack._minimumGamesPlayed = &Remote<IntVariable_Configurable>(
        registry, (prefix + "MinimumGames").c_str(), (std::string(remotePrefix) + "_min_games").c_str(), 3);
    pack._frequency = &Remote<IntVariable_Configurable>(
        registry, (prefix + "Frequency").c_str(), (std::string(remotePrefix) + "_frequency").c_str(), 0);
    pack._gamesPlayedHandler = registry.Find<GamesPlayedHandler>(progress_assets::GamesPlayedHandler);
    auto& open = Shared<ActionEvent>(registry, openEventName);
    open.MarkAsRequest();
    auto& placeholder = registry.Create<StarterPackPopupPlaceholder>(prefix + "PopupPlaceholder");
    placeholder._onOpenPopup = &open;
}

// The no-ads entitlement: the permanent flag and the ad-free timer, both refusing interstitials.
void CreateNoAdsContent(AssetRegistry& registry, AdsSystem& ads, InterstitialsAdsHandler& interstitials) {
    auto& timer = Persisted<NoAdsTimer>(registry, assets::NoAdsTimer, "no_ads_timer");
    timer._timeUpdater = &registry.Get<TimeUpdater>(assets::TimeUpdater);
    timer._timeController = &registry.Get<TimeController>(assets::TimeController);
    auto& bought = Persisted<BoolVariable>(registry, assets::NoAdsBought, "no_ads_bought");

    auto& handler = registry.Create<NoAdsHandler>(assets::NoAdsHandler);
    handler._noAdsTimer = &timer;
    handler._adsSystem = &ads;
    handler._boughtNoAds = &bought;
    handler._hadNoAdsActive = interstitials._hadNoAdsActive;
    handler._adsAreBackPopupShown = interstitials._adsAreBackPopupShown;
    // Raised by the grant of a taken pack with its ad-free days.
    handler._onDaysWithNoAdsAwarded = &Shared<IntEvent>(registry, assets::OnDaysWithNoAdsAwarded);

    auto& noAds = registry.Create<Condition_NoAds>(assets::ConditionNoAds);
    noAds._noAdsBought = &bought;
    auto& temporarily = registry.Create<Condition_TemporarilyNoAdsActive>(assets::ConditionTemporarilyNoAds);
    temporarily._noAdsHandler = &handler;
    ads.noAdsConditions._conditions = {&noAds, &temporarily};
}

}  // namespace

void CreateMonetisationContent(AssetRegistry& registry, engine::AdMediationService* adsPlatform) {
    engine::ContentScope contentScope(__FILE__);
    auto& processes = registry.Get<ProcessesVariable>(assets::Processes);

    // Ads.
    auto& ads = registry.Create<AdsSystem>(assets::AdsSystem, adsPlatform);
    registry.Get<QuelloryAutoInitializer>(assets::AutoInitializer).AddSystem(ads);

    auto& config = registry.Create<QuelloryGameConfig_AdsTools>(assets::AdsToolsConfig);
    config.saveRewardedAdsTimestamps = true;
    config.maxRewardedAdsTimestampsCount = 50;
    config.globalInputBlocker = &processes;
    config.timeOffsetVariable = registry.Find<TimeController>(assets::TimeController);
    config.useTimeOffset = config.timeOffsetVariable != nullptr;

    auto& interstitials = registry.Create<InterstitialsAdsHandler>(assets::InterstitialsAdsHandler);
    interstitials._globalInputBlocked = &processes;
    interstitials._adsSystem = &ads;
    interstitials._hadNoAdsActive =
        &Persisted<BoolVariable>(registry, assets::HadNoAdsActive, "had_no_ads_active");
    interstitials._adsAreBackPopupShown =
        &Persisted<BoolVariable>(registry, assets::AdsAreBackPopupShown, "ads_are_back_popup_shown");
    interstitials._onShowAdsAreBackPopup = &registry.Create<AwaitablePromise>(assets::ShowAdsAreBackPopup);
    CreateNoAdsContent(registry, ads, interstitials);

    auto& rewarded = registry.Create<RewardedAdsHandler>(assets::RewardedAdsHandler);
    rewarded._adsSystem = &ads;
    rewarded._config = &config;
    rewarded._onOpenGenericPopup = &Shared<GenericPopupEvent>(registry, assets::OpenGenericPopup);
    rewarded._onOpenGenericPopup->MarkAsRequest();
    rewarded._onCloseGenericPopup = &Shared<SimpleEvent>(registry, assets::CloseGenericPopup);
    rewarded._rewardedAdsTimestamps =
        &Persisted<IntArrayVariable>(registry, assets::RewardedAdsTimestamps, "rewarded_ads_timestamps");

    // The ad pack's window.
    auto& adPack = registry.Create<AdPackHandler>(assets::AdPackHandler);
    adPack._adsWatched = &Persisted<DateTimeListVariable>(registry, assets::AdsWatched, "ads_watched");
    adPack._adPackLimit =
        &Remote<IntVariable_Configurable>(registry, assets::AdPackLimit, "ad_pack_limit", 3);
    adPack._adPackCooldown =
        &Remote<IntVariable_Configurable>(registry, assets::AdPackCooldown, "ad_pack_cooldown", 24);
    Remote<BoolVariable_Configurable>(registry, assets::AdPackActive, "ad_pack_active", true);

    // Purchases and the shop.
    Persisted<PurchasesDataVariable>(registry, assets::Purchases, "purchases_data");
    // The shop screen is not in the game yet: its state is a popup, so that opening it covers the current
    // screen instead of closing it, and back returns to it.
    auto& shop = registry.Create<UIStatePopup>(assets::ShopState);
    shop._system = registry.Find<UISystem>(assets::UISystem);
    Shared<SimpleEvent>(registry, assets::OpenOutOfDicePopup).MarkAsRequest();
    Shared<BoolVariable>(registry, assets::WillShowFreeDicePopup);
    Remote<BoolVariable_Configurable>(registry, assets::FreeDiceOnCloseShopActive, "free_dice_on_close_shop",
                                      false);

    // Offers after a match and on the home screen.
    CreateStarterPack(registry, registry.Create<StarterPackHandler>(assets::StarterPackHandler),
                      "StarterPack", "starter_pack", assets::OpenStarterPackPopup);
    CreateStarterPack(registry, registry.Create<StarterPack2Handler>(assets::StarterPack2Handler),
                      "StarterPack2", "starter_pack_2", assets::OpenStarterPack2Popup);

    auto& subscription = registry.Create<SubscriptionPackHandler>(assets::SubscriptionPackHandler);
    subscription._homeTriggerPromise =
        &Shared<AwaitableBoolPromise>(registry, assets::SubscriptionPackHomeTrigger);
}

}  // namespace kestro
