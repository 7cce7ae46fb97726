/*
 * Credits every slot that holds a currency in one pass, then waits for the flights that show it.
 * Collect marks the popup's request as paid, credits each slot and starts its animation; the
 * landing callbacks set flags in collected, and WaitForRewards polls those flags before it runs
 * the closing hook. If the pass throws, PayRemaining credits the rest without animation. Money
 * therefore never depends on an animation finishing.
 */
#include "economy/UI_CollectRewardResourcesButton.h"

#include <exception>

#include "economy/CurrencyGrant.h"
#include "economy/Item.h"
#include "economy/KestroResource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "economy/UI_AnimatedRewardGranter.h"
#include "economy/UI_ItemContainer.h"
#include "economy/UI_RewardCollectionBase.h"
#include "economy/UI_RewardsCollectBehaviour.h"
#include "foundation/GameContext.h"

namespace kestro::Kestro {

void UI_CollectRewardResourcesButton::OnButtonClick() {
    if (PayingOut()) return;
    _rewardsCollectBehaviour->OnCollect();
    Collect();
}

bool UI_CollectRewardResourcesButton::PayingOut() const {
    // Compares request numbers instead of keeping a flag that needs a reset: after request 3 is
    // paid, further calls are refused until the popup counts request 4.
    return paidRequest_ != 0 && paidRequest_ == _rewardsCollectBehaviour->Requests();
}

void UI_CollectRewardResourcesButton::OnDisable() {
    // Stops the wait, so the all-collected hook does not run for a disabled button; the slots are
    // already credited by then.
    scope_.CancelAll();
    ButtonElement::OnDisable();
}

bool UI_CollectRewardResourcesButton::Collect() {
    if (PayingOut()) return false;
    // Recorded before the first credit, so a call to Collect from inside the pass returns false.
    paidRequest_ = _rewardsCollectBehaviour->Requests();
    collected.assign(_resourceRewards.size(), 0);
    // Credited slots, apart from the landing flags: the failure path must not pay a credited slot again.
    std::vector<int> credited(_resourceRewards.size(), 0);
    const std::string& type = _rewardsCollectBehaviour->type;
    IntVariable& record = _rewardsCollectBehaviour->Record();
    ResourcesCollectionHandler* display = _resourcesCollectionHandler;
    auto alive = Life().Watch();
    try {
        for (size_t i = 0; i < _resourceRewards.size(); ++i) {
            UI_ItemContainer* slot = _resourceRewards[i];
            if (!slot || !slot->ItemEntry()) continue;
            const Kestro::ItemEntry line = *slot->ItemEntry();
            kestro::KestroResource* currency = line.KestroResource(*_items);
            if (!currency) continue;
            ItemResource* item = line.Item(*_items);
            UI_RewardCollectionBase* collection = item ? item->rewardCollectionBase.get() : nullptr;
            const int start = currency->Value();
            if (collection) {
                // The shown balance is pinned to the old value before the credit, otherwise the
                // bar would jump to the new total before the flight begins.
                display->SetAnimationInProgress(*currency, true);
                display->SetDisplayValue(*currency, start);
            }
            // The credit and its record in one commit; "resource_source" goes with it, with the type.
            _currencyGrant->Credit(*currency, line.amount, type, record);
            // Set directly after the credit and before the animation starts: if OnCollected
            // throws, the slot counts as paid, while a throw from Credit leaves it for
            // PayRemaining.
            credited[i] = 1;
            if (!collection) {
                collected[i] = 1;
                continue;
            }
            const int after = currency->Value();
            // Taken from the balance itself, so the count-up ends exactly on it. With 100 before
            // and 150 after, progress 0.5 shows 125.
            const int amount = after - start;
            collection->OnCollected(
                slot->GetNode().rect.WorldCenter(),
                [this, alive, i, display, currency] {
                    // Uses the captured display and currency, not this, so the bar is released
                    // even when the button is gone. The index is checked because a later Collect
                    // may have resized the flags.
                    display->SetAnimationInProgress(*currency, false);
                    if (!alive.expired() && i < collected.size()) collected[i] = 1;
                },
                [display, currency, after, amount](float p) {
                    if (display->IsAnimationInProgress(*currency))
                        display->SetDisplayValue(*currency,
                                                 UI_AnimatedRewardGranter::CountedValue(after, amount, p));
                });
        }
    } catch (const std::exception& e) {
        _items->Context().logging.Kestro().Error(std::string("reward popup pay-out interrupted: ") +
                                                 e.what() + "; the slots not credited yet are paid at once");
        PayRemaining(credited);
        return true;
    }
    if (_onWaitForRewards) _onWaitForRewards();
    _elapsedTime = 0;
    scope_.Run(WaitForRewards());
    return true;
}

// Runs the closing hook itself, at once, because Collect returns after it without starting
// WaitForRewards.
void UI_CollectRewardResourcesButton::PayRemaining(const std::vector<int>& credited) {
    const std::string& type = _rewardsCollectBehaviour->type;
    IntVariable& record = _rewardsCollectBehaviour->Record();
    for (size_t i = 0; i < _resourceRewards.size(); ++i) {
        UI_ItemContainer* slot = _resourceRewards[i];
        if (credited[i] || !slot || !slot->ItemEntry()) continue;
        if (kestro::KestroResource* currency = slot->ItemEntry()->KestroResource(*_items))
            _currencyGrant->Credit(*currency, slot->ItemEntry()->amount, type, record);
        collected[i] = 1;
    }
    if (_onAllRewardsCollected) _onAllRewardsCollected();
}

engine::Task<void> UI_CollectRewardResourcesButton::WaitForRewards() {
    GameContext& ctx = _items->Context();
    auto pending = [this] {
        for (int flag : collected)
            if (flag != 1) return true;
        return false;
    };
    // A slot whose flag never becomes 1 holds the popup until kMaxWait; with no slots the loop is
    // skipped and the hook runs without waiting a frame.
    while (pending() && _elapsedTime < kMaxWait) {
        co_await ctx.tasks.NextFrame();
        _elapsedTime += float(ctx.loop.DeltaTime());
    }
    if (_onAllRewardsCollected) _onAllRewardsCollected();
}

}  // namespace kestro::Kestro
