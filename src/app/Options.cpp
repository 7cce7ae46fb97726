#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "engine/RemoteConfigSources.h"
#include "foundation/Serializers.h"

namespace kestro::app {

namespace {

// An option that takes a value: how the help shows it, what its absence is called, and how a value is
// checked and stored (an error text when it cannot be used).
struct ValueOption {
    const char* name;
    const char* placeholder;
    const char* description;
    const char* needs;
    std::string (*store)(const std::string& value, Options& o);
};

const ValueOption kValueOptions[] = {
    {"--frames", "N", "quit after N frames (headless frames advance 1/60 s each)", "a number of frames",
     [](const std::string& v, Options& o) -> std::string {
         int64_t n = 0;
         if (!TryParseInt64(v, n) || n < 0)
             return "--frames needs a whole number of frames, not \"" + v + "\"";
         o.frames = n;
         return {};
     }},
    {"--data-dir", "DIR",
     "where the player's data, logs and analytics go\n(default: $XDG_DATA_HOME/kestro or "
     "~/.local/share/kestro)",
     "a folder",
     [](const std::string& v, Options& o) -> std::string {
         o.dataDir = v;
         return {};
     }},
    {"--seed", "N", "make the random generator reproducible", "a number",
     [](const std::string& v, Options& o) -> std::string {
         int64_t n = 0;
         if (!TryParseInt64(v, n)) return "--seed needs a whole number, not \"" + v + "\"";
         o.seed = uint64_t(n);
         return {};
     }},
    {"--remote-config", "SRC", "remote configuration from a file or an https address",
     "a file or an https address",
     [](const std::string& v, Options& o) -> std::string {
         // Addresses are checked here, before anything starts; whether a file exists is the game's to say.
         if (std::string why = engine::CheckRemoteConfigAddress(v); !why.empty())
             return "--remote-config: " + why;
         o.remoteConfig = v;
         return {};
     }},
    {"--screenshot", "FILE", "after the last frame, write it as a PNG", "a file",
     [](const std::string& v, Options& o) -> std::string {
         o.screenshot = v;
         return {};
     }},
    {"--script", "FILE", "run an automation script; exits 1 when an expectation fails", "a file",
     [](const std::string& v, Options& o) -> std::string {
         o.script = v;
         return {};
     }},
};

class UsageFormatter : public CLI::Formatter {
  public:
    UsageFormatter() {
        column_width(24);
        label("OPTIONS", "options");
    }
    std::string make_usage(const CLI::App*, std::string) const override {
        return "usage: kestro [options]\n";
    }
};

// The command line as CLI11 sees it; the values stay text until ParseOptions checks them.
struct CommandLine {
    CLI::App app{"", "kestro"};
    bool headless = false;
    bool realtime = false;
    bool startupReport = false;
    bool highValueAd = false;
    bool testGrant = false;
    bool testRewardPopup = false;
    bool help = false;
    std::string values[std::size(kValueOptions)];
    CLI::Option* given[std::size(kValueOptions)] = {};

    CommandLine() {
        app.formatter(std::make_shared<UsageFormatter>());
        app.set_help_flag();  // ours below: --help is an option like the others, exit codes stay ours
        app.allow_extras();   // reported as "unknown option" by ParseOptions
        // A repeated option takes its last value.
        app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        app.add_flag("--headless", headless, "run without a window");
        app.add_flag("--realtime", realtime,
                     "frames follow the clock, 60 a second (headless, or with --frames)");
        app.add_flag(
            "--startup-report", startupReport,
            "print how long after process start home takes its first tap, and the memory at the end");
        app.add_flag("--high-value-ad", highValueAd, "the simulated rewarded ad is a high-value one");
        app.add_flag("--test-grant", testGrant,
                     "once home shows, grant 50 coins and 5 dice through the animated reward granter, then "
                     "open a chest");
        app.add_flag("--test-reward-popup", testRewardPopup,
                     "once home shows, offer 10 coins in the reward popup, until they have been collected");
        for (size_t i = 0; i < std::size(kValueOptions); ++i) {
            const ValueOption& v = kValueOptions[i];
            given[i] = app.add_option(v.name, values[i], v.description)->type_name(v.placeholder);
        }
        app.add_flag("-h,--help", help, "show this help");
    }
};

}  // namespace

std::string Usage() {
    return CommandLine().app.help();
}

std::string NoDisplayNotice() {
    return "kestro: no display to open the window on: the game runs on an offscreen surface that nobody\n"
           "kestro: sees, until Ctrl-C (which saves and quits). Without a display, these do more\n"
           "kestro: (scripts/run.sh passes the same options on):\n"
           "    kestro --frames 600 --screenshot /tmp/kestro-home.png\n"
           "        ten seconds of play, then the last frame as a PNG\n"
           "    kestro --headless --frames 600\n"
           "        the same without drawing, as fast as the machine runs\n"
           "    kestro --headless --script tests/e2e/boot_to_home.txt\n"
           "        plays a script; its screenshot steps write PNGs\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    // An empty value ("--data-dir ''" or "--data-dir=") would quietly mean the default, or nothing at all;
    // the parser drops such values, so they are found here.
    for (size_t i = 0; i < args.size(); ++i)
        for (const ValueOption& v : kValueOptions)
            if ((args[i] == v.name && i + 1 < args.size() && args[i + 1].empty()) ||
                args[i] == std::string(v.name) + "=") {
                result.error = std::string(v.name) + " needs " + v.needs + ", not an empty value";
                return result;
            }
    CommandLine line;
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    try {
        line.app.parse(reversed);
    } catch (const CLI::ArgumentMismatch& e) {
        // A value option that ends the line has no value; anywhere else the next word is its value.
        for (const ValueOption& v : kValueOptions)
            if (!args.empty() && args.back() == v.name) {
                result.error = std::string(v.name) + " needs " + v.needs;
                return result;
            }
        result.error = e.what();
        return result;
    } catch (const CLI::ParseError& e) {
        result.error = e.what();
        return result;
    }
    if (auto extra = line.app.remaining(); !extra.empty()) {
        result.error = "unknown option " + extra.front();
        return result;
    }
    Options& o = result.options;
    o.headless = line.headless;
    o.realtime = line.realtime;
    o.startupReport = line.startupReport;
    o.highValueAd = line.highValueAd;
    o.testGrant = line.testGrant;
    o.testRewardPopup = line.testRewardPopup;
    o.help = line.help;
    for (size_t i = 0; i < std::size(kValueOptions); ++i) {
        if (line.given[i]->count() == 0) continue;
        if (std::string error = kValueOptions[i].store(line.values[i], o); !error.empty()) {
            result.error = std::move(error);
            return result;
        }
    }
    return result;
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/kestro";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/kestro";
    return "./kestro-data";
}

}  // namespace kestro::app
