/*
 * Turns log calls into LogData records and hands them to the registered sinks on the calling
 * thread, with the text built lazily. ChannelLogger fills the record; LogUtils owns the sink list,
 * the minimum severities and the loggers made on demand, and guards all three with one mutex.
 * Plain messages reach the engine log through the sink from AddEngineLogSink, while exceptions are
 * written there directly and that sink skips them. The OnMain variants queue the same calls, which
 * run when the queue is drained.
 */
#include "foundation/Logging.h"

#include <cxxabi.h>

#include <typeinfo>

namespace kestro {

const char* LogSeverityName(LogSeverity severity) {
    switch (severity) {
        case LogSeverity::Debug: return "Debug";
        case LogSeverity::Info: return "Info";
        case LogSeverity::Notice: return "Notice";
        case LogSeverity::Warning: return "Warning";
        case LogSeverity::Error: return "Error";
        case LogSeverity::Critical: return "Critical";
        case LogSeverity::Alert: return "Alert";
        case LogSeverity::Emergency: return "Emergency";
    }
    return "Unknown";
}

namespace {
std::string Demangle(const char* name) {
    int status = 0;
    // The demangler allocates the returned buffer with malloc, so it is copied into the string and
    // then freed. On failure the raw name is used, and freeing null does nothing.
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && out ? out : name;
    std::free(out);
    return result;
}
}  // namespace

// typeid on the reference gives the thrown object's dynamic type, so a std::runtime_error is not
// reported as std::exception. The stack stays empty.
ExceptionInfo ExceptionInfo::From(const std::exception& e) { return {Demangle(typeid(e).name()), e.what(), ""}; }

ExceptionInfo ExceptionInfo::FromCurrent() {
    try {
        // Rethrows the exception being handled just to learn its type; with none in flight this
        // would end the program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        return From(e);
    } catch (...) {
        return {"unknown", "unknown exception", ""};
    }
}

const std::string& LogData::GetMessage() const {
    MessageCache& cache = *_cachedMessage;
    // Sinks may run on several threads at once.
    std::call_once(cache.built, [&] {
        if (messageFunc) cache.text = messageFunc();
    });
    return cache.text;
}

void ChannelLogger::Log(MessageFunc messageFunc, LogSeverity severity, std::vector<std::string> subChannels) const {
    if (!utils_.HasSinks()) return;  // nobody listens: the text is never built
    LogData data;
    data.channel = channel_;
    data.subChannels = std::move(subChannels);
    data.messageFunc = std::move(messageFunc);
    data.severity = severity;
    utils_.Deliver(data);
}

void ChannelLogger::Log(std::string text, LogSeverity severity) const {
    Log([t = std::move(text)] { return t; }, severity);
}

void ChannelLogger::LogOnMain(MessageFunc messageFunc, LogSeverity severity, std::vector<std::string> subChannels) const {
    // Nothing is checked or built until the queue runs the action, so this logger and whatever
    // messageFunc refers to must still exist then. The lambda is mutable so that its captures can
    // be moved out.
    utils_.PostOnMain([this, f = std::move(messageFunc), severity, s = std::move(subChannels)]() mutable {
        Log(std::move(f), severity, std::move(s));
    });
}

void ChannelLogger::Exception(const ExceptionInfo& e, LogSeverity severity, std::string optionalMessage,
                              std::vector<std::string> subChannels) const {
    try {
        // The crash reporter gets the exception whatever the channel's level and even with no
        // sinks.
        utils_.crashReporter.Log("[" + channel_ + "] " + e.type + ": " + e.message);
        utils_.crashReporter.RecordException(e.type, e.message, e.stackTrace);
        // The gate tests Error rather than the severity passed in, matching the engine output used
        // below.
        if (utils_.ChannelLogLevelOpen(LogSeverity::Error, channel_)) {
            std::string text = "Exception(" + e.type + ")";
            if (!optionalMessage.empty()) text += " DevMessage:" + optionalMessage;
            text += " Exception Message:" + e.message + "\n---\nStackTrace\n" + e.stackTrace;
            utils_.engineLog.Error(text);
        }
        if (utils_.HasSinks()) {
            LogData data;
            data.channel = channel_;
            data.subChannels = std::move(subChannels);
            // A set exception field is what makes the engine-log sink skip this record, so the
            // exception is not written twice.
            data.exception = e;
            std::string message = optionalMessage.empty() ? e.message : optionalMessage + " " + e.message;
            data.messageFunc = [message] { return message; };
            data.severity = severity;
            utils_.Deliver(data);
        }
    } catch (const std::exception& inner) {
        // A std::exception thrown while logging, for example by a sink, stops here instead of
        // reaching the caller. It goes straight to the engine log, bypassing the sinks that may
        // have caused it.
        utils_.engineLog.Error("DispatchLogException() - ExceptionCaught when attempting to log exception. Channel[" +
                               channel_ + "] ExceptionParam:" + e.type + ": " + e.message +
                               " OptionalMessage:" + optionalMessage + "\nCaught Exception Message " +
                               inner.what() + "\n---\nStackTrace\n");
    }
}

void ChannelLogger::Error(std::string message, LogSeverity severity) const {
    Exception(ExceptionInfo{"Exception", std::move(message), ""}, severity);
}

void ChannelLogger::ExceptionOnMain(const ExceptionInfo& e, LogSeverity severity, std::string optionalMessage,
                                    std::vector<std::string> subChannels) const {
    // Captures e by value, because the caller's object may be gone when the queue is drained.
    utils_.PostOnMain([this, e, severity, m = std::move(optionalMessage), s = std::move(subChannels)]() mutable {
        Exception(e, severity, std::move(m), std::move(s));
    });
}

void ChannelLogger::SetLogLevel(LogSeverity severity) const {
    utils_.SetChannelLevel(channel_, severity);
    // Written directly to the engine log, so the confirmation appears whatever level was just set.
    utils_.engineLog.Info("[SetChannelLogLevel] " + channel_ + " = " + LogSeverityName(severity));
}

LogUtils::LogUtils(engine::EngineLog& engineLog_, engine::CrashReporter& crash)
    : engineLog(engineLog_),
      crashReporter(crash),
      core_(*this, "Core"),
      systems_(*this, "Systems"),
      remoteConfig_(*this, "RemoteConfig"),
      storage_(*this, "Storage"),
      time_(*this, "Time"),
      ui_(*this, "UI"),
      kestro_(*this, "Kestro") {}

Subscription LogUtils::AddSink(Sink sink) {
    std::lock_guard lock(mutex_);
    return sinks_.Add(std::move(sink));
}

bool LogUtils::HasSinks() const {
    std::lock_guard lock(mutex_);
    return !sinks_.Empty();
}

void LogUtils::Deliver(const LogData& data) const {
    // Copy the list under the lock, call outside it: a sink may log.
    decltype(sinks_.Snapshot()) snapshot;
    {
        // The mutex is not recursive, and both HasSinks and ChannelLogLevelOpen lock it; holding
        // it during the calls would deadlock the engine-log sink.
        std::lock_guard lock(mutex_);
        snapshot = sinks_.Snapshot();
    }
    ListenerList<LogData>::RaiseSnapshot(snapshot, data);
}

bool LogUtils::ChannelLogLevelOpen(LogSeverity severity, const std::string& channel) const {
    std::lock_guard lock(mutex_);
    auto it = _channelsMinimumSeverity.find(channel);
    // Relies on the enum running from least to most severe: with a minimum of Warning, Error is
    // open and Info is closed.
    return it != _channelsMinimumSeverity.end() && it->second <= severity;
}

void LogUtils::SetChannelLevel(const std::string& channel, LogSeverity severity) {
    std::lock_guard lock(mutex_);
    _channelsMinimumSeverity[channel] = severity;
}

void LogUtils::ClearChannelLevel(const std::string& channel) {
    std::lock_guard lock(mutex_);
    // Without an entry the channel is closed to the engine log, so clearing silences it rather
    // than opening it to everything.
    _channelsMinimumSeverity.erase(channel);
}

std::string LogUtils::FormatEngineLine(const std::string& channel, const std::vector<std::string>& subChannels,
                                       const std::string& message) {
    std::string upper = channel;
    // The cast matters because toupper is undefined for negative char values. Channel "Core" with
    // subchannels "a" and "b" and text "hi" gives "[CORE] [a, b] hi".
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    std::string line = "[" + upper + "] ";
    if (!subChannels.empty()) {
        line += "[";
        for (size_t i = 0; i < subChannels.size(); ++i) {
            if (i) line += ", ";
            line += subChannels[i];
        }
        line += "] ";
    }
    return line + message;
}

void LogUtils::WriteEngineLog(const std::string& channel, const std::vector<std::string>& subChannels,
                              const std::string& message, LogSeverity severity) {
    std::string line = FormatEngineLine(channel, subChannels, message);
    // Does no level check of its own. Debug, Info and Notice share the info output; Error and
    // above share the error output.
    if (severity <= LogSeverity::Notice) engineLog.Info(line);
    else if (severity == LogSeverity::Warning) engineLog.Warning(line);
    else engineLog.Error(line);
}

Subscription LogUtils::AddEngineLogSink() {
    return AddSink([this](const LogData& data) {
        if (data.exception) return;  // exceptions were written in their own form already
        // Checked before GetMessage, so this sink never builds text for a closed channel.
        if (!ChannelLogLevelOpen(data.severity, data.channel)) return;
        WriteEngineLog(data.channel, data.subChannels, data.GetMessage(), data.severity);
    });
}

// Only sets the flag that QueueExists reports; PostOnMain and DrainMainQueue do not consult it.
void LogUtils::EnsureInstanceExists() { queueExists_ = true; }

const ChannelLogger& LogUtils::Channel(const std::string& name) {
    // The built-in loggers are members fixed at construction and need no lock. Names match by
    // exact case, so "core" gets a separate logger and level.
    if (name == "Core") return core_;
    if (name == "Systems") return systems_;
    if (name == "RemoteConfig") return remoteConfig_;
    if (name == "Storage") return storage_;
    if (name == "Time") return time_;
    if (name == "UI") return ui_;
    if (name == "Kestro") return kestro_;
    std::lock_guard lock(mutex_);
    auto& slot = others_[name];
    // Entries are never removed, so the returned reference stays valid as long as this LogUtils.
    if (!slot) slot = std::make_unique<ChannelLogger>(*this, name);
    return *slot;
}

void LegacyLog::Message(const std::string& message, const std::string& prefix, int level) {
    std::string line = prefix + ": " + message;
    if (_logCrashlytics) utils_.crashReporter.Log(line);
    // The level filters the engine log but not the crash reporter copy above; with the default of
    // 1, level 0 is left out here.
    if (_logLevel <= level) utils_.engineLog.Info(line);
}

}  // namespace kestro
