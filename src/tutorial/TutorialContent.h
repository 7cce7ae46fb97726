#pragma once
// The first-match tutorial's content: its step machine, dice rules, hints, analytics and remote
// switches, the authored script (content/tutorial/first_match.json, checked here: a bad script stops
// start-up with a message naming the step), and its scene pieces on the match screen (text panel,
// skip button, shadow panels, the skip/practice popup). Call after the match screen's content:
//
//   CreateTutorialContent(registry, scenes, {std::string(KESTRO_CONTENT_DIR) + "/tutorial"});
#include <string>

#include "foundation/Asset.h"

namespace kestro {

class StartUpSceneLoader;

struct TutorialContentOptions {
    // Folder of the authored script.
    std::string folder;
};

void CreateTutorialContent(AssetRegistry& registry, StartUpSceneLoader& scenes,
                           const TutorialContentOptions& options);

namespace tutorial_assets {
inline constexpr const char* TutorialSystem = "TutorialSystem_FirstMatch";
inline constexpr const char* DiceRules = "DiceRollConfiguration_Tutorial";
inline constexpr const char* Animations = "TutorialAnimationsController";
inline constexpr const char* EventsHandler = "TutorialEventsHandler";
inline constexpr const char* Tooltip = "TooltipTutorialController";
inline constexpr const char* Configuration = "TutorialConfiguration";
inline constexpr const char* Skippable = "Tutorial_SkippableTutorial";
inline constexpr const char* StartGame = "Tutorial_TutorialStartGame";
inline constexpr const char* SkipPopupState = "UIState_TutorialSkipPopup";
inline constexpr const char* OnShowHandAnimation = "Event_OnShowHandAnimation";
inline constexpr const char* OnStartFeatureTutorial = "Event_OnStartFeatureTutorial";
inline constexpr const char* OnShowTutorialCharacter = "Event_OnShowTutorialCharacter";
inline constexpr const char* OnHideHelper = "Event_OnHideTutorialHelper";
inline constexpr const char* OnShowHelper = "Event_OnShowTutorialHelper";
inline constexpr const char* OnHighlightObject = "Event_OnHighlightObject";
inline constexpr const char* OnDeactivateHighlight = "Event_OnDeactivateHighlight";
inline constexpr const char* FeatureTutorialName = "Tutorial_FeatureTutorialName";
inline constexpr const char* FeatureTutorialCounter = "Tutorial_FeatureTutorialCounter";
inline constexpr const char* FeatureTutorialStepStatus = "Tutorial_FeatureTutorialStepStatus";
inline constexpr const char* CharacterHandler = "TutorialCharacterHandler";
}  // namespace tutorial_assets

namespace tutorial_remote_keys {
inline constexpr const char* Configuration = "tutorial_configuration";
inline constexpr const char* Skippable = "tutorial_skippable";
inline constexpr const char* StartGame = "tutorial_start_game";
}  // namespace tutorial_remote_keys

// Scene node names the end-to-end scripts tap.
namespace tutorial_nodes {
inline constexpr const char* SkipButton = "TutorialSkipButton";
inline constexpr const char* Panel = "TutorialTextPanel";
inline constexpr const char* Mascot = "TutorialMascot";
inline constexpr const char* StaticMascot = "TutorialMascotStatic";
inline constexpr const char* PopupMascot = "TutorialPopupMascot";
inline constexpr const char* Helper = "TutorialHelper";
inline constexpr const char* HighlightFader = "HighlightFader";
inline constexpr const char* PopupSkip = "TutorialPopupSkip";
inline constexpr const char* PopupPractice = "TutorialPopupPractice";
}  // namespace tutorial_nodes

}  // namespace kestro
