#pragma once
// The subscription claim's home arrival trigger. Until the subscription pack exists it shows nothing
// and lets the arrival chain go on.
#include "foundation/Asset.h"
#include "foundation/AwaitablePromises.h"

namespace kestro {

class SubscriptionPackHandler : public Asset {
  public:
    Required<AwaitableBoolPromise> _homeTriggerPromise{"_homeTriggerPromise"};

    // Sets the promise unless another feature already did.
    void OnEnable() override;
    engine::Task<bool> TryShowHomePopup();
};

}  // namespace kestro
