/*
 * Composes the reward list of a finished match and pays its currency lines once per match. At
 * completion the token count is reset and the collectibles event asked for a new one, which comes
 * back through a subscription. Special or default lines come first, then the team-event line, then
 * the tokens. The credit and the grant record go through one call, and the results views later
 * reload the list from that record. A game start allows the next credit.
 */
#include "match/results/MatchCompletedRewardsHandler.h"

#include <algorithm>
#include <climits>

#include "economy/CurrencyGrant.h"
#include "economy/Item.h"
#include "economy/ItemEntryArrayVariable.h"
#include "economy/Items.h"
#include "economy/SpecialRewardsData_Configurable.h"
#include "events/CollectiblesCommands.h"
#include "events/SocialSystem.h"
#include "foundation/FailSoft.h"
#include "foundation/GameContext.h"
#include "match/EndGameHandler.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"
#include "match/results/MatchRewardsGrant.h"
#include "shell/GamesPlayedHandler.h"
#include "tutorial/TutorialsController.h"

namespace kestro {

void MatchCompletedRewardsHandler::OnEnable() {
    // Clearing first keeps a repeated enable from leaving two subscriptions to the same event.
    subscriptions_.Clear();
    subscriptions_ +=
        _collectiblesRewardEvent->Subscribe([this](const int& count) { OnCollectiblesReward(count); });
    subscriptions_ += _onMatchCompletedCommit->Subscribe([this] { CreditMatchRewards(); });
    subscriptions_ += _onGameStart->Subscribe([this] { credited_ = false; });
}

void MatchCompletedRewardsHandler::OnDisable() {
    subscriptions_.Clear();
}

void MatchCompletedRewardsHandler::OnCollectiblesReward(int count) {
    _collectiblesRewardCount = count;
}

// ---------------------------------------------------------------------------------------------------
// Composition

bool MatchCompletedRewardsHandler::CheckReward(const RewardData& reward) const {
    // The count already holds the match being rewarded: the statistics count it before the credit.
    return reward.IsDue(_gamesPlayedHandler->GetWonGames(_gameplayHandler->gameMode()));
}

std::vector<Kestro::ItemEntry> MatchCompletedRewardsHandler::GetDefaultRewards(EndGameState result) const {
    // A tutorial match takes its own list whatever its mode and result.
    if (_tutorialsController->_isTutorialMatch->Value()) return _rewardsTutorial->Value().ItemsEntries;
    // Mode and result together form the key, so a mode can pay a loss differently from a win. A
    // pair without an entry, or with a null one, gives no default lines.
    auto it = _rewards.find({_gameplayHandler->gameMode(), result});
    if (it == _rewards.end() || !it->second) return {};
    return it->second->Value().ItemsEntries;
}

std::vector<Kestro::ItemEntry> MatchCompletedRewardsHandler::TeamEventLine(const GameModeBase* mode,
                                                                           EndGameState result) const {
    if (result != EndGameState::Win || !_socialSystem) return {};
    const SocialSystem& social = *_socialSystem;
    if (!social.IsFeatureEnabled() || !social.IsFeatureUnlocked() || !social.HasCompletedTutorial() ||
        !social.IsSocialGameMode(mode))
        return {};
    const TeamEventsHandler* events = social.TeamEvents();
    if (!events || !events->CanContributeToActiveEvent()) return {};
    Kestro::ItemEntry line;
    line.item = social.TeamEventContributionEntry.item;
    const TeamEvent* active = events->ActiveEvent();
    // A running event sets the amount. With 5 in the configured entry and 20 points per
    // contribution, the line shows 20.
    line.amount = active ? active->PointsPerContribution : social.TeamEventContributionEntry.amount;
    return {line};
}

std::vector<Kestro::ItemEntry> MatchCompletedRewardsHandler::GetMainRewards() {
    const EndGameState result = _endGameHandler->GetEndGameState();
    const GameModeBase* mode = _gameplayHandler->gameMode();
    std::vector<Kestro::ItemEntry> lines;
    bool defaultWanted = true;
    // Only a win in a known mode looks up a schedule; other results keep the null and go straight
    // to the default list.
    const SpecialRewardsGamemodeData* special =
        result == EndGameState::Win && mode ? _specialRewardsData->Find(mode->gamemodeName) : nullptr;
    if (special) {
        const bool scratchDue = CheckReward(special->scratchReward);
        const bool wheelDue = CheckReward(special->wheelReward);
        bool wheel = wheelDue;
        // The draw is made only when both schedules are due; a single due one is taken as it is.
        if (scratchDue && wheelDue) wheel = Context().random.Range(1, 3) == 1;
        if (scratchDue || wheelDue) {
            lines.push_back(wheel ? _specialWinRewardWheel : _specialWinRewardScratch);
            // The chosen schedule decides whether the default list follows its line. If neither is
            // due, defaultWanted stays true.
            defaultWanted = (wheel ? special->wheelReward : special->scratchReward).addToRewards;
        }
    }
    if (defaultWanted)
        for (const Kestro::ItemEntry& line : GetDefaultRewards(result)) lines.push_back(line);
    for (const Kestro::ItemEntry& line : TeamEventLine(mode, result)) lines.push_back(line);
    return lines;
}

std::vector<Kestro::ItemEntry> MatchCompletedRewardsHandler::GetCollectiblesReward() const {
    // Both the reset value -1 (no answer came) and 0 tokens mean no line.
    if (_collectiblesRewardCount <= 0) return {};
    if (KESTRO_FAIL_SOFT(!_collectiblesItem, *this)) return {};
    return {{_items->GetItemResourceKey(_collectiblesItem->variable), _collectiblesRewardCount, 0}};
}

std::vector<Kestro::ItemEntry> MatchCompletedRewardsHandler::ComposeRewards() {
    // Without this reset, a match with no running event would show the tokens of the one before.
    _collectiblesRewardCount = -1;
    // A running collectibles event answers within the call, through _collectiblesRewardEvent.
    Context().facade.Execute(CollectiblesCommands::AskForTokens);
    std::vector<Kestro::ItemEntry> lines = GetMainRewards();
    for (const Kestro::ItemEntry& line : GetCollectiblesReward()) lines.push_back(line);
    return lines;
}

// ---------------------------------------------------------------------------------------------------
// The credit at completion

bool MatchCompletedRewardsHandler::IsCollectiblesItem(const Kestro::ItemEntry& line) const {
    return _collectiblesItem && line.item == _items->GetItemResourceKey(_collectiblesItem->variable);
}

void MatchCompletedRewardsHandler::CreditMatchRewards() {
    if (credited_) {
        Context().logging.Kestro().Error(
            "Match rewards: a second completion of the same match; nothing is paid");
        return;
    }
    // Set before composing, so a completion raised while this one is still being paid is refused
    // too.
    credited_ = true;
    std::vector<Kestro::ItemEntry> lines = ComposeRewards();
    std::vector<CurrencyGrant::Line> credit;
    for (const Kestro::ItemEntry& line : lines) {
        // Such a line is left out of the credit only; it stays in the list that is recorded and
        // shown.
        if (IsTeamEventContributionItem(line) || IsCollectiblesItem(line)) continue;  // their features pay
        ItemResource* item = line.Item(*_items);
        if (!item) {
            Context().logging.Kestro().Error("Match rewards: the line \"" + line.item +
                                             "\" names no currency; skipped");
            continue;
        }
        credit.push_back({item->variable, line.amount});
    }
    // The count comes from the store: a damaged one must not overflow.
    const int paid = std::clamp(_grantRecord->Value().matches, 0, INT_MAX - 1);
    // The record takes a copy, because the list itself is moved into Rewards at the end.
    MatchRewardsGrant record{paid + 1, lines};
    // The callback refers to the local record and moves out of it, so it is good for one run,
    // inside this call.
    _currencyGrant->Credit(credit, "match_completed", [&] { _grantRecord->SetValue(std::move(record)); });
    Rewards = std::move(lines);
}

void MatchCompletedRewardsHandler::GrantRewards() {
    // Reading the record instead of composing again avoids a second random draw, which could show
    // another list than the paid one.
    Rewards = _grantRecord->Value().lines;
}

// ---------------------------------------------------------------------------------------------------
// Lines

std::shared_ptr<const engine::ImageData> MatchCompletedRewardsHandler::GetItemForCurrency(
    const Resource* currency) const {
    auto it = _resourceIcons.find(currency);
    return it == _resourceIcons.end() ? nullptr : it->second;
}

std::shared_ptr<const engine::ImageData> MatchCompletedRewardsHandler::GetItemSprite(
    const Kestro::ItemEntry& line) const {
    if (IsTeamEventContributionItem(line)) {
        const TeamEventsHandler* events = _socialSystem->TeamEvents();
        const TeamEvent* active = events ? events->ActiveEvent() : nullptr;
        // Without an active event the line falls through to the ordinary currency icon.
        if (active) return events->GetAssetTeamEventIcon(active->Theme);
    }
    kestro::Item* item = _items->GetItem(line.item);
    // An unknown item and one that is no ItemResource both end as null here, and the lookup then
    // runs with a null currency.
    auto* resource = dynamic_cast<ItemResource*>(item);
    return GetItemForCurrency(resource ? resource->variable.get() : nullptr);
}

// GetItemSprite dereferences _socialSystem on the strength of a true result, so an override must
// not return true without one.
bool MatchCompletedRewardsHandler::IsTeamEventContributionItem(const Kestro::ItemEntry& line) const {
    return _socialSystem && line.item == _socialSystem->TeamEventContributionEntry.item;
}

bool MatchCompletedRewardsHandler::CanDoubleTeamEventContribution() const {
    return _socialSystem && _socialSystem->IsTeamEventsDoubleRewardsEnabled();
}

void MatchCompletedRewardsHandler::ContributeDouble() {
    if (KESTRO_FAIL_SOFT(!_socialSystem, *this)) return;
    const TeamEventsHandler* events = _socialSystem->TeamEvents();
    const TeamEvent* active = events ? events->ActiveEvent() : nullptr;
    // The event is looked up at the time of the call; if none is active, nothing is contributed.
    if (active) _socialSystem->TeamEventContribute(active->EventConfigId);
}

}  // namespace kestro
