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
class JsonLinesAnalyticsSink final : public AnalyticsSink {
public:
    explicit JsonLinesAnalyticsSink(const std::string& path);
    bool IsOpen() const { return out_.is_open(); }
    using AnalyticsSink::LogEvent;  // keeps the parameterless form callable on this class
    void LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params) override;
    static std::string FormatLine(std::string_view name, const std::vector<AnalyticsParam>& params);

private:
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
