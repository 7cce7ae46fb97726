#pragma once
// When the player level reaches the games count (30), tells the install-attribution service how many
// rewarded ads the player has watched, as one event named after the largest step reached:
// "games_played_30_rewarded_20" for 22 ads. Below the first step nothing is sent.
#include <string>
#include <vector>

#include "foundation/Asset.h"
#include "foundation/Reference.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class IntArrayVariable;

class GamesPlayedEventsHandler : public Asset {
  public:
    Required<IntVariable> _levelVariable{"_levelVariable"};
    Required<IntArrayVariable> _rewardedAdsTimestamps{"_rewardedAdsTimestamps"};
    int _gamesPlayed = 30;
    std::vector<int> _rewardedAds = {15, 20, 25, 30, 35};  // ascending

    // The event for `watched` rewarded ads; empty below every step.
    static std::string EventName(const std::vector<int>& steps, size_t watched);

    void OnEnable() override;
    void OnDisable() override;
    void OnLevelChanged();

  private:
    Subscription levelSub_;
};

}  // namespace kestro
