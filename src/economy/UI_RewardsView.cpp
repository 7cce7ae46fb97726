/*
 * Fills the reward popup's slot from the request's first entry when the popup activates, then
 * shows its buttons.
 */
#include "economy/UI_RewardsView.h"

#include "economy/UI_ItemContainer.h"
#include "economy/UI_RewardsCollectBehaviour.h"

namespace kestro::Kestro {

void UI_RewardsView::Activated() {
    UIBehaviour_Component::Activated();
    // Read at activation, so the request's rewards must be stored before the popup opens.
    const std::vector<kestro::ItemEntry>& rewards = _rewardsCollectBehaviour->rewards;
    // The popup shows the first line only.
    if (rewards.empty())
        _resourceReward->SetItemEntry(std::nullopt);
    else
        _resourceReward->SetItemEntry(Kestro::ItemEntry{rewards.front().item, rewards.front().amount, 0});
    _collectButtons->SetActive(true);
}

}  // namespace kestro::Kestro
