#pragma once
// A label that shows the localized time left on a persisted timer (days, hours, minutes and seconds),
// redrawn on each of the timer's ticks while the label is enabled and again when the language changes.
// A timer that has run out reads as zero. Subclasses decide what counts as the time left (a feature
// that is not running shows zero):
//
//   auto& label = node.AddComponent<UI_LocalizedTimerWithOffsetText>();
//   label._timer = &registry.Get<TimerWithOffsetVariable>("PiggyBankTimer");
//   label._localizationSystem = &localization;
#include <string>

#include "foundation/Subscription.h"
#include "foundation/TimeController.h"
#include "foundation/UI_LocalizedTextBase.h"

namespace kestro {

class TimerWithOffsetVariable;

class UI_LocalizedTimerWithOffsetText : public UI_LocalizedTextBase {
  public:
    Required<TimerWithOffsetVariable> _timer{"_timer"};
    int _timeSize = 4;

    virtual TimeSpan GetRemainingTime();
    void SetLocalization() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Subscription tickSub_;
};

}  // namespace kestro
