#pragma once
// What every benchmark of the game's code starts from: the engine's pieces in manual mode, the game
// context over them and an asset registry. The dispatcher and the logging queue are hooked into the
// loop as in a started game.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/AppLifecycle.h"
#include "engine/Clock.h"
#include "engine/EngineLog.h"
#include "engine/FrameLoop.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "foundation/Asset.h"
#include "foundation/GameContext.h"

namespace kestro::bench {

struct BenchContext {
    engine::FrameLoop loop;
    engine::ManualClock clock;
    engine::Random random;
    engine::EngineLog engineLog;
    engine::RecordingCrashReporter crash;
    engine::MemoryKeyValueStore store;
    engine::AppLifecycle lifecycle;
    GameContext ctx{loop, clock, random, engineLog, crash, store, lifecycle};
    AssetRegistry registry{ctx};

    explicit BenchContext(uint64_t seed = 1) : random(seed) {
        engineLog.quietInfo = true;
        ctx.dispatcher.Attach();
        ctx.logging.EnsureInstanceExists();
    }
};

// A temporary folder for benchmarks on real files, removed with everything in it.
struct BenchDir {
    std::filesystem::path path;
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestro-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace kestro::bench
