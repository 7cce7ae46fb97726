#include "engine/EngineLog.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include "engine/PrivateFile.h"

namespace kestro::engine {

EngineLog::EngineLog() {
    writer_ = [this](EngineLogLevel level, std::string_view line) {
        if (level == EngineLogLevel::Info && quietInfo) return;
        const char* tag = level == EngineLogLevel::Info ? "" : level == EngineLogLevel::Warning ? "warning: " : "error: ";
        std::fprintf(stderr, "%s%.*s\n", tag, int(line.size()), line.data());
    };
}

void EngineLog::Write(EngineLogLevel level, std::string_view line) {
    Writer writer;
    {
        std::lock_guard lock(mutex_);
        writer = writer_;
    }
    if (writer) writer(level, line);
}

void EngineLog::SetWriter(Writer writer) {
    std::lock_guard lock(mutex_);
    writer_ = std::move(writer);
}

RecordingEngineLog::RecordingEngineLog(EngineLog& log) {
    log.SetWriter([this](EngineLogLevel level, std::string_view line) { lines.push_back({level, std::string(line)}); });
}

bool RecordingEngineLog::Contains(std::string_view needle, EngineLogLevel level) const {
    for (auto& l : lines)
        if (l.level == level && l.text.find(needle) != std::string::npos) return true;
    return false;
}

bool RecordingEngineLog::Contains(std::string_view needle) const {
    for (auto& l : lines)
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

void FileCrashReporter::Append(std::string_view text) {
    std::lock_guard lock(mutex_);
    if (!CreatePrivateFile(path_)) return;  // 0600 whatever the umask; the stream alone would follow it
    std::ofstream out(path_, std::ios::app);
    if (!out) return;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    out << std::chrono::duration_cast<std::chrono::seconds>(now).count() << ' ' << text << '\n';
}

void FileCrashReporter::Log(std::string_view line) { Append(std::string("log: ").append(line)); }

void FileCrashReporter::RecordException(std::string_view type, std::string_view message, std::string_view stack) {
    std::string text = "exception ";
    text.append(type).append(": ").append(message);
    if (!stack.empty()) text.append("\n").append(stack);
    Append(text);
}

}  // namespace kestro::engine
