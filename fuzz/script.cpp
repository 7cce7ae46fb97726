// The automation script's parser. Scripts are only loaded here: running one would write the files
// its dump and screenshot steps name.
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
    (void)driver.Load(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
