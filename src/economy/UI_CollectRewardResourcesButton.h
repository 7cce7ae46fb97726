#pragma once
// The reward popup's Collect: pays out every slot, each currency through its collection animation.
//
// Each slot is credited once, as an increment, the moment its pay-out starts, and committed to the store
// at once with the popup's record; only the displayed balance counts up with the flight. A second tap,
// or Double, while a pay-out runs pays nothing. When every slot has landed (or after 5 s at most) the
// all-collected hook runs; the scene's hook closes the popup.
//
//   collect._resourceRewards = {&slot};
//   collect._onAllRewardsCollected = [&popup] { popup.Close(); };
#include <functional>
#include <vector>

#include "engine/Task.h"
#include "foundation/ButtonElement.h"
#include "foundation/Reference.h"

namespace kestro {

class CurrencyGrant;
class Items;
class ResourcesCollectionHandler;
class UI_RewardsCollectBehaviour;

namespace Kestro {

class UI_ItemContainer;

class UI_CollectRewardResourcesButton : public ButtonElement {
  public:
    static constexpr float kMaxWait = 5.0f;

    std::vector<UI_ItemContainer*> _resourceRewards;
    std::function<void()> _onWaitForRewards;
    std::function<void()> _onAllRewardsCollected;
    // One flag per slot: 1 once its collection has landed.
    std::vector<int> collected;
    float _elapsedTime = 0;
    Required<UI_RewardsCollectBehaviour> _rewardsCollectBehaviour{"_rewardsCollectBehaviour"};
    Required<kestro::Items> _items{"_items"};
    Required<CurrencyGrant> _currencyGrant{"_currencyGrant"};
    Required<ResourcesCollectionHandler> _resourcesCollectionHandler{"_resourcesCollectionHandler"};

    // The Collect button: reports the tap, then pays out; ignored once the request is being paid.
    void OnButtonClick() override;
    // Pays out every slot; false (and nothing paid) when this request's pay-out has already begun.
    bool Collect();
    // Whether the popup's current request has begun its pay-out.
    bool PayingOut() const;

    void OnDisable() override;

  private:
    engine::Task<void> WaitForRewards();
    // The failure path: every slot not credited yet is credited now, then the popup may close.
    void PayRemaining(const std::vector<int>& credited);

    // The request (the popup's count of requests) whose pay-out has begun; 0: none.
    uint64_t paidRequest_ = 0;
    engine::TaskScope scope_;
};

}  // namespace Kestro
}  // namespace kestro
