#pragma once
// The number a currency text shows: the real balance, except while an animation counts that currency
// up, when the animation drives it step by step and the award itself stays unseen until it ends.
//
//   handler.SetAnimationInProgress(dice, true);
//   dice.Award(5, "chest");                 // the texts keep showing the old balance
//   handler.SetDisplayValue(dice, before + 2);
//   handler.SetAnimationInProgress(dice, false);   // the texts show the real balance again
//
// A currency not listed in `_resources` is logged once and shown at its real balance.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "foundation/Asset.h"
#include "foundation/Subscription.h"

namespace kestro {

class Resource;

class ResourcesCollectionHandler : public Asset {
  public:
    std::vector<Resource*> _resources;

    int GetDisplayValue(Resource& resource) const;
    void SetDisplayValue(Resource& resource, int value);
    // Clearing shows the real balance at once.
    void SetAnimationInProgress(Resource& resource, bool isInProgress);
    bool IsAnimationInProgress(Resource& resource) const;
    [[nodiscard]] Subscription SubscribeDisplayValueChanged(Resource& resource,
                                                            std::function<void(int)> listener);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Entry {
        int displayed = 0;
        bool animating = false;
        ListenerList<int> listeners;
        Subscription balance;
    };
    Entry* Find(Resource& resource, const char* operation) const;

    std::map<const Resource*, std::unique_ptr<Entry>> entries_;
    mutable std::vector<const Resource*> reportedUnlisted_;
};

}  // namespace kestro
