#pragma once
// The rewards of a finished match, per mode and result, with the special schedules on top. The list is
// composed and its currency lines credited at the match's completion, in the one store commit that
// also deletes the match's save and counts it (CreditMatchRewards, after every listener of the
// match-completed event); the results screen's reward views read the credited list and its icons, and
// only count it up.
//
//   rewards.GrantRewards();
//   for (const Kestro::ItemEntry& line : rewards.Rewards) ShowLine(line, rewards.GetItemSprite(line));
//
// Team-event and collectible-token lines are shown but not credited here: their own features grant
// them. A line whose item names no currency is skipped and logged.
#include <compare>
#include <map>
#include <memory>
#include <vector>

#include "economy/KestroItemEntry.h"
#include "engine/ImageData.h"
#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "match/EndGameState.h"

namespace kestro {

class CurrencyGrant;
class EndGameHandler;
class GameModeBase;
class GameplayHandler;
class GamesPlayedHandler;
class ItemResource;
class Items;
class MatchRewardsGrantVariable;
class Resource;
class SocialSystem;
class TutorialsController;
struct RewardData;
class SpecialRewardsData_Configurable;
namespace Kestro {
class ItemEntryArrayVariable;
}

// The key of a default reward list: a mode and a result.
struct EndGameStateBasedOnGamemode {
    const GameModeBase* gamemode = nullptr;
    EndGameState state = EndGameState::Lose;
    auto operator<=>(const EndGameStateBasedOnGamemode&) const = default;
};

class MatchCompletedRewardsHandler : public Asset {
  public:
    Required<GamesPlayedHandler> _gamesPlayedHandler{"_gamesPlayedHandler"};
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<EndGameHandler> _endGameHandler{"_endGameHandler"};
    Required<SpecialRewardsData_Configurable> _specialRewardsData{"_specialRewardsData"};
    Required<TutorialsController> _tutorialsController{"_tutorialsController"};
    Required<Kestro::ItemEntryArrayVariable> _rewardsTutorial{"_rewardsTutorial"};
    // Raised by the collectibles event, within its AskForTokens command, with the tokens it handed out.
    Required<IntEvent> _collectiblesRewardEvent{"_collectiblesRewardEvent"};
    // None until the collectibles event has its token item: no token line.
    Optional<ItemResource> _collectiblesItem{"_collectiblesItem"};
    std::map<EndGameStateBasedOnGamemode, Kestro::ItemEntryArrayVariable*> _rewards;
    std::map<const Resource*, std::shared_ptr<const engine::ImageData>> _resourceIcons;
    Kestro::ItemEntry _specialWinRewardWheel;
    Kestro::ItemEntry _specialWinRewardScratch;
    // Which modes count for team events is each mode's own fact (GameModeBase::IsSocialMode).
    Optional<SocialSystem> _socialSystem{"_socialSystem"};
    int _collectiblesRewardCount = -1;
    // The last composed list.
    std::vector<Kestro::ItemEntry> Rewards;

    // The credit at completion: the item registry the lines resolve through, the one-commit grant,
    // its persisted record, and the event raised once every listener of the match-completed event has
    // run (and the start of each match, which allows the next credit).
    Required<Items> _items{"_items"};
    Required<CurrencyGrant> _currencyGrant{"_currencyGrant"};
    Required<MatchRewardsGrantVariable> _grantRecord{"_grantRecord"};
    Required<SimpleEvent> _onMatchCompletedCommit{"_onMatchCompletedCommit"};
    Required<SimpleEvent> _onGameStart{"_onGameStart"};

    void OnEnable() override;
    void OnDisable() override;

    // Puts the list credited at the last completion into Rewards (the list the views show).
    virtual void GrantRewards();
    // Composes the finished match's list (asking the collectibles event for its tokens), credits its
    // currency lines with the source "match_completed" and writes the grant record, in one commit.
    // Once per match: a second completion before the next start is refused and logged.
    void CreditMatchRewards();
    // The composition: main lines, then the token line.
    std::vector<Kestro::ItemEntry> ComposeRewards();

    std::vector<Kestro::ItemEntry> GetMainRewards();
    std::vector<Kestro::ItemEntry> GetCollectiblesReward() const;
    bool CheckReward(const RewardData& reward) const;
    std::vector<Kestro::ItemEntry> GetDefaultRewards(EndGameState result) const;
    // The icon of a line; none for a line without one.
    virtual std::shared_ptr<const engine::ImageData> GetItemSprite(const Kestro::ItemEntry& line) const;
    std::shared_ptr<const engine::ImageData> GetItemForCurrency(const Resource* currency) const;
    virtual bool IsTeamEventContributionItem(const Kestro::ItemEntry& line) const;
    virtual bool CanDoubleTeamEventContribution() const;
    virtual void ContributeDouble();
    void OnCollectiblesReward(int count);

  private:
    bool IsCollectiblesItem(const Kestro::ItemEntry& line) const;
    std::vector<Kestro::ItemEntry> TeamEventLine(const GameModeBase* mode, EndGameState result) const;

    SubscriptionBag subscriptions_;
    // Set by the credit of the running match, cleared at each start.
    bool credited_ = false;
};

}  // namespace kestro
