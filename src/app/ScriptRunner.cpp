/*
 * Plays one script against the game and turns the driver's outcome into an exit code, with
 * failures written to err and the success line to out.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ostream>

#include "app/Game.h"
#include "engine/automation/ScriptDriver.h"

namespace kestro::app {

int RunScript(Game& game, const ScriptRunOptions& options, std::ostream& out, std::ostream& err) {
    engine::ScriptDriver driver(game.Scene(), game.Loop(), options.screenshot, &out);
    if (!driver.LoadFile(options.path)) {
        err << "kestro: script " << options.path << ": " << driver.Message() << "\n";
        return driver.ExitCode();
    }
    // RunToEnd is given an int, so a larger 64-bit limit is capped first: 3000000000 becomes
    // 2147483647 instead of wrapping.
    int code = driver.RunToEnd(int(std::min<int64_t>(options.maxFrames, INT32_MAX)));
    if (code != 0) {
        err << "kestro: script " << options.path << ": " << driver.Message() << "\n";
        return code;
    }
    // A silent pass cannot be told from a run that never played the script.
    out << "kestro: script passed: " << driver.StepsRun();
    // The total is added only when it differs: 3 run out of 5 reads "3 of 5 steps".
    if (driver.StepsRun() != driver.StepCount()) out << " of " << driver.StepCount();
    out << (driver.StepCount() == 1 ? " step" : " steps") << " (" << options.path << ")\n";
    return code;
}

}  // namespace kestro::app
