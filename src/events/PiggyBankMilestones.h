#pragma once
// The piggy bank's milestones: how many dice a bank must hold before it can be bought (min) and how
// many it holds at most (max), by the number of banks bought so far. Remote config sends
// {"milestones":[{"value":0,"min_dice":5,"max_dice":10},{"value":2,"min_dice":8,"max_dice":15}]}: from
// purchase count `value` on (up to the next entry's) that pair applies.
//
// A list the bank could not run on (empty, not starting at 0, not strictly ascending, a minimum below 1,
// a maximum not above its minimum, bad JSON, too large) is refused whole and the previous list stays;
// an empty remote text restores the designers' list.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ConfigurableVariables.h"

namespace kestro {

struct PiggyBankMilestone {
    int32_t value = 0;
    int32_t minDice = 0;
    int32_t maxDice = 0;
    bool operator==(const PiggyBankMilestone&) const = default;
};

struct PiggyBankMilestones {
    std::vector<PiggyBankMilestone> milestones;
    bool operator==(const PiggyBankMilestones&) const = default;

    // The (min, max) pair for `purchases` banks bought: the last entry whose value is not above it.
    // A valid list always has one; an empty list gives (0, 0).
    std::pair<int, int> For(int purchases) const;
};

void to_json(engine::OrderedJson& j, const PiggyBankMilestones& m);
void from_json(const engine::OrderedJson& j, PiggyBankMilestones& m);

// Larger documents or lists are configuration mistakes, not milestones.
inline constexpr size_t kMaxPiggyBankMilestonesText = 16 * 1024;
inline constexpr size_t kMaxPiggyBankMilestones = 64;

// False (with why) when the list cannot run a bank.
bool ValidPiggyBankMilestones(const PiggyBankMilestones& m, std::string& why);
// Reads and checks a remote text; false (with why) when it is not a usable list.
bool ParsePiggyBankMilestones(const std::string& text, PiggyBankMilestones& out, std::string& why);

class PiggyBankMilestonesConfigurable : public Configurable<JsonVariable<PiggyBankMilestones>> {
  protected:
    // A refused text is logged and the list stays as it was.
    void ApplyRemote(const std::string& text) override;
    bool AcceptsOverride(const std::string& text, std::string& why) const override;
};

}  // namespace kestro
