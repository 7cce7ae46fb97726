/*
 * Stores a countdown as JSON and decides on each tick whether it has expired. The current time
 * comes from a cached span, so the cache has to be rebuilt whenever the stored offset changes or
 * is loaded. Starting, changing the offset and the updater's tick all lead to the same Update,
 * which notifies listeners and then checks the end.
 */
#include "foundation/TimerWithOffsetVariable.h"

#include <algorithm>

#include "foundation/GameContext.h"

namespace kestro {

void to_json(engine::OrderedJson& j, const TimerDataWithOffset& t) {
    engine::OrderedJson offset;
    to_json(offset, t.timeOffset);
    j = engine::OrderedJson{
        {"startTimestamp", t.startTimestamp}, {"endTimestamp", t.endTimestamp}, {"timeOffset", offset}};
}

void from_json(const engine::OrderedJson& j, TimerDataWithOffset& t) {
    if (!j.is_object()) throw SerializationError("a timer record must be a JSON object");
    ReadJsonInteger(j, "startTimestamp", t.startTimestamp, INT64_MIN, INT64_MAX);
    ReadJsonInteger(j, "endTimestamp", t.endTimestamp, INT64_MIN, INT64_MAX);
    if (auto it = j.find("timeOffset"); it != j.end()) from_json(*it, t.timeOffset);
}

// An unregistered timer is passed over silently, since the log is reached through its Context.
void LogTimerWithoutUpdater(const Asset& timer) {
    if (!timer.IsRegistered()) return;
    std::string timerName = timer.name;
    timer.Context().logging.Time().Log(
        [timerName] {
            return "Timer " + timerName + " was started without a TimeUpdater; it will not tick.";
        },
        LogSeverity::Error);
}

void TimerWithOffsetVariable::SetTimeOffset(const TimerOffset& offset) {
    MutableValue().timeOffset = offset;
    ForceSerialize();
    // The span must be refreshed before Update, which measures the time left with it and may
    // expire the timer within this call.
    _timeOffsetTimeSpan = offset.ToTimeSpan();
    Update();
}

DateTime TimerWithOffsetVariable::Now() const {
    return DateTime{
        DateTimeExtensions::ToTimestampFromMillis(UtcNowPlusMillis(Context().clock, _timeOffsetTimeSpan))};
}

void TimerWithOffsetVariable::Initialize() {
    _timeOffsetTimeSpan = Value().timeOffset.ToTimeSpan();
}

void TimerWithOffsetVariable::SetStartAndEndTime(int64_t start, int64_t end) {
    MutableValue().startTimestamp = start;
    MutableValue().endTimestamp = end;
    // The base Start is named explicitly to skip the immediate tick that this class's own Start
    // adds.
    TimerVariableBase::Start();
    ForceSerialize();
}

void TimerWithOffsetVariable::Start() {
    TimerVariableBase::Start();
    Update();
}

int64_t TimerWithOffsetVariable::SecondsLeft() const {
    // Saturating: a corrupted or extreme end must not overflow.
    int64_t left = 0;
    // The difference can only overflow towards the sign of the end, so that sign picks the limit:
    // an end of INT64_MIN with now at 1 gives INT64_MIN.
    if (__builtin_sub_overflow(Value().endTimestamp, DateTimeExtensions::ToTimestamp(Now()), &left))
        left = Value().endTimestamp < 0 ? INT64_MIN : INT64_MAX;
    return left;
}

TimeSpan TimerWithOffsetVariable::GetRemainingTime() const {
    return TimeSpan(std::clamp<int64_t>(SecondsLeft(), INT32_MIN, INT32_MAX));
}

void TimerWithOffsetVariable::Update() {
    OnUpdate.Raise();
    // Read after the listeners have run, so one that moves the end forward prevents the expiry.
    // Exactly zero seconds left counts as expired.
    if (SecondsLeft() > 0) return;
    // Stopping first lets an OnExpired listener see Expired() as true and start the timer again
    // without that being undone.
    Stop();
    OnExpired.Raise();
}

}  // namespace kestro
