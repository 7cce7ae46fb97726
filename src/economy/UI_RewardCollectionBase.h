#pragma once
// The collection animation of one kind of reward. The base only reports: collected, then progress 1.
// Fly-in animations derive from it and call the same two callbacks when they land.
#include <functional>

#include "engine/scene/Math.h"
#include "foundation/Asset.h"

namespace kestro {

class UI_RewardCollectionBase : public Asset {
  public:
    // Whether collecting shows a flight of its own now; a reward that does not fly is shown otherwise.
    virtual bool Flies() const { return false; }
    virtual void OnCollected(engine::Vec2 startPosition, std::function<void()> onRewardCollected,
                             std::function<void(float)> onProgressChanged) {
        (void)startPosition;
        if (onRewardCollected) onRewardCollected();
        if (onProgressChanged) onProgressChanged(1.0f);
    }
};

}  // namespace kestro
