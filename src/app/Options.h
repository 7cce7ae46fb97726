#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestro::app {

struct Options {
    bool headless = false;
    bool realtime = false;          // frames follow the wall clock, 60 a second, headless and with --frames
    bool startupReport = false;     // print the time to the first tap on home and the memory at the end
    std::optional<int64_t> frames;  // quit after this many frames
    std::string dataDir;            // empty: the player's XDG data folder
    std::optional<uint64_t> seed;
    std::string remoteConfig;  // a file, or an https address
    std::string screenshot;    // after the last frame, write it as a PNG here
    std::string script;        // an automation script to run (see engine/automation/ScriptDriver.h)
    // The simulated rewarded-ad unit counts as a high-value one (its rewards carry their extras).
    bool highValueAd = false;
    // Home's first showing raises a test grant through the animated reward granter (its only caller).
    bool testGrant = false;
    // Home's first showing requests 10 coins through the reward popup (its only caller), until collected.
    bool testRewardPopup = false;
    bool help = false;
};

// A known option with a value that cannot be used (found after parsing, e.g. a refused address).
class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ParseResult {
    Options options;
    std::string error;  // non-empty: print it with the usage and exit 2
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();
// Said once when the window has no display to open on and the run has no end of its own: what the game
// does now, and the command lines that suit a machine without a display (each one a line that starts
// with four spaces and "kestro ").
std::string NoDisplayNotice();
// $XDG_DATA_HOME/kestro, or ~/.local/share/kestro.
std::string DefaultDataDir();

}  // namespace kestro::app
