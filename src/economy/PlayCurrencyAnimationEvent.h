#pragma once
// The request to fly a reward into its currency's counter (one event per currency):
//
//   onPlayDiceAnimation.Invoke({from, [&] { Done(); }, [&](float p) { CountTo(p); }});
//
// The completion runs exactly once, when the flight ends or is skipped; the progress listener hears
// rising fractions as the particles land.
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Math.h"
#include "foundation/Events.h"

namespace kestro {

struct PlayCurrencyAnimationData {
    engine::Vec2 startPosition{0, 0};  // world position the particles leave from
    std::function<void()> onComplete;
    std::function<void(float)> onProgressChanged;
    std::optional<engine::Vec2> endPosition;  // none: the counter's anchor
    std::optional<float> delay;               // seconds before the flight; none: 0.25
};

class PlayCurrencyAnimationEvent : public GenericEvent<PlayCurrencyAnimationData> {};

// An input-block process during which a flight may offer the skip control, and where it puts it.
struct SkippableProcessData {
    std::string ProcessName;
    engine::Vec2 SkipButtonOffset{0, 0};
};

}  // namespace kestro
