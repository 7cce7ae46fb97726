#pragma once
// The score card's upper-section bonus: per board column a bonus line along the six upper tiles, the
// celebration that pulses them and fills the line, and the badge that scales in. Call after the match
// screen's and the tutorial's content (the lines follow the screen's safe-area behaviour):
//
//   CreateBonusAnimationContent(registry, scenes);
#include "foundation/Asset.h"

namespace kestro {

class StartUpSceneLoader;

void CreateBonusAnimationContent(AssetRegistry& registry, StartUpSceneLoader& scenes);

namespace bonus_assets {
inline constexpr const char* BonusLinesReference = "Reference_BonusLines";
}  // namespace bonus_assets

// Under each board column "<board>/P<player>C<column>/".
namespace bonus_nodes {
inline constexpr const char* Line = "BonusLine";
inline constexpr const char* LineFill = "Fill";
inline constexpr const char* Celebration = "BonusCelebration";
inline constexpr const char* Label = "BonusLabel";
inline constexpr const char* Badge = "BonusBadge";
}  // namespace bonus_nodes

}  // namespace kestro
