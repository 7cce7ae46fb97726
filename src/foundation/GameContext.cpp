/*
 * Assembles the shared services over the engine objects passed in, which are held by reference and
 * must outlive the context. Logging is declared before the dispatcher because the dispatcher is
 * built with it.
 */
#include "foundation/GameContext.h"

#include "foundation/Events.h"

namespace kestro {

GameContext::GameContext(engine::FrameLoop& loop_, engine::Clock& clock_, engine::Random& random_,
                         engine::EngineLog& engineLog_, engine::CrashReporter& crash_, engine::KeyValueStore& store_,
                         engine::AppLifecycle& lifecycle_)
    : loop(loop_),
      clock(clock_),
      random(random_),
      engineLog(engineLog_),
      crash(crash_),
      store(store_),
      lifecycle(lifecycle_),
      logging(engineLog_, crash_),
      dispatcher(loop_, lifecycle_, logging),
      facade(&crash_) {
    facade.UnansweredRequest = [this](const std::string& command) {
        logging.Core().Log(UnansweredRequestMessage(command), LogSeverity::Warning);
    };
    // The logging framework's queue drains in the dispatch phase too, once it exists.
    loggingQueueHook_ = loop.EveryFrame(
        [this] {
            // Checked each frame, since the queue may come into being after construction.
            if (logging.QueueExists()) logging.DrainMainQueue();
        },
        nullptr, engine::FramePhase::Dispatch);
}

// The hook captures this context, so it must be cancelled before the loop, which lives on, could
// call it again.
GameContext::~GameContext() { loop.Cancel(loggingQueueHook_); }

}  // namespace kestro
