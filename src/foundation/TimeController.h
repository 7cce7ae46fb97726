#pragma once
// The game clock: UTC now plus a persisted debug offset that developers use to move the game in time.
//
//   auto& offset = registry.Create<TimeOffsetVariable>("TimeOffset");
//   offset.key = "time_offset";
//   auto& clock = registry.Create<TimeController>("TimeController");
//   clock._mainTimeOffset = &offset;
//   int64_t now = DateTimeExtensions::ToTimestamp(clock.Now());
//
// Every persisted time is a count of Unix seconds. The offset applies from the variable's first change
// notification (the storage load queues one); before that Now is plain UTC. UTC comes from the injected
// clock, never from the system clock.
#include <chrono>
#include <cstdint>

#include "engine/Json.h"
#include "foundation/Asset.h"
#include "foundation/Serializers.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

namespace engine {
class Clock;
}

using TimeSpan = std::chrono::seconds;

struct DateTimeExtensions {
    static constexpr DateTime EpochStartTime{0};
    // Whole seconds since the epoch; the default date gives 0.
    static int64_t ToTimestamp(DateTime date) { return date.unixSeconds; }
    // A time known to the millisecond, truncated toward zero to whole seconds (-1500 ms gives -1).
    static int64_t ToTimestampFromMillis(int64_t unixMillis) { return unixMillis / 1000; }
    static DateTime ToDateTime(int64_t seconds) { return DateTime{seconds}; }
};

// A debug time offset; any part may be negative.
struct TimerOffset {
    int32_t d = 0;
    int32_t h = 0;
    int32_t m = 0;
    int32_t s = 0;

    TimeSpan ToTimeSpan() const;
    bool operator==(const TimerOffset&) const = default;
};

void to_json(engine::OrderedJson& j, const TimerOffset& o);
// Missing members keep their defaults; a member that is not a 32-bit integer fails the read.
void from_json(const engine::OrderedJson& j, TimerOffset& o);

// Reads an integer member of a stored record: false when absent; throws SerializationError when it is not an
// integer in [min, max].
bool ReadJsonInteger(const engine::OrderedJson& j, const char* member, int64_t& out, int64_t min,
                     int64_t max);

// UTC now from `clock` plus `offset`, in milliseconds.
int64_t UtcNowPlusMillis(const engine::Clock& clock, TimeSpan offset);

// The persisted record of the game clock's debug offset.
class TimeOffsetVariable : public JsonVariable<TimerOffset> {
  public:
    // UTC now plus the stored offset.
    DateTime Now() const;
};

class TimeController : public Asset {
  public:
    Required<TimeOffsetVariable> _mainTimeOffset{"_mainTimeOffset"};
    // Derived from the offset variable at its change notifications; not persisted.
    TimeSpan _timeOffsetTimeSpan{0};

    void OnEnable() override;
    void OnDisable() override;
    void OnMainTimeOffsetChanged();

    // The current UTC date and time plus the offset, in whole seconds.
    DateTime Now() const;
    int64_t NowTimestamp() const { return DateTimeExtensions::ToTimestamp(Now()); }

  private:
    Subscription offsetSubscription_;
};

}  // namespace kestro
