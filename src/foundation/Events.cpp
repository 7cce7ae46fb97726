#include "foundation/Events.h"

#include <cstdio>

#include "foundation/GameContext.h"

namespace kestro {

void LogPromiseError(const Asset& promise, const char* message) {
    if (promise.IsRegistered()) promise.Context().engineLog.Error(message);
    else std::fprintf(stderr, "error: %s (%s)\n", message, promise.name.c_str());
}

}  // namespace kestro
