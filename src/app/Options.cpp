#include "app/Options.h"

#include <cstdlib>

#include "foundation/Serializers.h"

namespace kestro::app {

std::string Usage() {
    return "usage: kestro [options]\n"
           "  --headless            run without a window\n"
           "  --frames N            quit after N frames (headless frames advance 1/60 s each)\n"
           "  --data-dir DIR        where the player's data, logs and analytics go\n"
           "                        (default: $XDG_DATA_HOME/kestro or ~/.local/share/kestro)\n"
           "  --seed N              make the random generator reproducible\n"
           "  --remote-config SRC   remote configuration from a file or an https address\n"
           "  --screenshot FILE     after the last frame, write it as a PNG\n"
           "  --script FILE         run an automation script; exits 1 when an expectation fails\n"
           "  --help                show this help\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                result.error = a + " needs " + what;
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            auto v = value("a number of frames");
            if (!v) return result;
            int64_t n = 0;
            if (!TryParseInt64(*v, n) || n < 0) {
                result.error = "--frames needs a whole number of frames, not \"" + *v + "\"";
                return result;
            }
            o.frames = n;
        } else if (a == "--data-dir") {
            auto v = value("a folder");
            if (!v) return result;
            o.dataDir = *v;
        } else if (a == "--seed") {
            auto v = value("a number");
            if (!v) return result;
            int64_t n = 0;
            if (!TryParseInt64(*v, n)) {
                result.error = "--seed needs a whole number, not \"" + *v + "\"";
                return result;
            }
            o.seed = uint64_t(n);
        } else if (a == "--screenshot") {
            auto v = value("a file");
            if (!v) return result;
            o.screenshot = *v;
        } else if (a == "--script") {
            auto v = value("a file");
            if (!v) return result;
            o.script = *v;
        } else if (a == "--remote-config") {
            auto v = value("a file or an https address");
            if (!v) return result;
            o.remoteConfig = *v;
        } else {
            result.error = "unknown option " + a;
            return result;
        }
    }
    return result;
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/kestro";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/kestro";
    return "./kestro-data";
}

}  // namespace kestro::app
