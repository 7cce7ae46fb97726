#include "foundation/AwaitableTriggers.h"

namespace kestro {

engine::Task<bool> AwaitableTrigger::GetTriggerTask() const {
    if (_usePromise) {
        if (_promiseTrigger) co_return co_await _promiseTrigger->Get();
        co_return true;
    }
    if (_awaitableTrigger) co_return co_await _awaitableTrigger->CheckTrigger();
    co_return true;
}

engine::Task<bool> AwaitableTriggers::CheckTriggers(engine::TaskScheduler& tasks) const {
    // A copy: a trigger may change the list it belongs to while the chain waits on it.
    const std::vector<AwaitableTrigger> chain = triggers;
    for (const AwaitableTrigger& trigger : chain) {
        bool goOn = co_await trigger.GetTriggerTask();
        co_await tasks.NextFrame();
        if (!goOn) co_return false;
    }
    co_return true;
}

}  // namespace kestro
