#pragma once
// The piggy bank's tuning, all of it remote-configurable except the turn event, the purchase count
// and the debug offset it is wired to:
//
//   auto& config = registry.Create<GameConfig_PiggyBank>("GameConfig_PiggyBank");
//   config.piggyBankEarnTurns = &earnTurns;              // a die on every n-th counted turn
//   auto [min, max] = config.GetMilestone();             // by the banks bought so far
#include <utility>

#include "foundation/Asset.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/Events.h"

namespace kestro {

class PiggyBankMilestonesConfigurable;
class TimeOffsetVariable;

class GameConfig_PiggyBank : public Asset {
  public:
    Required<IntVariable_Configurable> piggyBankUnlockLevel{"piggyBankUnlockLevel"};
    Required<BoolVariable_Configurable> piggyBankEnabled{"piggyBankEnabled"};
    // Days an open period lasts, and days a cooldown lasts.
    Required<IntVariable_Configurable> piggyBankDuration{"piggyBankDuration"};
    Required<IntVariable_Configurable> piggyBankFrequency{"piggyBankFrequency"};
    Required<IntVariable_Configurable> piggyBankEarnTurns{"piggyBankEarnTurns"};
    Required<PiggyBankMilestonesConfigurable> piggyBankMilestones{"piggyBankMilestones"};
    Required<SimpleEvent> onIncrementPiggyBankTurn{"onIncrementPiggyBankTurn"};
    Required<IntVariable> piggyBankPurchasesCount{"piggyBankPurchasesCount"};
    bool useTimeOffsetVariable = false;
    Optional<TimeOffsetVariable> timeOffsetVariable{"timeOffsetVariable"};

    // (min, max) of the milestone of the banks bought so far.
    std::pair<int, int> GetMilestone() const;
    // A value below 1 would divide by nothing: it counts as 1.
    int EarnTurns() const;
    bool Enabled() const { return piggyBankEnabled->Value(); }
    // Days as seconds; a negative number of days counts as 0, a huge one stops at ten years.
    static int64_t DaysToSeconds(int days);
};

}  // namespace kestro
