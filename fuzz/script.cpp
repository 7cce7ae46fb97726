// The automation script: loaded, and when it loads and names no file to write (dump and screenshot
// steps with a path are only loaded), run for a few frames on an empty scene.
#include <cstdint>
#include <sstream>
#include <string_view>

#include "engine/FrameLoop.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/scene/Scene.h"

using namespace kestro::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FrameLoop loop;
    Scene scene(loop);
    std::ostringstream out;
    ScriptDriver driver(scene, loop, {}, &out);
    std::string_view script(reinterpret_cast<const char*>(data), size);
    if (!driver.Load(script)) return 0;
    if (script.find("screenshot") != std::string_view::npos) return 0;
    for (size_t at = script.find("dump"); at != std::string_view::npos; at = script.find("dump", at + 1)) {
        size_t end = script.find('\n', at);
        std::string_view rest = script.substr(at + 4, end == std::string_view::npos ? end : end - at - 4);
        if (rest.find_first_not_of(" \t\r") != std::string_view::npos) return 0;
    }
    driver.defaultTimeout = 0.05f;
    (void)driver.RunToEnd(20);
    return 0;
}
