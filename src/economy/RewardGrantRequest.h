#pragma once
// The request that hands reward lines to the animated granter on screen: the lines, the analytics
// source of their awards, the requester's record of the lines credited, and what to run once the last
// line has landed.
//
//   grantRequest.Invoke(RewardGrantRequest{{{"coins", 50}, {"dice", 5}}, "test_grant", &record, onDone});
#include <functional>
#include <string>
#include <vector>

#include "economy/Items.h"
#include "foundation/Events.h"
#include "foundation/Variables.h"

namespace kestro {

struct RewardGrantRequest {
    std::vector<ItemEntry> rewards;
    std::string source;
    IntVariable* record = nullptr;
    std::function<void()> onGranted;
};

class RewardGrantRequestEvent : public GenericEvent<RewardGrantRequest> {};

}  // namespace kestro
