#pragma once
// The request that opens the reward popup: the lines to grant, what to run once the player has
// collected them, and the reward's analytics type ("scratch_card", ...).
//
//   rewardsReceive.Invoke(RewardReceiveData{{{"coins", 50}}, [this] { Continue(); }, "scratch_card"});
#include <functional>
#include <string>
#include <vector>

#include "economy/Items.h"
#include "foundation/Events.h"

namespace kestro {

struct RewardReceiveData {
    std::vector<ItemEntry> rewards;
    std::function<void()> onCollect;
    std::string type;
};

class RewardsReceiveEvent : public GenericEvent<RewardReceiveData> {};

}  // namespace kestro
