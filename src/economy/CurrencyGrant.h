#pragma once
// Credits a reward the moment it is earned: the currency is raised by the amount (never written back
// from an earlier snapshot, so awards made meanwhile stand) and the grant's record is counted, and both
// are committed to the store at once, in one commit, so a kill can never keep one without the other.
// Animations only count the displayed value up afterwards.
//
//   grant.Credit(dice, 1, "bonus_roll_high_cpm", extraDiceGranted);
//   grant.Credit({{&coins, 50}, {&dice, 2}}, "match_completed", [&] { record.SetValue(next); });
#include <functional>
#include <string>
#include <vector>

#include "foundation/Asset.h"
#include "foundation/Variables.h"

namespace kestro {

class Resource;
class StorageSystem;

class CurrencyGrant : public Asset {
  public:
    struct Line {
        Resource* currency = nullptr;
        int amount = 0;
    };

    Required<StorageSystem> _storageSystem{"_storageSystem"};

    void Credit(Resource& currency, int amount, const std::string& source, IntVariable& record);
    // Several lines and one record: `writeRecord` writes the record of the grant; all of it, and
    // whatever else is waiting to be saved, lands in the same commit.
    void Credit(const std::vector<Line>& lines, const std::string& source,
                const std::function<void()>& writeRecord);
};

}  // namespace kestro
