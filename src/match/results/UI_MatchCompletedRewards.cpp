/*
 * Fills a fixed row of slots from the match's reward lines and doubles them after a rewarded ad.
 * The pop-in's initialize hook calls SetRewards, which copies one line into each slot. From then
 * on the slots are the shared state: Double credits from them and writes the new amounts back, and
 * the coin queries read them, so after a doubling CoinsAmount gives the doubled figure.
 */
#include "match/results/UI_MatchCompletedRewards.h"

#include "economy/Item.h"
#include "economy/Items.h"
#include "economy/KestroResource.h"
#include "match/results/MatchCompletedRewardsHandler.h"
#include "match/results/UI_MatchCompletedRewardsLayout.h"
#include "match/results/UI_ProgressBarAnimation.h"
#include "monetisation/RewardedAdsHandler.h"

namespace kestro {

void UI_MatchCompletedRewards::OnEnable() {
    if (auto* button = _doubleButton->GetComponent<engine::Button>())
        click_ = button->onClick.Add([this] { Double(); });
    _rewardsAnimation->OnAnimationInitialize = [this] { SetRewards(); };
}

// Both the click and the hook capture this object, so they are dropped while it is disabled.
void UI_MatchCompletedRewards::OnDisable() {
    click_.Reset();
    _rewardsAnimation->OnAnimationInitialize = nullptr;
}

void UI_MatchCompletedRewards::ActivateAnimation() {
    _rewardsAnimation->ResetAnimation();
}

bool UI_MatchCompletedRewards::IsCurrencyLine(const Kestro::ItemEntry& line) const {
    if (_matchCompletedRewardsHandler->IsTeamEventContributionItem(line)) return false;
    ItemResource* item = line.Item(*_items);
    return item && item != _collectiblesItem.get() && line.KestroResource(*_items);
}

void UI_MatchCompletedRewards::SetRewards() {
    // Must come before Rewards is read, since the slots are filled from that list.
    _matchCompletedRewardsHandler->GrantRewards();
    const std::vector<Kestro::ItemEntry>& lines = _matchCompletedRewardsHandler->Rewards;
    if (lines.empty()) {
        _doubleButton->SetActive(false);
        for (Slot& slot : itemContainers) {
            if (slot.node) slot.node->SetActive(false);
            slot.line.reset();
        }
        return;
    }
    if (_showWinDouble->Value()) _doubleButton->SetActive(true);
    for (size_t i = 0; i < itemContainers.size(); ++i) {
        Slot& slot = itemContainers[i];
        const bool filled = i < lines.size();
        if (slot.node) slot.node->SetActive(filled);
        // A slot without a line is cleared as well as hidden, so a line from an earlier match is
        // neither doubled nor found by FirstCoinSlot. With two lines and four slots, the last two
        // become empty.
        slot.line = filled ? std::optional(lines[i]) : std::nullopt;
        if (filled && slot.amount) slot.amount->SetText("+" + std::to_string(lines[i].amount));
    }
    // Collect("match_completed") pays nothing more: the match's completion credited every line.
}

void UI_MatchCompletedRewards::Double() {
    // Hidden before the ad is requested, so a second tap cannot ask for another; OnDoubleFailed
    // brings it back.
    _doubleButton->SetActive(false);
    _rewardedAdsHandler->ShowRewardAd(
        UI_MatchCompletedRewardsLayout::kDoublePlacement,
        [this] {
            for (Slot& slot : itemContainers) {
                if (!slot.line || !IsCurrencyLine(*slot.line)) continue;
                // Credited before the slot changes, since the credit is the line's single amount:
                // a line of 50 pays 50 more, then the slot holds 100 and shows "+100".
                CreditDouble(*_items, *_currencyGrant, *_doublesGranted, *slot.line);
                slot.line = Kestro::ItemEntry{slot.line->item, slot.line->amount * 2, 0};
                if (slot.amount) slot.amount->SetText("+" + std::to_string(slot.line->amount));
            }
            scope_.Run(_progressBarAnimationController->PlayAnimation(false));
        },
        [this] { OnDoubleFailed(); }, [this] { OnDoubleFailed(); });
}

void UI_MatchCompletedRewards::OnDoubleFailed() {
    _doubleButton->SetActive(true);
}

const UI_MatchCompletedRewards::Slot* UI_MatchCompletedRewards::FirstCoinSlot(const Resource& coins) const {
    for (const Slot& slot : itemContainers)
        if (slot.line)
            if (ItemResource* item = slot.line->Item(*_items); item && item->variable.get() == &coins)
                return &slot;
    return nullptr;
}

engine::Vec3 UI_MatchCompletedRewards::CoinsStartPosition(const Resource& coins) const {
    const Slot* slot = FirstCoinSlot(coins);
    if (!slot || !slot->node) return {};
    const engine::Vec2 p = slot->node->rect.WorldCenter();
    return {p.x, p.y, 0};
}

// Gives -1 when no slot holds these coins, which keeps that case apart from a line whose amount is
// 0.
int UI_MatchCompletedRewards::CoinsAmount(const Resource& coins) const {
    const Slot* slot = FirstCoinSlot(coins);
    return slot ? slot->line->amount : -1;
}

}  // namespace kestro
