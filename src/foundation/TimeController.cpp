/*
 * Turns a debug offset into whole seconds, moves it to and from JSON, and adds it to the injected
 * clock. The controller caches the offset as a time span: a change notification refreshes the
 * cache, and its Now reads that cache. TimeOffsetVariable::Now computes from the stored value
 * instead, so the two can differ until the notification arrives.
 */
#include "foundation/TimeController.h"

#include "engine/Clock.h"
#include "foundation/GameContext.h"

namespace kestro {

// One day, minus two hours, plus 30 seconds gives 86400 - 7200 + 30 = 79230.
TimeSpan TimerOffset::ToTimeSpan() const {
    // 64-bit arithmetic: extreme parts must not wrap.
    return TimeSpan(int64_t(d) * 86400 + int64_t(h) * 3600 + int64_t(m) * 60 + int64_t(s));
}

void to_json(engine::OrderedJson& j, const TimerOffset& o) {
    j = engine::OrderedJson{{"d", o.d}, {"h", o.h}, {"m", o.m}, {"s", o.s}};
}

// An absent member or a throw leaves `out` untouched, so a caller's default survives.
bool ReadJsonInteger(const engine::OrderedJson& j, const char* member, int64_t& out, int64_t min,
                     int64_t max) {
    auto it = j.find(member);
    if (it == j.end()) return false;
    std::string why;
    auto value = engine::JsonToInteger<int64_t>(*it, &why);
    if (!value) throw SerializationError(std::string("member \"") + member + "\": " + why);
    if (*value < min || *value > max)
        throw SerializationError(std::string("member \"") + member + "\" is out of range");
    out = *value;
    return true;
}

void from_json(const engine::OrderedJson& j, TimerOffset& o) {
    if (!j.is_object()) throw SerializationError("a time offset must be a JSON object");
    int32_t* parts[] = {&o.d, &o.h, &o.m, &o.s};
    const char* names[] = {"d", "h", "m", "s"};
    for (int i = 0; i < 4; ++i) {
        int64_t v = 0;
        // The range check comes first, so the cast loses nothing. Parts read before a failing one
        // have already been written to `o`.
        if (ReadJsonInteger(j, names[i], v, INT32_MIN, INT32_MAX)) *parts[i] = int32_t(v);
    }
}

// The widest TimerOffset is about 1.9e14 seconds, so multiplying it by 1000 still fits in 64 bits.
int64_t UtcNowPlusMillis(const engine::Clock& clock, TimeSpan offset) {
    return clock.UtcNowMillis() + offset.count() * 1000;
}

DateTime TimeOffsetVariable::Now() const {
    return DateTime{
        DateTimeExtensions::ToTimestampFromMillis(UtcNowPlusMillis(Context().clock, Value().ToTimeSpan()))};
}

void TimeController::OnEnable() {
    if (_mainTimeOffset)
        offsetSubscription_ = _mainTimeOffset->Subscribe([this] { OnMainTimeOffsetChanged(); });
    else
        Context().logging.Time().Log("TimeController has no offset variable; the game clock is plain UTC.",
                                     LogSeverity::Warning);
}

void TimeController::OnDisable() {
    offsetSubscription_.Reset();
}

void TimeController::OnMainTimeOffsetChanged() {
    if (_mainTimeOffset) _timeOffsetTimeSpan = _mainTimeOffset->Value().ToTimeSpan();
}

DateTime TimeController::Now() const {
    return DateTime{
        DateTimeExtensions::ToTimestampFromMillis(UtcNowPlusMillis(Context().clock, _timeOffsetTimeSpan))};
}

}  // namespace kestro
