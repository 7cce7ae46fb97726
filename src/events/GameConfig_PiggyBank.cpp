/*
 * Turns the configured values into usable ones: the purchase count picks the milestone, the turn
 * interval is at least 1, and days are clamped before becoming seconds (7 gives 604,800).
 */
#include "events/GameConfig_PiggyBank.h"

#include <algorithm>

#include "events/PiggyBankMilestones.h"

namespace kestro {

std::pair<int, int> GameConfig_PiggyBank::GetMilestone() const {
    return piggyBankMilestones->Value().For(piggyBankPurchasesCount->Value());
}

int GameConfig_PiggyBank::EarnTurns() const {
    return std::max(1, piggyBankEarnTurns->Value());
}

int64_t GameConfig_PiggyBank::DaysToSeconds(int days) {
    return int64_t(std::clamp(days, 0, 3650)) * 86400;
}

}  // namespace kestro
