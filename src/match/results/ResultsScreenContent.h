#pragma once
// The results screen: its settings (the interstitial placement, the layout switch, the mode after the
// tutorial's match, the row's double), the doubling record, and the screen itself, built into the game
// scene beside the match screen. Call after the match, economy, monetisation and match-screen content.
//
//   CreateResultsScreenContent(registry, scenes);
#include "foundation/Asset.h"

namespace kestro {

class StartUpSceneLoader;

namespace results_assets {
inline constexpr const char* ResultsState = "UIState_MatchResults";
inline constexpr const char* OnShowResults = "Event_OnShowMatchResults";
inline constexpr const char* InterstitialPlacement = "Results_InterstitialPlacement";
inline constexpr const char* NewLayout = "Results_NewLayout";
inline constexpr const char* GameAfterTutorial = "Results_GameAfterTutorial";
inline constexpr const char* ShowWinDouble = "Results_ShowWinDouble";
inline constexpr const char* DoublesGranted = "PlayerData_MatchDoublesGranted";
inline constexpr const char* RewardsHandler = "MatchCompletedRewardsHandler";
}  // namespace results_assets

namespace results_remote_keys {
inline constexpr const char* InterstitialPlacement = "results_interstitial_placement";
inline constexpr const char* NewLayout = "results_new_layout";
inline constexpr const char* GameAfterTutorial = "game_after_tutorial";
inline constexpr const char* ShowWinDouble = "results_show_win_double";
}  // namespace results_remote_keys

// Node names the scripts and tests reach.
namespace results_nodes {
inline constexpr const char* Screen = "ResultsScreen";
inline constexpr const char* Home = "ResultsHome";
inline constexpr const char* NextMatch = "ResultsNextMatch";
inline constexpr const char* Rematch = "ResultsRematch";
inline constexpr const char* Title = "ResultsTitle";
inline constexpr const char* CoinBarText = "CoinBarText";
inline constexpr const char* DoubleButton = "DoubleButton";
}  // namespace results_nodes

void CreateResultsScreenContent(AssetRegistry& registry, StartUpSceneLoader& scenes);

}  // namespace kestro
