#pragma once
// The home screen's game-mode side: the game-mode buttons in their three remote-chosen arrangements,
// the bottom navigation bar, the continue popup and the shared skip control.
//
//   CreateHomeModeContent(registry);                        // from CreateShellContent: the assets
//   BuildHomeModeButtons(*homeScreen.content, registry);    // the buttons and the bar on the home screen
//   BuildHomeOverlays(scene, roots, registry);              // the popup and the skip control
//
// With the match's content present (CreateMatchContent before the scene loads) every button starts or
// continues its mode; without it the buttons only show where they will be.
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "foundation/Asset.h"

namespace kestro {

// Needs the UI content and the home state (CreateShellContent creates them first).
void CreateHomeModeContent(AssetRegistry& registry);
void BuildHomeModeButtons(engine::Node& homeContent, AssetRegistry& registry);
void BuildHomeOverlays(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry);

namespace home_assets {
inline constexpr const char* ContinuePopupState = "UIState_ContinuePopup";
// Raised by a mode button with its mode when the mode has a saved match.
inline constexpr const char* OnContinuePopup = "Event_OnContinuePopup";
inline constexpr const char* GamemodeButtonsLayout = "Home_GamemodeButtonsLayout";
inline constexpr const char* OnlineButtonKey = "Home_OnlineButtonKey";
// The skip control: long animations raise the show and hide requests and listen to the skip event.
inline constexpr const char* SkipAnimationsEnabled = "Kestro_SkipAnimationsEnabled";
inline constexpr const char* OnEnableSkipUI = "Event_OnEnableSkipUI";
inline constexpr const char* OnDisableSkipUI = "Event_OnDisableSkipUI";
inline constexpr const char* OnSkipTriggered = "Event_OnSkipTriggered";
// The online-looking mode (the match content's).
inline constexpr const char* GameModeOnline = "GameMode_Online";
}  // namespace home_assets

namespace home_remote_keys {
inline constexpr const char* GamemodeButtonsLayout = "home_gamemode_buttons_layout";
inline constexpr const char* OnlineButtonKey = "home_online_button_key";
inline constexpr const char* SkipAnimationsEnabled = "kestro_skip_animations_enabled";
}  // namespace home_remote_keys

// Scene node names (tests and the end-to-end scripts use them).
namespace home_nodes {
inline constexpr const char* GameModes = "GameModes";
inline constexpr const char* DefaultLayout = "DefaultLayout";
inline constexpr const char* SoloFirstLayout = "SoloFirstLayout";
inline constexpr const char* OnlineFirstLayout = "OnlineFirstLayout";
// Under each layout: "ModeBot", "ModeOnline", "ModeLocal", "ModeSolo", "ModeTriples".
inline constexpr const char* NavBar = "BottomNavBar";
inline constexpr const char* HomeTab = "HomeTab";
inline constexpr const char* ShopTab = "ShopTab";
inline constexpr const char* ContinuePopup = "ContinuePopup";
inline constexpr const char* PopupTitle = "Title";
inline constexpr const char* Continue = "ContinueButton";
inline constexpr const char* NewGame = "NewGameButton";
inline constexpr const char* SkipContainer = "SkipContainer";
inline constexpr const char* SkipButton = "SkipButton";
}  // namespace home_nodes

// The localization keys of the buttons' labels (the online one follows its remote key; this is its
// default).
namespace home_label_keys {
inline constexpr const char* Bot = "play_vs_computer";
inline constexpr const char* Online = "play_online";
inline constexpr const char* Local = "gamemode_local_multiplayer";
inline constexpr const char* Solo = "gamemode_solo";
inline constexpr const char* Triples = "gamemode_triples";
}  // namespace home_label_keys

}  // namespace kestro
