#pragma once
// What the game's code is given instead of globals: the engine's loop, clock, random generator, logs
// and store, and the foundation's shared services built on them. The composition root creates one;
// assets reach it through their registry.
#include "engine/AppLifecycle.h"
#include "engine/Clock.h"
#include "engine/EngineLog.h"
#include "engine/FrameLoop.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/RemoteConfig.h"
#include "engine/Task.h"
#include "foundation/Dispatcher.h"
#include "foundation/Facade.h"
#include "foundation/Logging.h"

namespace kestro {

class GameContext {
public:
    GameContext(engine::FrameLoop& loop_, engine::Clock& clock_, engine::Random& random_,
                engine::EngineLog& engineLog_, engine::CrashReporter& crash_, engine::KeyValueStore& store_,
                engine::AppLifecycle& lifecycle_);
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    engine::FrameLoop& loop;
    engine::Clock& clock;
    engine::Random& random;
    engine::EngineLog& engineLog;
    engine::CrashReporter& crash;
    engine::KeyValueStore& store;
    engine::AppLifecycle& lifecycle;
    // The remote-config service; the composition root may replace the default (embedded values only).
    engine::RemoteConfigService* remoteConfig = &defaultRemoteConfig;
    engine::DocumentRemoteConfig defaultRemoteConfig;

    // Awaitable waits (delays, next frame, conditions) on the loop.
    engine::TaskScheduler tasks{loop};
    LogUtils logging;
    Dispatcher dispatcher;
    Facade facade;

private:
    engine::TimerHandle loggingQueueHook_;
};

}  // namespace kestro
