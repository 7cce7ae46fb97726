#pragma once
// The packs, the purchase system over the platform's store, and the shop screen.
//
//   CreateShopContent(registry, &store);         // after CreateMonetisationContent
//   scenes.AddToScene(kGameScene, [&](Scene& s, auto& roots) { BuildShop(s, roots, registry); });
//
// `store` may be null (nothing is for sale); it must outlive the registry.
#include <vector>

#include "engine/scene/Scene.h"
#include "foundation/Asset.h"

namespace kestro {

namespace engine {
class StoreService;
}
class IAP_PackWithNoAdsConfigurableKestro;
class KestroResource;
class UI_IAPPack;

void CreateShopContent(AssetRegistry& registry, engine::StoreService* store);
// The shop's screen, the loading indicator and the message popup.
void BuildShop(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry);

// A pack's view (name, amount, "more" badge, buy button of type BuyButton with the price) in `section`.
template <class BuyButton>
UI_IAPPack& AddPackView(engine::Node& section, IAP_PackWithNoAdsConfigurableKestro& pack,
                        KestroResource& currency, AssetRegistry& registry);

namespace shop_assets {
inline constexpr const char* IAPSystem = "IAPSystem";
inline constexpr const char* Transactions = "PlayerData_PackTransactions";
inline constexpr const char* OffersOrder = "ShopOffersOrder";
inline constexpr const char* OnPurchaseSucceeded = "Event_OnPurchaseSucceeded";
inline constexpr const char* ShowIngameLoading = "Event_ShowIngameLoading";
inline constexpr const char* HideIngameLoading = "Event_HideIngameLoading";
inline constexpr const char* OnCloseShop = "Event_OnCloseShop";
}  // namespace shop_assets

namespace shop_nodes {
inline constexpr const char* Shop = "Shop";
inline constexpr const char* DiceSection = "DiceSection";
inline constexpr const char* CoinsSection = "CoinsSection";
inline constexpr const char* DiceTab = "ShopDiceTab";
inline constexpr const char* CoinsTab = "ShopCoinsTab";
inline constexpr const char* Close = "ShopClose";
inline constexpr const char* BuyButton = "BuyButton";
inline constexpr const char* Loading = "IngameLoading";
}  // namespace shop_nodes

// The packs the shop sells: asset name, remote key and the shop's section.
struct ShopPackDefinition {
    const char* asset;
    const char* remoteKey;
    bool coins;
};
inline constexpr ShopPackDefinition kShopPacks[] = {
    {"Pack_Dice1", "pack_dice_1", false},  {"Pack_Dice2", "pack_dice_2", false},
    {"Pack_Dice3", "pack_dice_3", false},  {"Pack_Dice4", "pack_dice_4", false},
    {"Pack_Dice5", "pack_dice_5", false},  {"Pack_Dice6", "pack_dice_6", false},
    {"Pack_NoAds", "pack_no_ads", false},  {"Pack_NoAdsWeek", "pack_no_ads_week", false},
    {"Pack_Coins1", "pack_coins_1", true}, {"Pack_Coins2", "pack_coins_2", true},
    {"Pack_Coins3", "pack_coins_3", true},
};

}  // namespace kestro
