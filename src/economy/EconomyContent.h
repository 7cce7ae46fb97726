#pragma once
// Creates and wires the economy's assets: the currencies (coins, dice, scratch tickets) as persisted
// balances with their start values, the item registry that resolves reward keys to them, the reward
// lists, loot tables and special win rewards of remote config, the dice-skin catalogue system and
// the retention calendar's end. Call after the progress content, whose analytics front the currencies
// report to:
//
//   CreateProgressContent(registry, progress);
//   CreateEconomyContent(registry);
//   registry.Get<Items>(economy_assets::Items).GetKestroResource("coins")->Award(50, "match_completed");
#include "foundation/Asset.h"

namespace kestro {

void CreateEconomyContent(AssetRegistry& registry);
// The displayed currencies, the top bar's handler and icons, the fly-ins' requests and the reward
// collections that use them, the credit of earned rewards, and the requests of the reward granter and
// the chest view. Call after CreateEconomyContent.
void CreateCurrencyDisplayContent(AssetRegistry& registry);
// The reward popup's request, its popup state and the persisted records of what it has credited. Called
// by CreateCurrencyDisplayContent.
void CreateRewardPopupContent(AssetRegistry& registry);

namespace economy_assets {
inline constexpr const char* Items = "Items";
inline constexpr const char* Coins = "PlayerData_Coins";
inline constexpr const char* Dice = "PlayerData_Dice";
inline constexpr const char* Tickets = "PlayerData_Tickets";
// Wheel-spin tickets, a special win reward.
inline constexpr const char* Spins = "PlayerData_Spins";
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
// The animated granter's requests, the chest view's, and the records of the lines they credited.
inline constexpr const char* RewardGrantRequest = "Event_RewardGrantRequest";
inline constexpr const char* ChestOpen = "Event_ChestOpen";
inline constexpr const char* ChestPopupState = "UIState_ChestPopup";
inline constexpr const char* ChestLinesGranted = "PlayerData_ChestLinesGranted";
inline constexpr const char* TestGrantLinesGranted = "PlayerData_TestGrantLinesGranted";
// The reward popup's requests, its state, its own record of credits and the test request's record.
inline constexpr const char* RewardsReceive = "Event_RewardsReceive";
inline constexpr const char* RewardPopupState = "UIState_RewardPopup";
inline constexpr const char* RewardPopupSlotsGranted = "PlayerData_RewardPopupSlotsGranted";
inline constexpr const char* TestRewardPopupGranted = "PlayerData_TestRewardPopupGranted";
inline constexpr const char* PlayerLootLuck = "PlayerLootLuck";
inline constexpr const char* ChestRewards = "Rewards_Chest";
inline constexpr const char* ChestLootTable = "LootTable_Chest";
inline constexpr const char* SpecialRewards = "SpecialRewardsData";
inline constexpr const char* RetentionCalendarData = "PlayerData_RetentionCalendar";
inline constexpr const char* RetentionCalendarSystem = "RetentionCalendarSystem";
}  // namespace economy_assets

namespace economy_remote_keys {
inline constexpr const char* ChestRewards = "rewards_chest";
inline constexpr const char* ChestLootTable = "loot_table_chest";
inline constexpr const char* SpecialRewards = "special_rewards";
}  // namespace economy_remote_keys

// The item keys of reward lines.
namespace economy_items {
inline constexpr const char* Coins = "coins";
inline constexpr const char* Dice = "dice";
inline constexpr const char* Tickets = "tickets";
inline constexpr const char* Spins = "spins";
}  // namespace economy_items

}  // namespace kestro
