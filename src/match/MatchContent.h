#pragma once
// Creates and wires the match's assets with their authoring values: the hub and the result handler,
// the shared match events and counters, the difficulty ramps, the computer opponent, and the bot,
// local two-player, solo and three-column modes. Call after the dice content:
//
//   CreateDiceContent(registry);
//   CreateMatchContent(registry);                       // also points the dice at the match
//   WireMatchStatistics(registry, opponentGames, soloGames);   // once the statistics exist
//
// A match then starts by raising the start request with a mode:
//   registry.Get<GameModeBaseEvent>(match_assets::OnGameModeStartGame).Invoke(&botMode);
#include <functional>
#include <string>

#include "foundation/Asset.h"

namespace kestro {

void CreateMatchContent(AssetRegistry& registry);

// Gives the opponent and the solo modes their game numbers: games played over the opponent modes,
// and over the solo modes. Until it is called both count 0 (every match uses the ramps' first step).
void WireMatchStatistics(AssetRegistry& registry, std::function<int()> opponentGamesPlayed,
                         std::function<int()> soloGamesPlayed);

// The match rewards: the default list per mode and result and the tutorial's, remote-configurable; the
// handler that composes them at completion and credits them in the completion's commit, with its
// persisted record; the commit event every mode raises after its match-completed event. Call once the
// economy, progress and shell contents exist.
void CreateMatchRewardsContent(AssetRegistry& registry);

// The lucky roll of the online-looking mode's bonus rolls: its remote document, its counters and the
// controller the roll engine asks. Call once the progress content (the player's level) exists.
void CreateLuckyRollContent(AssetRegistry& registry);

// The designer's default ramps (the same documents as the embedded remote-config values).
extern const char* const kDefaultOpponentRamp;
extern const char* const kDefaultSoloRamp;

// Asset names other content files refer to.
namespace match_assets {
inline constexpr const char* GameplayHandler = "GameplayHandler";
inline constexpr const char* EndGameHandler = "EndGameHandler";
inline constexpr const char* SaveSystem = "SaveSystem";
inline constexpr const char* BotPlayer = "AdaptiveBot";
inline constexpr const char* OpponentDifficulty = "OpponentDifficulty";
inline constexpr const char* SoloDifficulty = "SoloDifficulty";
inline constexpr const char* GameModeBot = "GameMode_Bot";
inline constexpr const char* GameModeLocal = "GameMode_LocalMultiplayer";
inline constexpr const char* GameModeSolo = "GameMode_Solo";
inline constexpr const char* GameModeTriples = "GameMode_Triples";
// The online-looking mode and its opponent profiles; the screens it opens are wired by the match screen.
inline constexpr const char* GameModeOnline = "GameMode_Online";
inline constexpr const char* PlayersLoader = "PlayersLoader";
inline constexpr const char* OnlineInternetPopup = "Online_InternetPopup";
inline constexpr const char* CloudPlayersFolder = "Online_CloudPlayersFolder";
inline constexpr const char* PlayedCloudPlayersFolder = "PlayerData_PlayedCloudPlayersFolder";
inline constexpr const char* PlayersBaseAddress = "Online_PlayersBaseAddress";
inline constexpr const char* PlayedPlayers = "PlayerData_PlayedPlayers";
inline constexpr const char* PlayedPlayersLocal = "PlayerData_PlayedPlayersLocal";
inline constexpr const char* LuckyRollController = "LuckyRollController";
inline constexpr const char* LuckyRollData = "LuckyRollData";
inline constexpr const char* LuckyRollGamesLost = "PlayerData_LuckyRollGamesLost";
inline constexpr const char* LuckyRollFirstBonusRoll = "PlayerData_LuckyRollFirstBonusRoll";
// Events.
inline constexpr const char* OnGameModeStartGame = "Event_OnGameModeStartGame";
inline constexpr const char* OnGameplayStarted = "Event_OnGameplayStarted";
inline constexpr const char* OnGameplayStartedPlaying = "Event_OnGameplayStartedPlaying";
inline constexpr const char* OnGameplayStartedSystems = "Event_OnGameplayStartedSystems";
inline constexpr const char* OnGameplayFinishedSystems = "Event_OnGameplayFinishedSystems";
inline constexpr const char* OnGameStart = "Event_OnGameStart";
inline constexpr const char* OnMatchCompleted = "Event_OnMatchCompleted";
inline constexpr const char* OnKestro = "Event_OnKestro";
inline constexpr const char* OnMultiKestro = "Event_OnMultiKestro";
inline constexpr const char* OnScoreCalculationChanged = "Event_OnScoreCalculationChanged";
inline constexpr const char* OnGameSetupComplete = "Event_OnGameSetupComplete";
inline constexpr const char* OnCurrentPlayerChanged = "Event_OnCurrentPlayerChanged";
inline constexpr const char* OnScoreChanged = "Event_OnScoreChanged";
inline constexpr const char* OnBonusReceived = "Event_OnBonusReceived";
inline constexpr const char* OnPlayScore = "Event_OnPlayScore";
inline constexpr const char* OnTurnPassed = "Event_OnTurnPassed";
// Variables.
inline constexpr const char* CurrentPlayerIndex = "Match_CurrentPlayerIndex";
inline constexpr const char* Turn = "Match_Turn";
inline constexpr const char* InputBlocked = "Match_InputBlocked";
inline constexpr const char* PlayScoreAnimationDuration = "Match_PlayScoreAnimationDuration";
inline constexpr const char* BotPlayDelay = "Match_BotPlayDelay";
inline constexpr const char* BonusRollsApplied = "Match_BonusRollsApplied";
inline constexpr const char* RestartTurnsApplied = "Match_RestartTurnsApplied";
inline constexpr const char* DiceCurrencyPurchased = "Match_DiceCurrencyPurchased";
inline constexpr const char* ShowOpponentRollsBot = "Match_ShowOpponentRollsBot";
inline constexpr const char* ShowOpponentRollsOnline = "Match_ShowOpponentRollsOnline";
inline constexpr const char* OpponentDiceTexture = "Match_OpponentDiceTexture";
// What the match allows now and the board layout it shows; the match screen's buttons follow them.
inline constexpr const char* RollAllowed = "Match_RollAllowed";
inline constexpr const char* PlayAllowed = "Match_PlayAllowed";
inline constexpr const char* ActiveLayout = "Match_ActiveLayout";
// Written by the tutorial while its own match runs; the save writes nothing then.
inline constexpr const char* IsTutorialMatch = "Match_IsTutorialMatch";
// True while the results screen runs its own trigger chain; the home screen's arrival chain waits it out.
inline constexpr const char* MatchCompletedTriggersActive = "Results_MatchCompletedTriggersActive";
// The profile's name and photo; used when the profile content has created them, else made here.
inline constexpr const char* PlayerName = "PlayerData_PlayerName";
inline constexpr const char* PlayerPhotoVariable = "PlayerPhoto";
// References the match screen fills.
inline constexpr const char* ActiveGameplayContent = "Reference_ActiveGameplayContent";
inline constexpr const char* GameplayContentParent = "Reference_GameplayContentParent";
}  // namespace match_assets

// The match rewards' assets.
namespace match_rewards_assets {
inline constexpr const char* Handler = "MatchCompletedRewardsHandler";
// Raised by the modes after every listener of the match-completed event has run.
inline constexpr const char* OnMatchCompletedCommit = "Event_OnMatchCompletedCommit";
inline constexpr const char* OnCollectiblesReward = "Event_CollectiblesReward";
inline constexpr const char* GrantRecord = "PlayerData_MatchRewardsGranted";
inline constexpr const char* TutorialRewards = "Rewards_Tutorial";
// "Rewards_bot_win" and so on.
inline constexpr const char* RewardsPrefix = "Rewards_";
}  // namespace match_rewards_assets

// Remote-config keys.
namespace match_remote_keys {
inline constexpr const char* OpponentRamp = "difficulty_ramp_opponent";
inline constexpr const char* SoloRamp = "difficulty_ramp_solo";
inline constexpr const char* ShowOpponentRollsBot = "show_opponent_rolls_bot";
inline constexpr const char* ShowOpponentRollsOnline = "show_opponent_rolls_online";
inline constexpr const char* OnlineInternetPopup = "online_internet_popup";
inline constexpr const char* CloudPlayersFolder = "online_players_folder";
inline constexpr const char* PlayersBaseAddress = "online_players_base_address";
inline constexpr const char* LuckyRoll = "lucky_roll";
}  // namespace match_remote_keys

// The modes' keys (analytics "mode", saving, statistics).
namespace match_mode_names {
inline constexpr const char* Bot = "bot";
inline constexpr const char* Local = "local_multiplayer";
inline constexpr const char* Solo = "solo";
inline constexpr const char* Triples = "triples";
inline constexpr const char* Online = "online";
}  // namespace match_mode_names

}  // namespace kestro
