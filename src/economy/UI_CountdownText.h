#pragma once
// The base of every "time left" label: while its screen is open and the subclass says its timer runs,
// it rewrites the label once a second with the localized time left until the subclass's end date, and
// calls OnTimerExpired once that date has passed. The time left is read from the device's UTC clock,
// not the game clock; the waits between ticks are game time.
//
//   class UI_OfferCountdownText : public UI_CountdownText {
//       bool IsTimerActive() override { return offer.Running(); }
//       DateTime GetDateEnd() override { return offer.End(); }
//       void OnTimerExpired() override { offer.Close(); }
//   };
//
// The end date is read once per start; an offer whose timer may start while the label is already open
// calls TryToStartTimer again.
#include <chrono>
#include <memory>
#include <string>

#include "engine/Task.h"
#include "foundation/Reference.h"
#include "foundation/Serializers.h"
#include "foundation/UIBehaviour_Component.h"

namespace kestro {

class LocalizationSystem;

namespace engine {
class Text;
}

class UI_CountdownText : public UIBehaviour_Component {
  public:
    Required<LocalizationSystem> _localizationSystem{"_localizationSystem"};
    Required<engine::Text> _countdownText{"_countdownText"};
    // How many time units the label shows at most.
    int _timeSize = 3;
    std::unique_ptr<engine::CancellationTokenSource> _cancellationTokenSource;
    bool _timerRunning = false;
    DateTime _dateEnd;

    void Activated() override;
    void Deactivated() override;
    void OnDestroy() override;

    // Starts the ticks unless they already run or the timer is not active.
    void TryToStartTimer();

    virtual bool IsTimerActive() = 0;
    virtual DateTime GetDateEnd() = 0;
    virtual void OnTimerExpired() {}
    virtual std::string GetLocalizedTime(std::chrono::milliseconds remaining);

    // A span as localized days, hours, minutes and seconds, at most `size` units; a span below a second
    // (or negative) reads as zero seconds.
    static std::string LocalizedSpan(LocalizationSystem& localization, int size, std::chrono::seconds span);

  private:
    engine::Task<void> Tick(engine::CancellationToken token);
    engine::TaskScope scope_;
    bool expiring_ = false;
};

}  // namespace kestro
