#pragma once
// Creates and wires the monetisation assets the rest of the game calls: the ads system over the
// platform's ad service, the interstitial and rewarded entry points, the no-ads flag and timer, the
// ad-pack window, the purchase history, the shop state, the starter-pack offers and the subscription pack's
// home trigger.
//
//   engine::HeadlessAdMediation ads;                       // or PlaceholderAdMediation on the desktop
//   CreateMonetisationContent(registry, &ads);             // after the foundation, UI and progress content
//
// `adsPlatform` may be null (no ads: every attempt completes at once without an ad); it must outlive
// the registry.
#include <vector>

#include "foundation/Asset.h"

namespace kestro {

namespace engine {
class AdMediationService;
class Node;
class Scene;
}  // namespace engine

void CreateMonetisationContent(AssetRegistry& registry, engine::AdMediationService* adsPlatform);
// The game scene's ads popups: the generic message popup (the "no ads" notice) and the "ads are back"
// popup with its shop button.
void BuildAdsPopups(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry);

namespace assets {
inline constexpr const char* AdsSystem = "AdsSystem";
inline constexpr const char* AdsToolsConfig = "GameConfig_AdsTools";
inline constexpr const char* InterstitialsAdsHandler = "InterstitialsAdsHandler";
inline constexpr const char* RewardedAdsHandler = "RewardedAdsHandler";
inline constexpr const char* RewardedAdsTimestamps = "PlayerData_RewardedAdsTimestamps";
inline constexpr const char* GamesPlayedEventsHandler = "GamesPlayedEventsHandler";
inline constexpr const char* HadNoAdsActive = "PlayerData_HadNoAdsActive";
inline constexpr const char* AdsAreBackPopupShown = "PlayerData_AdsAreBackPopupShown";
inline constexpr const char* ShowAdsAreBackPopup = "Promise_ShowAdsAreBackPopup";
inline constexpr const char* NoAdsTimer = "PlayerData_NoAdsTimer";
inline constexpr const char* NoAdsBought = "PlayerData_NoAds";
inline constexpr const char* NoAdsHandler = "NoAdsHandler";
inline constexpr const char* OnDaysWithNoAdsAwarded = "Event_OnDaysWithNoAdsAwarded";
inline constexpr const char* ConditionNoAds = "Condition_NoAdsBought";
inline constexpr const char* ConditionTemporarilyNoAds = "Condition_TemporarilyNoAdsActive";
inline constexpr const char* OpenGenericPopup = "Event_OpenGenericPopup";
inline constexpr const char* CloseGenericPopup = "Event_CloseGenericPopup";
inline constexpr const char* AdPackHandler = "AdPackHandler";
inline constexpr const char* AdsWatched = "PlayerData_AdsWatched";
inline constexpr const char* AdPackLimit = "AdPackLimit";
inline constexpr const char* AdPackCooldown = "AdPackCooldown";
inline constexpr const char* AdPackActive = "AdPackActive";
inline constexpr const char* Purchases = "PlayerData_Purchases";
inline constexpr const char* ShopState = "UIState_Shop";
inline constexpr const char* OpenOutOfDicePopup = "Event_OpenOutOfDicePopup";
inline constexpr const char* WillShowFreeDicePopup = "WillShowFreeDicePopup";
inline constexpr const char* FreeDiceOnCloseShopActive = "FreeDiceOnCloseShopActive";
inline constexpr const char* StarterPackHandler = "StarterPackHandler";
inline constexpr const char* StarterPack2Handler = "StarterPack2Handler";
inline constexpr const char* OpenStarterPackPopup = "Event_OpenStarterPackPopup";
inline constexpr const char* OpenStarterPack2Popup = "Event_OpenStarterPack2Popup";
inline constexpr const char* SubscriptionPackHandler = "SubscriptionPackHandler";
inline constexpr const char* SubscriptionPackHomeTrigger = "Promise_SubscriptionPackHomeTrigger";
// The ads' rules and popups.
inline constexpr const char* AdsConfig = "AdsConfig";
inline constexpr const char* AdsDynamicAllocation = "AdsDynamicAllocation";
inline constexpr const char* AdHighCpmImpressionsShown = "PlayerData_AdHighCpmImpressionsShown";
inline constexpr const char* ConditionAdStartGame = "Condition_Ad_StartGame";
inline constexpr const char* InterstitialGameStart = "InterstitialGameStart";
inline constexpr const char* AppUsageCounter = "AppUsageCounter";
inline constexpr const char* AppStarts = "PlayerData_AppStarts";
inline constexpr const char* TimeSpent = "PlayerData_TimeSpent";
inline constexpr const char* AdsHandler = "AdsHandler";
inline constexpr const char* TotalRewardedAdsWatched = "PlayerData_TotalRewardedAdsWatched";
inline constexpr const char* OnCloseShop = "Event_OnCloseShop";
inline constexpr const char* GenericPopupState = "UIState_GenericPopup";
inline constexpr const char* AdsAreBackPopupState = "UIState_AdsAreBackPopup";
}  // namespace assets

}  // namespace kestro
