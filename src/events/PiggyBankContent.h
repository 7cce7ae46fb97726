#pragma once
// The piggy bank's assets (its tuning, record, timer, system and packs), its popup with the tutorial,
// the badge on the match's bonus-roll button, and its home button. Created after the shop's content
// (its packs join the purchase system) and the match screen's (a bonus roll used is its turn).
#include <vector>

#include "engine/scene/Node.h"
#include "foundation/Asset.h"

namespace kestro {

class StartUpSceneLoader;

namespace piggy_assets {
inline constexpr const char* Config = "GameConfig_PiggyBank";
inline constexpr const char* System = "PiggyBankSystem";
inline constexpr const char* Data = "PlayerData_PiggyBank";
inline constexpr const char* Timer = "PiggyBankTimer";
inline constexpr const char* PurchasesCount = "PlayerData_PiggyBankPurchasesCount";
inline constexpr const char* Milestones = "PiggyBankMilestones";
inline constexpr const char* MilestonePack = "IAP_PiggyBankMilestone";
inline constexpr const char* FinalPack = "IAP_PiggyBankFinal";
inline constexpr const char* PopupState = "UIState_PiggyBankPopup";
inline constexpr const char* OnPopupClosed = "Event_OnPiggyBankPopupClosed";
inline constexpr const char* TutorialShown = "PlayerData_PiggyBankTutorialShown";
// Offered to the results screen's sequence (AwaitablePromise) and home's arrival queue
// (AwaitableBoolPromise).
inline constexpr const char* ShowCompletedOnResults = "Promise_ShowCompletedPiggyBank";
inline constexpr const char* CompletedHomeTrigger = "Promise_PiggyBankCompletedHomeTrigger";
}  // namespace piggy_assets

namespace piggy_nodes {
inline constexpr const char* HomeButton = "PiggyBankHomeButton";
inline constexpr const char* Popup = "PiggyBankPopup";
inline constexpr const char* BuyButton = "PiggyBankBuyButton";
inline constexpr const char* Close = "PiggyBankClose";
inline constexpr const char* DiceAmount = "PiggyBankDiceAmount";
inline constexpr const char* Timer = "PiggyBankTimer";
inline constexpr const char* Tutorial = "PiggyBankTutorial";
inline constexpr const char* Fader = "PiggyBankTutorialFader";
inline constexpr const char* Badge = "PiggyBankBadge";
inline constexpr const char* InfoButton = "PiggyBankInfoButton";
inline constexpr const char* SimpleTutorial = "PiggyBankSimpleTutorial";
inline constexpr const char* SimpleTutorialGotIt = "PiggyBankSimpleTutorialGotIt";
inline constexpr const char* DebugComplete = "PiggyBankDebugComplete";
}  // namespace piggy_nodes

namespace piggy_remote_keys {
inline constexpr const char* MilestonePack = "piggy_bank_milestone_pack";
inline constexpr const char* FinalPack = "piggy_bank_final_pack";
}  // namespace piggy_remote_keys

void CreatePiggyBankContent(AssetRegistry& registry, StartUpSceneLoader& scenes);
// The home screen's piggy-bank button; nothing when the bank's content is not there.
void BuildPiggyBankHomeButton(engine::Node& homeContent, AssetRegistry& registry);

}  // namespace kestro
