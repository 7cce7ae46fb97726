#pragma once
// The engine's own console: info, warning and error outputs. The game's channel logging writes its
// lines here; tests capture them by installing a writer.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kestro::engine {

enum class EngineLogLevel { Info, Warning, Error };

// A stored or remote value (a player's name inside a saved record, a remote override's name) as a log
// line may quote it: in double quotes, at most `maxChars` characters, then `...` and the full size in
// bytes. Quotes, backslashes, control and line-breaking characters, bidirectional overrides and bytes
// that are not UTF-8 are escaped, so a value can neither flood a line nor forge another one.
//   log.Error("unknown slot key " + QuoteForLog(key));   // unknown slot key "Ch\nance"
inline constexpr size_t kLogQuoteChars = 80;
std::string QuoteForLog(std::string_view value, size_t maxChars = kLogQuoteChars);

class EngineLog {
public:
    using Writer = std::function<void(EngineLogLevel, std::string_view)>;
    EngineLog();  // writes to stderr
    void Info(std::string_view line) { Write(EngineLogLevel::Info, line); }
    void Warning(std::string_view line) { Write(EngineLogLevel::Warning, line); }
    void Error(std::string_view line) { Write(EngineLogLevel::Error, line); }
    void Write(EngineLogLevel level, std::string_view line);
    void SetWriter(Writer writer);
    // Quiet keeps Info lines off stderr (the default writer only).
    bool quietInfo = false;

private:
    std::mutex mutex_;
    Writer writer_;
};

// Test helper: records every line.
class RecordingEngineLog {
public:
    explicit RecordingEngineLog(EngineLog& log);
    struct Line {
        EngineLogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
    bool Contains(std::string_view needle, EngineLogLevel level) const;
    bool Contains(std::string_view needle) const;
};

// Where exceptions and breadcrumbs go. The desktop one appends to a file in the data folder.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    virtual void Log(std::string_view line) = 0;
    virtual void RecordException(std::string_view type, std::string_view message, std::string_view stack) = 0;
};

class FileCrashReporter final : public CrashReporter {
public:
    explicit FileCrashReporter(std::string path) : path_(std::move(path)) {}
    void Log(std::string_view line) override;
    void RecordException(std::string_view type, std::string_view message, std::string_view stack) override;

private:
    void Append(std::string_view text);
    std::mutex mutex_;
    std::string path_;
};

class RecordingCrashReporter final : public CrashReporter {
public:
    void Log(std::string_view line) override {
        std::lock_guard lock(mutex_);
        logLines.emplace_back(line);
    }
    void RecordException(std::string_view type, std::string_view message, std::string_view) override {
        std::lock_guard lock(mutex_);
        exceptions.push_back(std::string(type) + ": " + std::string(message));
    }
    std::vector<std::string> logLines, exceptions;

private:
    std::mutex mutex_;
};

}  // namespace kestro::engine
