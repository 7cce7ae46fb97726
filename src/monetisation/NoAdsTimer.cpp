/*
 * Keeps an ad-free period as one stored end in seconds and works out the rest by comparing it with
 * the current time. StartTimer and AddDays write the end; each Update checks it and, once nothing
 * remains, stops the timer and raises OnExpired.
 */
#include "monetisation/NoAdsTimer.h"

#include <limits>

#include "foundation/GameContext.h"

namespace kestro {

void to_json(engine::OrderedJson& j, const NoAdsTimerData& d) {
    j = engine::OrderedJson{{"noAdsEndDateTime", d.noAdsEndDateTime}};
}

void from_json(const engine::OrderedJson& j, NoAdsTimerData& d) {
    if (!j.is_object()) throw SerializationError("the no-ads timer is not an object");
    // Filled first and copied at the end, so a read that throws leaves `d` unchanged.
    NoAdsTimerData read;
    ReadJsonInteger(j, "noAdsEndDateTime", read.noAdsEndDateTime, std::numeric_limits<int64_t>::min(),
                    std::numeric_limits<int64_t>::max());
    d = read;
}

int64_t NoAdsTimer::Now() const {
    if (_timeController) return _timeController->NowTimestamp();
    return DateTimeExtensions::ToTimestampFromMillis(Context().clock.UtcNowMillis());
}

void NoAdsTimer::SetEnd(int64_t end) {
    SetValue(NoAdsTimerData{end});
}

namespace {
// Days of ad-free time as seconds added to an end, saturating instead of wrapping.
int64_t AddSeconds(int64_t end, int days) {
    // Widened before multiplying: 30000 days are 2,592,000,000 seconds, more than a 32-bit int can
    // hold.
    int64_t seconds = int64_t(days) * NoAdsTimer::kSecondsPerDay;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
    if (seconds > 0 && end > kMax - seconds) return kMax;
    if (seconds < 0 && end < kMin - seconds) return kMin;
    return end + seconds;
}
}  // namespace

void NoAdsTimer::StartTimer(int days) {
    SetEnd(AddSeconds(Now(), days));
    Start();
}

void NoAdsTimer::AddDays(int days) {
    SetEnd(AddSeconds(EndTimestamp(), days));
}

void NoAdsTimer::Start() {
    // A period started before the ads system is started again by it: one registration is enough.
    if (RegisteredWith())
        _isRunning = true;
    else
        TimerVariableBase::Start();
    // Cleared before Update, whose check sets it again at once if the end has already passed.
    _isExpired = false;
    Update();
}

void NoAdsTimer::Update() {
    OnUpdate.Raise();
    CheckExpire();
}

void NoAdsTimer::CheckExpire() {
    checked_ = true;
    if (GetRemainingTime().count() > 0) return;
    // The state is settled before listeners are called, so one of them can start a new period
    // without it being overwritten afterwards.
    Stop();
    _isExpired = true;
    OnExpired.Raise();
}

TimeSpan NoAdsTimer::GetRemainingTime() const {
    int64_t remaining = 0;
    // A stored end near the limits of 64 bits saturates instead of wrapping.
    if (__builtin_sub_overflow(EndTimestamp(), Now(), &remaining))
        remaining =
            EndTimestamp() < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return TimeSpan(remaining);
}

bool NoAdsTimer::IsExpired() const {
    if (checked_) return _isExpired;
    return EndTimestamp() == 0 || GetRemainingTime().count() <= 0;
}

}  // namespace kestro
