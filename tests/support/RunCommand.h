#pragma once
// Runs a shell command line the way a player or CI would (the game binary, a script run) and collects
// what it printed, stdout and stderr together, with its exit status.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace kestro::testing {

struct CommandResult {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string output;
};

inline CommandResult RunCommand(const std::string& commandLine) {
    CommandResult r;
    FILE* p = popen((commandLine + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace kestro::testing
