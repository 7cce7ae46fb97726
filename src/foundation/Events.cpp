/*
 * Words and writes the warnings of unanswered requests and misused promises, through the context's
 * logs when the asset is registered.
 */
#include "foundation/Events.h"

#include <cstdio>

#include "foundation/GameContext.h"

namespace kestro {

std::string UnansweredRequestMessage(const std::string& name) {
    return "unanswered request: " + name + " was sent with no one to receive it";
}

void RequestMark::ReportUnanswered(const Asset& event) {
    // Set even when the event is unregistered and nothing is logged, so registering it later
    // brings no warning.
    reported_ = true;
    if (event.IsRegistered())
        event.Context().logging.Core().Log(UnansweredRequestMessage(event.name), LogSeverity::Warning);
}

void LogPromiseError(const Asset& promise, const char* message) {
    if (promise.IsRegistered()) promise.Context().engineLog.Error(message);
    else std::fprintf(stderr, "error: %s (%s)\n", message, promise.name.c_str());
}

}  // namespace kestro
