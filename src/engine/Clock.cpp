/*
 * Asks the system on each call, so results follow clock changes.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

namespace kestro::engine {

int64_t SystemClock::UtcNowMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::LocalOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC, daylight saving included: 7200 for UTC+2.
    return local.tm_gmtoff;
}

}  // namespace kestro::engine
