#pragma once
// Creates and wires the economy's assets: the currencies (coins, dice, scratch tickets) as persisted
// balances with their start values, the item registry that resolves reward keys to them, and the
// dice-skin catalogue system. Call after the progress content, whose analytics front the currencies
// report to:
//
//   CreateProgressContent(registry, progress);
//   CreateEconomyContent(registry);
//   registry.Get<Items>(economy_assets::Items).GetKestroResource("coins")->Award(50, "match_completed");
#include "foundation/Asset.h"

namespace kestro {

void CreateEconomyContent(AssetRegistry& registry);
// The displayed currencies, the top bar's handler and icons, the fly-ins' requests and the reward
// collections that use them, and the credit of earned rewards. Call after CreateEconomyContent.
void CreateCurrencyDisplayContent(AssetRegistry& registry);

namespace economy_assets {
inline constexpr const char* Items = "Items";
inline constexpr const char* Coins = "PlayerData_Coins";
inline constexpr const char* Dice = "PlayerData_Dice";
inline constexpr const char* Tickets = "PlayerData_Tickets";
inline constexpr const char* DiceCollectionHandler = "DiceCollectionHandler";
inline constexpr const char* UnlockedDice = "PlayerData_UnlockedDice";
inline constexpr const char* SelectedDice = "PlayerData_SelectedDice";
inline constexpr const char* RewardCollection = "RewardCollection_Default";

// Displayed currencies, the bar and the fly-ins.
inline constexpr const char* ResourcesCollectionHandler = "ResourcesCollectionHandler";
inline constexpr const char* VisibleCurrencyHandler = "Kestro_VisibleCurrencyHandler";
inline constexpr const char* ResourcesPositions = "ResourcesPositionsReference";
inline constexpr const char* CurrencyIcons = "CurrencyIcons";
inline constexpr const char* OnPlayDiceAnimation = "Event_OnPlayDiceAnimation";
inline constexpr const char* OnPlayCoinsAnimation = "Event_OnPlayCoinsAnimation";
inline constexpr const char* RewardDiceCollection = "Kestro_UI_RewardDiceCollection";
inline constexpr const char* RewardCoinsCollection = "UI_RewardCoinsCollection";
inline constexpr const char* CurrencyGrant = "CurrencyGrant";
// How many extra dice the high-value bonus roll has granted, committed with each one.
inline constexpr const char* HighValueExtraDiceGranted = "PlayerData_HighValueExtraDiceGranted";
}  // namespace economy_assets

// The item keys of reward lines.
namespace economy_items {
inline constexpr const char* Coins = "coins";
inline constexpr const char* Dice = "dice";
inline constexpr const char* Tickets = "tickets";
}  // namespace economy_items

}  // namespace kestro
