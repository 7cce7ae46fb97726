#pragma once
// The ad pack's views and the out-of-dice popup: the record of the ad pack's pay-outs, the popup's state
// and exclusive pack, the ad pack's card (shop and popup), and the popup the match's get-more-rolls
// button opens.
//
//   CreateOutOfDiceContent(registry, iapSystem);      // from CreateShopContent, with the shop's packs
//   BuildAdPackView(diceSection, registry, nullptr);  // the shop's card
//   BuildOutOfDicePopup(scene, roots, registry);      // a game-scene builder
#include <vector>

#include "engine/scene/Scene.h"
#include "foundation/Asset.h"

namespace kestro {

class IAPSystem;
class UI_OutOfDicePopup;

void CreateOutOfDiceContent(AssetRegistry& registry, IAPSystem& system);
// The ad pack's card, named "AdPack", under `parent`; inside the out-of-dice popup (`popup` set) its
// pay-out is reported there and closes the popup after the fly-in.
engine::Node& BuildAdPackView(engine::Node& parent, AssetRegistry& registry, UI_OutOfDicePopup* popup);
void BuildOutOfDicePopup(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry);

namespace ad_pack_assets {
inline constexpr const char* AdPackDiceGranted = "PlayerData_AdPackDiceGranted";
inline constexpr const char* OutOfDicePopupState = "UIState_OutOfDicePopup";
inline constexpr const char* OutOfDicePack = "Pack_OutOfDice";
}  // namespace ad_pack_assets

namespace ad_pack_nodes {
inline constexpr const char* AdPack = "AdPack";
inline constexpr const char* Watch = "WatchButton";
inline constexpr const char* Cooldown = "Cooldown";
inline constexpr const char* OutOfDicePopup = "OutOfDicePopup";
inline constexpr const char* ExclusivePack = "Pack_OutOfDice";
inline constexpr const char* Close = "OutOfDiceClose";
}  // namespace ad_pack_nodes

}  // namespace kestro
