#pragma once
// The request that shows the shared skip control: long animations (the results sequence, the currency
// fly-and-count) raise it while they run and hide the control again when they end.
//
//   showSkip.Invoke(SkipFlowEventData(true, {0, 0}, true));   // at the button's home position
//   showSkip.Invoke(SkipFlowEventData(true, {0, -240}, false)); // moved from its home position
#include "engine/scene/Math.h"
#include "foundation/Events.h"

namespace kestro {

class SkipFlowEventData {
  public:
    // Whether the button itself shows; the control's container shows in any case.
    bool ShowSkipButton = true;
    // Offset from the button's home position (ignored when it is put back home).
    engine::Vec2 SkipButtonOffset{0, 0};
    bool ResetSkipButtonToOriginalPosition = false;

    SkipFlowEventData() = default;
    SkipFlowEventData(bool showSkipButton, engine::Vec2 skipButtonOffset,
                      bool resetSkipButtonToOriginalPosition)
        : ShowSkipButton(showSkipButton),
          SkipButtonOffset(skipButtonOffset),
          ResetSkipButtonToOriginalPosition(resetSkipButtonToOriginalPosition) {}
};

class SkipFlowEvent : public GenericEvent<SkipFlowEventData> {};

}  // namespace kestro
