#include "engine/ProcessStats.h"

#include <time.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace kestro::engine {

namespace {
std::string ReadWhole(const char* path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The number after `key` on its line ("VmHWM:\t  1234 kB"), or 0.
int64_t Field(std::string_view text, std::string_view key) {
    for (size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
        if (at != 0 && text[at - 1] != '\n') continue;
        size_t p = at + key.size();
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
        int64_t value = 0;
        auto [end, ec] = std::from_chars(text.data() + p, text.data() + text.size(), value);
        return ec == std::errc() ? value : 0;
    }
    return 0;
}
}  // namespace

std::optional<double> SecondsSinceStart(std::string_view statLine, long ticksPerSecond,
                                        double bootSecondsNow) {
    // The command name (field 2) may hold spaces and parentheses: the fields after it start past its
    // last closing parenthesis, with the state (field 3); the start time is field 22.
    size_t close = statLine.rfind(')');
    if (close == std::string_view::npos || ticksPerSecond <= 0) return std::nullopt;
    std::string_view rest = statLine.substr(close + 1);
    int field = 2;
    size_t p = 0;
    while (p < rest.size()) {
        while (p < rest.size() && rest[p] == ' ') ++p;
        size_t end = rest.find(' ', p);
        if (end == std::string_view::npos) end = rest.size();
        if (end == p) break;
        if (++field == 22) {
            uint64_t ticks = 0;
            auto [last, ec] = std::from_chars(rest.data() + p, rest.data() + end, ticks);
            if (ec != std::errc() || last != rest.data() + end) return std::nullopt;
            double since = bootSecondsNow - double(ticks) / double(ticksPerSecond);
            if (since < 0) return std::nullopt;
            return since;
        }
        p = end;
    }
    return std::nullopt;
}

std::optional<double> SecondsSinceProcessStart() {
    // The kernel counts a process's start on the boot-time clock (suspend included).
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    return SecondsSinceStart(ReadWhole("/proc/self/stat"), sysconf(_SC_CLK_TCK),
                             double(now.tv_sec) + double(now.tv_nsec) / 1e9);
}

ProcessMemory ParseProcessMemory(std::string_view status) {
    return {Field(status, "VmHWM:"), Field(status, "VmRSS:")};
}

ProcessMemory ReadProcessMemory() {
    return ParseProcessMemory(ReadWhole("/proc/self/status"));
}

}  // namespace kestro::engine
