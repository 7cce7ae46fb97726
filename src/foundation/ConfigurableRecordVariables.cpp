/*
 * Ties the configuration records to their JSON fields and decides which records are acceptable.
 * Each Check stops at the first problem, puts a readable reason in `why` and returns false; on
 * success it leaves `why` alone. The two reward variables share CheckReward, so a single reward
 * and a list obey the same rule.
 */
#include "foundation/ConfigurableRecordVariables.h"

#include <set>

#include "engine/JsonRecord.h"

namespace kestro {

KESTRO_JSON_RECORD(LevelsData, levels)
KESTRO_JSON_RECORD(LocalNotifData, id, title, message, delay, data)
KESTRO_JSON_RECORD(LocalNotifsData, notifications)
KESTRO_JSON_RECORD(OnboardingData, enabled, steps)
KESTRO_JSON_RECORD(RewardConfigData, item, amount)
KESTRO_JSON_RECORD(MultipleRewardsData, rewards)
KESTRO_JSON_RECORD(AutoReportIntervalData, interval)

namespace {
bool CheckReward(const RewardConfigData& reward, std::string& why) {
    if (reward.item.empty()) {
        why = "a reward without an item";
        return false;
    }
    // An amount of 0 passes.
    if (reward.amount < 0) {
        why = "a negative amount of " + reward.item;
        return false;
    }
    return true;
}
}  // namespace

bool LevelsJSONVariable_Configurable::Check(const LevelsData& value, std::string& why) const {
    for (size_t i = 0; i < value.levels.size(); ++i) {
        // The i > 0 test keeps the first entry from reading before the list. {0, 10, 10} fails at
        // its third entry because 10 is not above 10; {5, 10} and an empty list pass.
        if (value.levels[i] < 0 || (i > 0 && value.levels[i] <= value.levels[i - 1])) {
            why = "levels must begin at 0 or later, in strictly ascending order";
            return false;
        }
    }
    return true;
}

bool LocalNotifsVariable_Configurable::Check(const LocalNotifsData& value, std::string& why) const {
    std::set<std::string> ids;
    for (const LocalNotifData& n : value.notifications) {
        // insert reports false in .second when the id is already in the set, so the second of two
        // notifications with the same id is the one that fails.
        if (n.id.empty() || !ids.insert(n.id).second) {
            why = "every notification needs its own id";
            return false;
        }
        if (n.delay < 0) {
            why = "a negative delay for " + n.id;
            return false;
        }
    }
    return true;
}

bool RewardVariable_Configurable::Check(const RewardConfigData& value, std::string& why) const {
    return CheckReward(value, why);
}

bool MultipleRewardsVariable_Configurable::Check(const MultipleRewardsData& value, std::string& why) const {
    // One bad reward refuses the whole list, with the reason CheckReward gave; an empty list is
    // accepted.
    for (const RewardConfigData& reward : value.rewards)
        if (!CheckReward(reward, why)) return false;
    return true;
}

bool AutoReportIntervalVariable_Configurable::Check(const AutoReportIntervalData& value,
                                                    std::string& why) const {
    if (value.interval > 0) return true;
    why = "the interval must be at least one second";
    return false;
}

}  // namespace kestro
