#pragma once
// Exceptions that framework modules catch and report to analytics, sent over the command bus to
// whichever analytics subsystem serves the group (none: nothing happens).
//
//   ctx.facade.Execute(AnalyticsCommands::LogException,
//                      LogExceptionParameters{info, LogExceptionParameters::Format});
#include <string>

#include "foundation/Facade.h"
#include "foundation/Logging.h"

namespace kestro {

KESTRO_COMMAND_GROUP(AnalyticsCommands)
static const AnalyticsCommands LogException;
// Result: int, the app's starts on this device (AppUsageCounter.h).
static const AnalyticsCommands GetSessionCount;
// Result: int, whole seconds the app has spent in the foreground on this device.
static const AnalyticsCommands GetTimeSpent;
KESTRO_END_COMMAND_GROUP

struct LogExceptionParameters {
    // The path of the localization formatter's reports.
    static constexpr const char* Format = "LogExceptionParameters.Format";
    ExceptionInfo exception;
    std::string path;
};

}  // namespace kestro
