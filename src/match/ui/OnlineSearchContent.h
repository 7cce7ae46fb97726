#pragma once
// The online-looking mode's screens: the opponent search shown while a profile is fetched, and the
// wiring of the mode to it, to the versus intro, the home screen and the no-internet popup.
//
//   CreateOnlineSearchContent(registry, scenes);   // after the match screen, tutorial and no-internet
//   contents
#include "foundation/Asset.h"

namespace kestro {

class StartUpSceneLoader;

void CreateOnlineSearchContent(AssetRegistry& registry, StartUpSceneLoader& scenes);

namespace online_search_assets {
inline constexpr const char* SearchPlayersState = "UIState_SearchPlayers";
}  // namespace online_search_assets

namespace online_search_nodes {
inline constexpr const char* Screen = "SearchPlayersScreen";
inline constexpr const char* Title = "SearchTitle";
}  // namespace online_search_nodes

}  // namespace kestro
