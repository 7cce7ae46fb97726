#pragma once
// What the running process costs: how long ago it started and how much memory it holds, read from the
// kernel's own accounting (Linux /proc), for start-up and memory reports.
//
//   double since = engine::SecondsSinceProcessStart();   // includes loading the libraries
//   engine::ProcessMemory m = engine::ReadProcessMemory(); // m.peakKb: the high-water mark
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestro::engine {

// Seconds since the kernel started this process (its start time has clock-tick resolution, 10 ms on
// most systems, rounded down, so the figure errs long by at most one tick). Empty where unknown.
std::optional<double> SecondsSinceProcessStart();
// The same from the text of a /proc/<pid>/stat line, the ticks per second and the boot-time clock now.
std::optional<double> SecondsSinceStart(std::string_view statLine, long ticksPerSecond,
                                        double bootSecondsNow);

struct ProcessMemory {
    int64_t peakKb = 0;      // VmHWM: the most resident memory the process has held
    int64_t residentKb = 0;  // VmRSS: resident now
};
// Zeros where the figures cannot be read.
ProcessMemory ReadProcessMemory();
// The figures from the text of a /proc/<pid>/status file.
ProcessMemory ParseProcessMemory(std::string_view status);

}  // namespace kestro::engine
