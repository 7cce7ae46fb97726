#pragma once
// The score card's row tooltips: every category label of the card becomes a button that opens a
// bubble with the category's name, rule and score. Call after the match screen's content:
//
//   CreateBoardTooltipContent(registry, scenes);
#include "foundation/Asset.h"

namespace kestro {

class StartUpSceneLoader;

void CreateBoardTooltipContent(AssetRegistry& registry, StartUpSceneLoader& scenes);

namespace board_tooltip_assets {
inline constexpr const char* OnTooltipShow = "Event_OnBoardTooltipShow";
inline constexpr const char* OnBoardTooltipClosed = "Event_OnBoardTooltipClosed";
}  // namespace board_tooltip_assets

// The bubble's nodes, under the match screen's content.
namespace board_tooltip_nodes {
inline constexpr const char* Bubble = "BoardTooltipBubble";
inline constexpr const char* Fade = "BoardTooltipFade";
}  // namespace board_tooltip_nodes

}  // namespace kestro
