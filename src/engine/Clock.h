#pragma once
// UTC wall clock, injected so that tests can set the date.
#include <cstdint>

namespace kestro::engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since 1970-01-01 UTC.
    virtual int64_t UtcNowMillis() const = 0;
    int64_t UtcNowSeconds() const { return UtcNowMillis() / 1000; }
    // Offset of local time from UTC in seconds, for the few features that count in local time.
    virtual int64_t LocalOffsetSeconds() const { return 0; }
};

class SystemClock final : public Clock {
public:
    int64_t UtcNowMillis() const override;
    int64_t LocalOffsetSeconds() const override;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t nowMillis = 1767225600000)  // 2026-01-01T00:00:00Z
        : now_(nowMillis) {}
    int64_t UtcNowMillis() const override { return now_; }
    void SetMillis(int64_t ms) { now_ = ms; }
    void SetSeconds(int64_t s) { now_ = s * 1000; }
    void AdvanceSeconds(double s) { now_ += int64_t(s * 1000.0); }

private:
    int64_t now_;
};

}  // namespace kestro::engine
