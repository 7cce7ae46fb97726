#pragma once
// The analytics service: custom events with typed parameters. The desktop sink appends one JSON
// object per line to a file; tests use the recording double.
#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Clock.h"

namespace kestro::engine {

using AnalyticsValue = std::variant<std::string, int64_t, double>;
struct AnalyticsParam {
    std::string name;
    AnalyticsValue value;
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params) = 0;
    // Parameterless events go straight to the service by name.
    virtual void LogEvent(std::string_view name) { LogEvent(name, {}); }
};

// {"event":"loading_end","params":{"loading_sequence_id":"...","loading_time":5.0}}
// Parameters keep their order; texts are JSON strings, integers JSON integers, doubles always carry a
// decimal point.
//
// Given a clock, each line also says when it was written, so that start-up and matches can be timed
// from the file alone:
// {"event":...,"params":{...},"sent_at":"2026-01-01T12:00:05.250Z","run_ms":5250}
// "sent_at" is UTC with milliseconds; "run_ms" counts milliseconds on the same clock since the sink
// opened (the game opens it as it starts, before its first frame).
class JsonLinesAnalyticsSink final : public AnalyticsSink {
public:
    explicit JsonLinesAnalyticsSink(const std::string& path, const Clock* clock = nullptr);
    bool IsOpen() const { return out_.is_open(); }
    using AnalyticsSink::LogEvent;  // keeps the parameterless form callable on this class
    void LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params) override;
    static std::string FormatLine(std::string_view name, const std::vector<AnalyticsParam>& params);
    static std::string FormatLine(std::string_view name, const std::vector<AnalyticsParam>& params,
                                  int64_t sentAtMillis, int64_t runMillis);
    // "2026-01-01T12:00:05.250Z" for milliseconds since 1970-01-01 UTC.
    static std::string UtcMillisText(int64_t utcMillis);

private:
    const Clock* clock_;
    int64_t openedAt_ = 0;
    std::mutex mutex_;
    std::ofstream out_;
};

class RecordingAnalyticsSink final : public AnalyticsSink {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParam> params;
        const AnalyticsValue* Find(std::string_view param) const;
    };
    using AnalyticsSink::LogEvent;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params) override {
        events.push_back({std::string(name), params});
    }
    std::vector<Event> events;
    std::vector<const Event*> Named(std::string_view name) const;
    size_t Count(std::string_view name) const { return Named(name).size(); }
};

}  // namespace kestro::engine
