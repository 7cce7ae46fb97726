/*
 * Parses the command line, then builds, starts and runs the game, turning each failure into a
 * message on stderr and its own exit status.
 */
#include <cstdio>
#include <exception>

#include "app/Game.h"
#include "app/Options.h"
#include "engine/sdl/SdlBackend.h"

int main(int argc, char** argv) {
    using namespace kestro::app;
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    // Errors are tested before help, so "--help --frames x" exits 2 rather than 0.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "kestro: %s\n%s", parsed.error.c_str(), Usage().c_str());
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    // The handlers below go from specific to general: StoreUnavailableError and OptionError both
    // derive from std::runtime_error, so a std::exception handler placed first would take them and
    // lose their exit codes.
    try {
        // In the window unless --headless; the window falls back to headless where SDL cannot start.
        Game game(options);
        game.Start();
        return game.Run();
    } catch (const StoreUnavailableError& e) {
        std::fprintf(stderr, "kestro: the game cannot start: %s\n", e.what());
        if (!options.headless) kestro::engine::SdlBackend::ShowErrorBox("Kestro cannot start", e.what());
        return kStoreUnavailableExit;
    } catch (const OptionError& e) {
        std::fprintf(stderr, "kestro: %s\n%s", e.what(), Usage().c_str());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestro: %s\n", e.what());
        return 1;
    }
}
