#pragma once
// The collection of a currency reward through its fly-in: the bar rises above the popups, the particles
// fly, and once they have landed the bar goes back, then the reward is reported collected with a
// progress of 1. Without a fly-in on screen (no listener) it reports at once, as the base does.
#include "economy/UI_RewardCollectionBase.h"
#include "foundation/PlayCurrencyAnimationEvent.h"

namespace kestro {

class VisibleCurrencyHandler;

class UI_RewardCurrencyCollection : public UI_RewardCollectionBase {
  public:
    Required<PlayCurrencyAnimationEvent> _onPlayAnimation{"_onPlayAnimation"};
    Required<VisibleCurrencyHandler> _visibleCurrencyHandler{"_visibleCurrencyHandler"};

    // Only while a fly-in is on screen to answer the request.
    bool Flies() const override { return _onPlayAnimation && _onPlayAnimation->HasListeners(); }
    void OnCollected(engine::Vec2 startPosition, std::function<void()> onRewardCollected,
                     std::function<void(float)> onProgressChanged) override;
};

class UI_RewardCoinsCollection : public UI_RewardCurrencyCollection {};
class UI_RewardDiceCollection : public UI_RewardCurrencyCollection {};

}  // namespace kestro
