#pragma once
// The match screen and its assets: the gameplay, versus and quit-popup states, the screen itself (score
// card boards for one, two and three columns, totals, the dice tray with both players' dice sets, the
// action area with the roll, play and booster buttons, the back button), the versus routing, the
// route home after a match, the dice pictures and the match sounds.
//
//   CreateDiceContent(registry); CreateMatchContent(registry);   // and the UI and shell content
//   CreateMatchScreenContent(registry, scenes);                   // adds the screens to the game scene
//
// The economy and monetisation content are optional: without the dice currency or the ads the booster
// buttons are never offered.
#include <string>

#include "foundation/Asset.h"

namespace kestro {

class StartUpSceneLoader;

struct MatchScreenContentOptions {
    // Folder of the match's WAV clips (roll, hold, select, commit).
    std::string soundsFolder;
};

void CreateMatchScreenContent(AssetRegistry& registry, StartUpSceneLoader& scenes,
                              const MatchScreenContentOptions& options = {});

namespace match_screen_assets {
inline constexpr const char* GameplayState = "UIState_Gameplay";
inline constexpr const char* VersusState = "UIState_Versus";
inline constexpr const char* QuitGamePopupState = "UIState_QuitGamePopup";
inline constexpr const char* Transition = "Transition_MatchFade";
inline constexpr const char* OnDiceRollCompleted = "Event_OnDiceRollCompleted";
inline constexpr const char* OnGameplayQuit = "Event_OnGameplayQuit";
inline constexpr const char* OnShowQuitGamePopup = "Event_OnShowQuitGamePopup";
inline constexpr const char* OnBonusRoll = "Event_OnBonusRoll";
inline constexpr const char* DiceHolderReference = "DiceHolderReference";
inline constexpr const char* ResultsButtonsReference = "Reference_ResultsButtons";
inline constexpr const char* DiceFaceSprites = "DiceFaceSprites";
inline constexpr const char* ShowScore = "Match_ShowScore";
inline constexpr const char* RollSpeed = "Match_DiceRollSpeed";
inline constexpr const char* ShowBonusButtons = "Match_ShowBonusButtons";
inline constexpr const char* BonusRollAmount = "Match_BonusRollAmount";
inline constexpr const char* BonusRollStartTurn = "Match_BonusRollStartTurn";
inline constexpr const char* RestartTurnStartTurn = "Match_RestartTurnStartTurn";
inline constexpr const char* RestartTurnLimit = "Match_RestartTurnLimit";
inline constexpr const char* RestartTurnCost = "Match_RestartTurnCost";
inline constexpr const char* OutOfDiceOfferEnabled = "Match_OutOfDiceOfferEnabled";
inline constexpr const char* OutOfDiceOfferFrequency = "Match_OutOfDiceOfferFrequency";
inline constexpr const char* ShownOutOfDiceDate = "PlayerData_ShownOutOfDiceDate";
inline constexpr const char* FreeBonusRoll = "PlayerData_FreeBonusRoll";
inline constexpr const char* FreeRestartTurn = "PlayerData_FreeRestartTurn";
inline constexpr const char* ShopCoinsSelected = "Shop_CoinsSelected";
inline constexpr const char* BonusRollWithAdActive = "Match_BonusRollWithAdActive";
inline constexpr const char* BonusRollHighCPM = "Match_BonusRollHighCPM";
inline constexpr const char* BonusRollWithAdDaysLastPurchase = "Match_BonusRollWithAdDaysLastPurchase";
inline constexpr const char* BonusRollWithAdDaysPlayed = "Match_BonusRollWithAdDaysPlayed";
inline constexpr const char* FirstOpenTimestamp = "PlayerData_FirstOpenTimestamp";
inline constexpr const char* SoundRoll = "SFX_DiceRoll";
inline constexpr const char* SoundHold = "SFX_DiceHold";
inline constexpr const char* SoundSelect = "SFX_BoardSelect";
inline constexpr const char* SoundCommit = "SFX_SubmitScore";
inline constexpr const char* SoundPlay = "SFX_PlayScore";
inline constexpr const char* SoundVersus = "SFX_VersusIntro";
inline constexpr const char* SoundKestro = "SFX_KestroCelebration";
}  // namespace match_screen_assets

// Scene node names the end-to-end scripts tap.
namespace match_screen_nodes {
inline constexpr const char* Screen = "MatchScreen";
inline constexpr const char* FirstRoll = "FirstRollButton";
inline constexpr const char* Roll = "RollButton";
inline constexpr const char* Play = "PlayButton";
inline constexpr const char* Back = "BackButton";
// The bar holding the roll, play and booster buttons, faded in the opponent's turn.
inline constexpr const char* BottomBar = "BottomBar";
// A cell: "<board>/P<player>C<column>/<category>", e.g. "SoloBoard/P0C0/Chance".
}  // namespace match_screen_nodes

}  // namespace kestro
