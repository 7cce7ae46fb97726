#pragma once
// The app shell's start-up content: the home state, the tutorial flags and controller, and the two
// scenes (0: the splash, 1: the game scene with the loading screen, the home screen with its game-mode
// buttons, the continue popup and the skip control; see HomeModeContent.h).
//
//   CreateUIContent(registry);
//   StartUpSceneLoader scenes(scene);
//   CreateShellContent(registry, scenes, {.appVersion = "0.1.0"});
//   registry.EnableAll();
//   scenes.LoadScene(StartUpSceneLoader::kSplashScene);   // the game scene raises the systems' start
#include <string>

#include "foundation/Asset.h"

namespace kestro {

class StartUpSceneLoader;

namespace assets {
inline constexpr const char* HomeState = "UIState_Home";
inline constexpr const char* HomeTransition = "Transition_HomeFade";
inline constexpr const char* TutorialCompleted = "PlayerData_TutorialCompleted";
inline constexpr const char* IsTutorialActive = "Tutorial_IsTutorialActive";
inline constexpr const char* TutorialsController = "TutorialsController";
// The home arrival queue: its remote record, the gate's ready event, the last home visit's date, and
// the deferred free-dice popup's request.
inline constexpr const char* HomeScreenViewsPriorities = "HomeScreenViewsPriorities_Configurable";
inline constexpr const char* HomeViewsControllerReady = "Event_HomeViewsControllerReady";
inline constexpr const char* LastPlayedDate = "PlayerData_LastPlayedDate";
inline constexpr const char* OnShowFreeDicePopup = "Event_OnShowFreeDicePopup";
}  // namespace assets

namespace shell_remote_keys {
inline constexpr const char* HomeScreenViewsPriorities = "home_screen_views_priorities";
}  // namespace shell_remote_keys

struct ShellContentOptions {
    std::string appVersion = "0.1.0";
};

// The splash scene alone: it needs no asset, so it can show while the rest of the content is built.
// CreateShellContent adds it when the loader has no splash yet.
void CreateSplashScene(StartUpSceneLoader& scenes);

// Needs the foundation's and the UI's content (CreateFoundationContent, CreateUIContent) first.
void CreateShellContent(AssetRegistry& registry, StartUpSceneLoader& scenes,
                        const ShellContentOptions& options = {});

}  // namespace kestro
