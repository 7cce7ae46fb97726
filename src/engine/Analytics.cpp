#include "engine/Analytics.h"

#include <cstdio>
#include <ctime>

#include "engine/Json.h"
#include "engine/PrivateFile.h"

namespace kestro::engine {

// Created 0600 first: the stream alone would follow the umask.
JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(const std::string& path, const Clock* clock)
    : clock_(clock), openedAt_(clock ? clock->UtcNowMillis() : 0) {
    if (CreatePrivateFile(path)) out_.open(path, std::ios::app);
}

namespace {
OrderedJson EventLine(std::string_view name, const std::vector<AnalyticsParam>& params) {
    OrderedJson line;
    line["event"] = name;
    OrderedJson p = OrderedJson::object();
    for (auto& param : params) {
        std::visit([&](auto&& v) { p[param.name] = v; }, param.value);
    }
    line["params"] = std::move(p);
    return line;
}
}  // namespace

std::string JsonLinesAnalyticsSink::FormatLine(std::string_view name,
                                               const std::vector<AnalyticsParam>& params) {
    return DumpCompact(EventLine(name, params));
}

std::string JsonLinesAnalyticsSink::FormatLine(std::string_view name,
                                               const std::vector<AnalyticsParam>& params,
                                               int64_t sentAtMillis, int64_t runMillis) {
    // After the event's own fields, which stay as they were for the readers that know only those.
    OrderedJson line = EventLine(name, params);
    line["sent_at"] = UtcMillisText(sentAtMillis);
    line["run_ms"] = runMillis;
    return DumpCompact(line);
}

std::string JsonLinesAnalyticsSink::UtcMillisText(int64_t utcMillis) {
    int64_t seconds = utcMillis / 1000, millis = utcMillis % 1000;
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::time_t t = std::time_t(seconds);
    std::tm utc{};
    if (!gmtime_r(&t, &utc)) return "";
    char buf[96];  // room for any int the format could be given
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(millis));
    return buf;
}

void JsonLinesAnalyticsSink::LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params) {
    // The time is read under the lock, so that the lines of several threads keep the order of their times.
    std::lock_guard lock(mutex_);
    if (!out_) return;
    if (clock_) {
        int64_t now = clock_->UtcNowMillis();
        out_ << FormatLine(name, params, now, now - openedAt_) << '\n';
    } else {
        out_ << FormatLine(name, params) << '\n';
    }
    out_.flush();
}

const AnalyticsValue* RecordingAnalyticsSink::Event::Find(std::string_view param) const {
    for (auto& p : params)
        if (p.name == param) return &p.value;
    return nullptr;
}

std::vector<const RecordingAnalyticsSink::Event*> RecordingAnalyticsSink::Named(std::string_view name) const {
    std::vector<const Event*> out;
    for (auto& e : events)
        if (e.name == name) out.push_back(&e);
    return out;
}

}  // namespace kestro::engine
