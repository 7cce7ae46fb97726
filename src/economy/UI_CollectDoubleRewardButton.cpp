/*
 * Shows a rewarded ad and, on its reward, doubles the amounts held in the slots before handing
 * over to the Collect button, which reads them from there. adRunning_ covers the time of the ad
 * and PayingOut the time after it.
 */
#include "economy/UI_CollectDoubleRewardButton.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "economy/UI_CollectRewardResourcesButton.h"
#include "economy/UI_ItemContainer.h"
#include "economy/UI_RewardsCollectBehaviour.h"
#include "monetisation/AdsSystem.h"
#include "monetisation/RewardedAdsHandler.h"

namespace kestro::Kestro {

void UI_CollectDoubleRewardButton::OnButtonClick() {
    // Tested before OnDouble, so an ignored tap is not reported.
    if (adRunning_ || _collectRewardResourcesButton->PayingOut()) return;
    _rewardsCollectBehaviour->OnDouble();
    ClickDouble();
}

void UI_CollectDoubleRewardButton::ClickDouble() {
    // Repeated here because ClickDouble is public and can be called without the tap handler.
    if (adRunning_ || _collectRewardResourcesButton->PayingOut()) return;
    if (!_adsSystem->rewardedAds.initialized) {
        _collectRewardResourcesButton->Collect();
        return;
    }
    adRunning_ = true;
    if (_onAdStarted) _onAdStarted();
    // The answer belongs to the request that asked: a new request meanwhile is not doubled by it.
    const uint64_t request = _rewardsCollectBehaviour->Requests();
    auto alive = Life().Watch();
    auto again = [this, alive] {
        if (alive.expired()) return;
        adRunning_ = false;
        _collectButtons->SetActive(true);
    };
    _rewardedAdsHandler->ShowRewardAd(
        "double_" + _rewardsCollectBehaviour->type,
        [this, alive, request] {
            if (alive.expired()) return;
            // Cleared before the request is compared, so an answer for an old request still frees
            // the button.
            adRunning_ = false;
            if (request != _rewardsCollectBehaviour->Requests()) return;
            for (UI_ItemContainer* slot : _itemContainers) {
                if (!slot || !slot->ItemEntry()) continue;
                int& amount = slot->ItemEntry()->amount;
                // The product is formed in 64 bits and capped: 1,500,000,000 doubles to
                // 3,000,000,000 and is stored as 2,147,483,647.
                amount = int(std::min<int64_t>(int64_t(amount) * 2, INT_MAX));
                slot->UpdateView();
            }
            if (_onReward) _onReward();
            _collectRewardResourcesButton->Collect();
        },
        again, again);
}

}  // namespace kestro::Kestro
