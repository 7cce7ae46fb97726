#pragma once
// `kestro --script FILE`: plays an automation script against the started game, frame by frame, and
// gives the script's exit code (0: every step passed, said on `out` with the count of steps run; 1: a
// step failed or cannot be read, with the reason on `err`; 2: the file is no script at all: a folder, a
// device, empty, or without steps).
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace kestro::app {

class Game;

struct ScriptRunOptions {
    std::string path;
    // The script fails when it has not ended after this many frames.
    int64_t maxFrames = 600000;
    // Writes the current picture as PNG; empty: screenshot steps fail (no picture without a renderer).
    std::function<bool(const std::string& path)> screenshot;
};

int RunScript(Game& game, const ScriptRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kestro::app
