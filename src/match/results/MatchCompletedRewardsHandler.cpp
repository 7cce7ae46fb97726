#include "match/results/MatchCompletedRewardsHandler.h"

namespace kestro {

void MatchCompletedRewardsHandler::GrantRewards() {
    Rewards.clear();
}

std::shared_ptr<const engine::ImageData> MatchCompletedRewardsHandler::GetItemSprite(
    const Kestro::ItemEntry&) const {
    return nullptr;
}

bool MatchCompletedRewardsHandler::IsTeamEventContributionItem(const Kestro::ItemEntry&) const {
    return false;
}

bool MatchCompletedRewardsHandler::CanDoubleTeamEventContribution() const {
    return false;
}

void MatchCompletedRewardsHandler::ContributeDouble() {}

}  // namespace kestro
