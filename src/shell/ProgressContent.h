#pragma once
// Creates and wires the player's progress: games played and won per mode, the level, the statistics,
// the default player name, the game's analytics events, the rewards-app milestones and the level
// query of the command bus. Every counter is in the player's storage group.
//
//   CreateFoundationContent(registry, options);
//   CreatePlayerName(registry);        // before the match content, which uses the name
//   CreateDiceContent(registry);
//   CreateMatchContent(registry);
//   CreateProgressContent(registry, {analyticsSink});
//   CreateEconomyContent(registry);
#include "engine/Analytics.h"
#include "foundation/Asset.h"

namespace kestro {

struct ProgressContentOptions {
    // The analytics service for parameterless events; none: through the command bus.
    engine::AnalyticsSink* analytics = nullptr;
};

// The persisted player name with its default for a new player (match_assets::PlayerName).
void CreatePlayerName(AssetRegistry& registry);
void CreateProgressContent(AssetRegistry& registry, const ProgressContentOptions& options = {});

namespace progress_assets {
inline constexpr const char* GamesPlayedHandler = "GamesPlayedHandler";
inline constexpr const char* PlayerStatsHandler = "PlayerStatsHandler";
inline constexpr const char* AnalyticsEventsHandler = "AnalyticsEventsHandler";
inline constexpr const char* MatchAnalyticsSource = "MatchAnalyticsSource";
inline constexpr const char* MovarinMilestonesHandler = "MovarinMilestonesHandler";
inline constexpr const char* CurrentLevel = "PlayerData_CurrentLevel";
inline constexpr const char* GamesWon = "PlayerData_GamesWon";
inline constexpr const char* HighestScore = "PlayerData_HighestScore";
inline constexpr const char* AverageScore = "PlayerData_AverageScore";
inline constexpr const char* MultiKestro = "PlayerData_MultiKestro";
inline constexpr const char* UpperSectionBonuses = "PlayerData_UpperSectionBonuses";
inline constexpr const char* GamesPlayedPrefix = "PlayerData_GamesPlayed_";
inline constexpr const char* GamesWonPrefix = "PlayerData_GamesWon_";
inline constexpr const char* ScoreIncrement = "Event_ScoreIncrement";
}  // namespace progress_assets

}  // namespace kestro
