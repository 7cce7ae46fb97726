#pragma once
// The request that opens the reward popup: the lines to grant, what to run once the player has
// collected them, the reward's analytics type ("scratch_card", ...) and, when the requester keeps one,
// its persisted record of the popup's credits (none: the popup's own record counts them).
//
//   rewardsReceive.Invoke(RewardReceiveData{{{"coins", 50}}, [this] { Continue(); }, "scratch_card"});
#include <functional>
#include <string>
#include <vector>

#include "economy/Items.h"
#include "foundation/Events.h"
#include "foundation/Variables.h"

namespace kestro {

struct RewardReceiveData {
    std::vector<ItemEntry> rewards;
    std::function<void()> onCollect;
    std::string type;
    IntVariable* record = nullptr;
};

class RewardsReceiveEvent : public GenericEvent<RewardReceiveData> {};

}  // namespace kestro
