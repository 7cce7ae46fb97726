#pragma once
// The request that opens the chest view: the lines inside, the analytics source of their awards, and
// the two completions (claimed; the popup has closed).
//
//   chestOpen.Invoke(ChestData{lines, "collectibles_rewards", onClaimed, onClosed});
//   if (request.CanOfferDouble(items)) ShowDoubleButton();   // then Collect after showCollectDelay
#include <functional>
#include <string>
#include <vector>

#include "economy/Items.h"
#include "foundation/Events.h"

namespace kestro {

struct ChestData {
    std::vector<ItemEntry> items;
    std::string source;
    std::function<void()> onRewardClaimed;
    std::function<void()> onAnimationComplete;
    bool canDouble = true;
    // Seconds from the Double button to the Collect button.
    float showCollectDelay = 2.0f;

    // Doubling is offered only when allowed and at least one line is not a special item (a skin cannot
    // be owned twice).
    bool CanOfferDouble(Items& registry) const;
    // The lines after a rewarded doubling: every line that is not a special item at twice its amount.
    std::vector<ItemEntry> DoubledItems(Items& registry) const;
    // The rewarded-ad placement of the doubling.
    std::string DoublePlacement() const { return "double_chest_" + source; }
};

class ChestOpenEvent : public GenericEvent<ChestData> {};

}  // namespace kestro
