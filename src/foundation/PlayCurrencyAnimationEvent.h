#pragma once
// The request to play a currency fly-and-count animation, heard by the currency's fly-in on screen.
//
//   onPlayCoins.Invoke(start, [&] { done(); }, [&](float p) { count(p); }, std::nullopt, 0.25f);
#include <functional>
#include <optional>

#include "engine/scene/Math.h"
#include "foundation/Events.h"

namespace kestro {

struct PlayCurrencyAnimationData {
    engine::Vec3 startPosition;  // world position where the coins start
    std::function<void()> onComplete;
    std::function<void(float)> onProgressChanged;  // arrival progress 0..1
    std::optional<engine::Vec3> endPosition;       // none: the currency's own display
    std::optional<float> delay;                    // seconds before the flight
};

class PlayCurrencyAnimationEvent : public GenericEvent<PlayCurrencyAnimationData> {
  public:
    using GenericEvent<PlayCurrencyAnimationData>::Invoke;
    void Invoke(engine::Vec3 startPosition, std::function<void()> onComplete,
                std::function<void(float)> onProgressChanged, std::optional<engine::Vec3> endPosition,
                std::optional<float> delay) {
        Invoke(PlayCurrencyAnimationData{startPosition, std::move(onComplete), std::move(onProgressChanged),
                                         endPosition, delay});
    }
};

}  // namespace kestro
