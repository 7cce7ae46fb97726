#pragma once
// Persisted countdowns with a start, an end (Unix seconds) and their own time offset, ticked once a second.
//
//   auto& timer = registry.Create<TimerWithOffsetVariable>("PiggyBankTimer");
//   timer.key = "piggy_bank_timer";
//   timer._timeUpdater = &registry.Get<TimeUpdater>("TimeUpdater");
//   auto sub = timer.SubscribeOnExpired([&] { CloseBank(); });
//   timer.SetStartAndEndTime(now, now + 3 * 86400);   // persisted; expires on a later tick
//
// A running timer is not restarted by an app restart: its owner calls Start (or SetStartAndEndTime) again,
// after Initialize has rebuilt the offset from the loaded record.
#include <cstdint>
#include <functional>

#include "foundation/Subscription.h"
#include "foundation/TimeController.h"
#include "foundation/TimeUpdater.h"
#include "foundation/Variables.h"

namespace kestro {

struct TimerDataWithOffset {
    int64_t startTimestamp = 0;
    int64_t endTimestamp = 0;
    TimerOffset timeOffset;
    bool operator==(const TimerDataWithOffset&) const = default;
};

void to_json(engine::OrderedJson& j, const TimerDataWithOffset& t);
// Missing members keep their defaults; a member of the wrong type fails the read.
void from_json(const engine::OrderedJson& j, TimerDataWithOffset& t);

// Logs, on the time channel, a timer started without an updater: it would never tick.
void LogTimerWithoutUpdater(const Asset& timer);

// A persisted record variable that can run on the TimeUpdater.
template <class T>
class TimerVariableBase : public JsonVariable<T>, public IUpdatableTimer {
  public:
    Required<TimeUpdater> _timeUpdater{"_timeUpdater"};

    // Registers with the updater and marks the timer running.
    virtual void Start() {
        if (_timeUpdater)
            _timeUpdater->RegisterTimer(*this);
        else
            LogTimerWithoutUpdater(*this);
        _isRunning = true;
    }
    virtual void Stop() {
        if (auto* updater = RegisteredWith()) updater->UnregisterTimer(*this);
        _isRunning = false;
    }
    bool IsRunning() const { return _isRunning; }
    const std::string& TimerName() const override { return this->name; }

  protected:
    bool _isRunning = false;
};

class TimerWithOffsetVariable : public TimerVariableBase<TimerDataWithOffset> {
  public:
    [[nodiscard]] Subscription SubscribeOnExpired(std::function<void()> fn) {
        return OnExpired.Add(std::move(fn));
    }
    [[nodiscard]] Subscription SubscribeOnUpdate(std::function<void()> fn) {
        return OnUpdate.Add(std::move(fn));
    }

    const TimerOffset& TimeOffset() const { return Value().timeOffset; }
    // Stores the offset, notifies at once, and ticks once with it.
    void SetTimeOffset(const TimerOffset& offset);

    // UTC now plus this timer's own offset.
    DateTime Now() const;
    // Rebuilds the offset span from the stored record (after loading).
    void Initialize();

    // Stores both ends and starts the timer without an immediate tick; an end in the past expires on the
    // next tick.
    void SetStartAndEndTime(int64_t start, int64_t end);
    // Starts and ticks at once: an end in the past expires during the call.
    void Start() override;
    bool Expired() const { return !_isRunning; }
    // End minus now, in whole seconds; negative once the end has passed. Clamped to the 32-bit range.
    TimeSpan GetRemainingTime() const;

    // The once-a-second tick: OnUpdate, then the expiry check.
    void Update() override;

    TimeSpan _timeOffsetTimeSpan{0};

  private:
    int64_t SecondsLeft() const;

    ListenerList<> OnExpired;
    ListenerList<> OnUpdate;
};

}  // namespace kestro
