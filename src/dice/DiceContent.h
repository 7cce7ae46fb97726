#pragma once
// Creates and wires the dice subsystem's assets with their authoring values: the five dice, the roll
// engine, the default roll configuration with its two remote cap switches, and the thirteen scoring
// rules of column 0.
//
//   CreateDiceContent(registry);                       // after the foundation's content
//   WireDiceMatch(registry, currentPlayer, gameplay);  // once the match hub exists
#include "foundation/Asset.h"

namespace kestro {

class IDiceGameplayHandler;
class IntVariable;

void CreateDiceContent(AssetRegistry& registry);

// Points the roll engine and the default configuration at the match's current-player index and its
// cards. Until then every roll counts as the local player's and no card caps five of a kind.
void WireDiceMatch(AssetRegistry& registry, IntVariable& currentPlayer, IDiceGameplayHandler& gameplay);

// Asset names other content files refer to.
namespace dice_assets {
inline constexpr const char* DiceRollSystem = "DiceRollSystem";
inline constexpr const char* DefaultRollConfiguration = "DiceRollConfiguration_Default";
inline constexpr const char* OnDiceRoll = "Event_OnDiceRoll";
inline constexpr const char* OnWrongRoll = "Event_OnWrongRoll";
inline constexpr const char* PlayerLuckiness = "Dice_PlayerLuckiness";
inline constexpr const char* KestroLimitPerMatchPlayer = "Dice_KestroLimitPerMatchPlayer";
inline constexpr const char* KestroLimitPerMatchBot = "Dice_KestroLimitPerMatchBot";
// "Dice_0" .. "Dice_4".
inline constexpr const char* DiePrefix = "Dice_";
// "ScoreCalculation_Aces" .. "ScoreCalculation_Chance".
inline constexpr const char* ScoreCalculationPrefix = "ScoreCalculation_";
}  // namespace dice_assets

// Remote-config keys of the cap switches.
namespace dice_remote_keys {
inline constexpr const char* KestroLimitPerMatchPlayer = "kestro_limit_per_match_player";
inline constexpr const char* KestroLimitPerMatchBot = "kestro_limit_per_match_bot";
}  // namespace dice_remote_keys

}  // namespace kestro
