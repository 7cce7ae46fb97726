#pragma once
// Channel logging. Every module logs through a named channel with a severity; the message text is built
// by a function, only when a sink asks for it, and at most once.
//
//   ctx.logging.Core().Log([&] { return "Loaded " + name; }, LogSeverity::Info);
//   ctx.logging.Storage().Exception(e, LogSeverity::Error, "while saving");
//
// Sinks register on OnLog. The engine-log sink writes lines whose channel is open for the severity
// (a channel without a minimum severity is closed). Exceptions also go to the crash reporter.
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineLog.h"
#include "engine/MainThreadQueue.h"
#include "foundation/Subscription.h"

namespace kestro {

enum class LogSeverity { Debug = 0, Info, Notice, Warning, Error, Critical, Alert, Emergency };
const char* LogSeverityName(LogSeverity severity);

// What a caught exception looked like: its type, message and (where known) stack.
struct ExceptionInfo {
    std::string type;
    std::string message;
    std::string stackTrace;
    static ExceptionInfo From(const std::exception& e);
    static ExceptionInfo FromCurrent();  // inside a catch block
};

struct LogData {
    std::string channel;
    std::vector<std::string> subChannels;
    std::optional<ExceptionInfo> exception;
    std::function<std::string()> messageFunc;
    LogSeverity severity = LogSeverity::Debug;

    // Builds the message once; later calls return the cached text. Copies share the cache, so a sink
    // that keeps a copy does not build the text again.
    const std::string& GetMessage() const;

private:
    struct MessageCache {
        std::once_flag built;
        std::string text;
    };
    std::shared_ptr<MessageCache> _cachedMessage = std::make_shared<MessageCache>();
};

class LogUtils;

// One channel's logger. Log and Exception may be called from any thread; the OnMain variants queue the
// call to the logging framework's main-thread queue.
class ChannelLogger {
public:
    ChannelLogger(LogUtils& utils, std::string channel) : utils_(utils), channel_(std::move(channel)) {}
    using MessageFunc = std::function<std::string()>;

    void Log(MessageFunc messageFunc, std::vector<std::string> subChannels = {}) const {
        Log(std::move(messageFunc), LogSeverity::Debug, std::move(subChannels));
    }
    void Log(MessageFunc messageFunc, LogSeverity severity, std::vector<std::string> subChannels = {}) const;
    // Convenience for fixed texts.
    void Log(std::string text, LogSeverity severity = LogSeverity::Debug) const;
    void LogOnMain(MessageFunc messageFunc, LogSeverity severity = LogSeverity::Debug,
                   std::vector<std::string> subChannels = {}) const;
    void Exception(const ExceptionInfo& e, LogSeverity severity, std::string optionalMessage = {},
                   std::vector<std::string> subChannels = {}) const;
    void Exception(const std::exception& e, LogSeverity severity, std::string optionalMessage = {},
                   std::vector<std::string> subChannels = {}) const {
        Exception(ExceptionInfo::From(e), severity, std::move(optionalMessage), std::move(subChannels));
    }
    // An error reported as an exception without a thrown object (type "Exception").
    void Error(std::string message, LogSeverity severity = LogSeverity::Error) const;
    void ExceptionOnMain(const ExceptionInfo& e, LogSeverity severity, std::string optionalMessage = {},
                         std::vector<std::string> subChannels = {}) const;
    void SetLogLevel(LogSeverity severity) const;
    const std::string& Channel() const { return channel_; }

private:
    LogUtils& utils_;
    std::string channel_;
};

class LogUtils {
public:
    LogUtils(engine::EngineLog& engineLog, engine::CrashReporter& crash);

    using Sink = std::function<void(const LogData&)>;
    // Sinks run on the thread that logs.
    [[nodiscard]] Subscription AddSink(Sink sink);
    bool HasSinks() const;
    void Deliver(const LogData& data) const;

    bool ChannelLogLevelOpen(LogSeverity severity, const std::string& channel) const;
    void SetChannelLevel(const std::string& channel, LogSeverity severity);
    void ClearChannelLevel(const std::string& channel);

    // "[CHANNEL] text" or "[CHANNEL] [sub, sub] text", to the engine output matching the severity.
    void WriteEngineLog(const std::string& channel, const std::vector<std::string>& subChannels,
                        const std::string& message, LogSeverity severity);
    static std::string FormatEngineLine(const std::string& channel, const std::vector<std::string>& subChannels,
                                        const std::string& message);
    // A sink that writes every message of an open channel to the engine log.
    [[nodiscard]] Subscription AddEngineLogSink();

    // The logging framework's own main-thread queue, drained every frame once it exists.
    void EnsureInstanceExists();
    bool QueueExists() const { return queueExists_; }
    void PostOnMain(std::function<void()> action) { queue_.Post(std::move(action)); }
    void DrainMainQueue() { queue_.Drain(); }

    engine::EngineLog& engineLog;
    engine::CrashReporter& crashReporter;

    const ChannelLogger& Core() const { return core_; }
    const ChannelLogger& Systems() const { return systems_; }
    const ChannelLogger& RemoteConfig() const { return remoteConfig_; }
    const ChannelLogger& Storage() const { return storage_; }
    const ChannelLogger& Time() const { return time_; }
    const ChannelLogger& UI() const { return ui_; }
    const ChannelLogger& Kestro() const { return kestro_; }
    // Any other channel, created on first use.
    const ChannelLogger& Channel(const std::string& name);

private:
    mutable std::mutex mutex_;
    ListenerList<LogData> sinks_;
    std::map<std::string, LogSeverity> _channelsMinimumSeverity;
    engine::MainThreadQueue queue_;
    bool queueExists_ = false;
    ChannelLogger core_, systems_, remoteConfig_, storage_, time_, ui_, kestro_;
    std::map<std::string, std::unique_ptr<ChannelLogger>> others_;
};

// The framework's older debug log: writes only when its level allows.
class LegacyLog {
public:
    explicit LegacyLog(LogUtils& utils) : utils_(utils) {}
    int _logLevel = 1;
    bool _logCrashlytics = false;
    void Message(const std::string& message, const std::string& prefix, int level);

private:
    LogUtils& utils_;
};

}  // namespace kestro
