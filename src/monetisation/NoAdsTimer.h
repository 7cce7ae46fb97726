#pragma once
// The persisted ad-free period: its end on the game clock, ticked once a second while it runs.
//
//   timer.StartTimer(7);          // ends seven days from the game clock's now; stored
//   timer.AddDays(3);             // moves the end, not now
//   auto sub = timer.SubscribeOnExpired([&] { ShowRemoveAdsOffer(); });
//
// Before its first check the timer answers from the stored end: a period never set, or one whose end
// has passed, counts as expired at once rather than as running until the ads system starts.
#include <cstdint>
#include <functional>

#include "foundation/TimeController.h"
#include "foundation/TimerWithOffsetVariable.h"

namespace kestro {

struct NoAdsTimerData {
    // Unix seconds on the game clock; 0 when never set.
    int64_t noAdsEndDateTime = 0;
    bool operator==(const NoAdsTimerData&) const = default;
};
void to_json(engine::OrderedJson& j, const NoAdsTimerData& d);
// A missing member keeps 0; a member that is not a 64-bit integer fails the read (the stored text is
// logged and the record counts as no period).
void from_json(const engine::OrderedJson& j, NoAdsTimerData& d);

class NoAdsTimer : public TimerVariableBase<NoAdsTimerData> {
  public:
    static constexpr int64_t kSecondsPerDay = 86400;

    Required<TimeController> _timeController{"_timeController"};
    ListenerList<> OnExpired;
    ListenerList<> OnUpdate;

    [[nodiscard]] Subscription SubscribeOnExpired(std::function<void()> fn) {
        return OnExpired.Add(std::move(fn));
    }
    [[nodiscard]] Subscription SubscribeOnUpdate(std::function<void()> fn) {
        return OnUpdate.Add(std::move(fn));
    }

    // A period of `days` from now, stored and started.
    void StartTimer(int days);
    // Moves the stored end by `days` (negative moves it back); the running state stays.
    void AddDays(int days);
    void Start() override;
    void Update() override;
    void CheckExpire();
    TimeSpan GetRemainingTime() const;
    bool IsExpired() const;
    int64_t EndTimestamp() const { return Value().noAdsEndDateTime; }

  private:
    int64_t Now() const;
    void SetEnd(int64_t end);
    bool _isExpired = false;
    bool checked_ = false;
};

}  // namespace kestro
