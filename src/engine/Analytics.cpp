#include "engine/Analytics.h"

#include "engine/Json.h"
#include "engine/PrivateFile.h"

namespace kestro::engine {

// Created 0600 first: the stream alone would follow the umask.
JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(const std::string& path) {
    if (CreatePrivateFile(path)) out_.open(path, std::ios::app);
}

std::string JsonLinesAnalyticsSink::FormatLine(std::string_view name, const std::vector<AnalyticsParam>& params) {
    OrderedJson line;
    line["event"] = name;
    OrderedJson p = OrderedJson::object();
    for (auto& param : params) {
        std::visit([&](auto&& v) { p[param.name] = v; }, param.value);
    }
    line["params"] = std::move(p);
    return DumpCompact(line);
}

void JsonLinesAnalyticsSink::LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params) {
    std::string text = FormatLine(name, params);
    std::lock_guard lock(mutex_);
    if (!out_) return;
    out_ << text << '\n';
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
