#pragma once
// The rewards of a finished match, per mode and result, with the special schedules on top. The results
// screen's reward views read the composed list and its icons; crediting the list belongs to the match's
// completion, so the views only show what was already paid.
//
//   rewards.GrantRewards();
//   for (const Kestro::ItemEntry& line : rewards.Rewards) ShowLine(line, rewards.GetItemSprite(line));
#include <memory>
#include <vector>

#include "economy/KestroItemEntry.h"
#include "engine/ImageData.h"
#include "foundation/Asset.h"

namespace kestro {

class MatchCompletedRewardsHandler : public Asset {
  public:
    // The last composed list.
    std::vector<Kestro::ItemEntry> Rewards;

    // Composes the finished match's list into Rewards.
    virtual void GrantRewards();
    // The icon of a line; none for a line without one.
    virtual std::shared_ptr<const engine::ImageData> GetItemSprite(const Kestro::ItemEntry& line) const;
    virtual bool IsTeamEventContributionItem(const Kestro::ItemEntry& line) const;
    virtual bool CanDoubleTeamEventContribution() const;
    virtual void ContributeDouble();
};

}  // namespace kestro
