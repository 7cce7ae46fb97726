/*
 * Walks a chain of triggers as one coroutine. CheckTriggers awaits GetTriggerTask for each entry,
 * which picks the promise or the trigger object by the entry's flag, and the bool that comes back
 * decides whether the loop goes on.
 */
#include "foundation/AwaitableTriggers.h"

#include "foundation/Logging.h"

namespace kestro {

engine::Task<bool> AwaitableTrigger::GetTriggerTask() const {
    if (_usePromise) {
        if (_promiseTrigger) co_return co_await _promiseTrigger->Get();
        co_return true;
    }
    if (_awaitableTrigger) co_return co_await _awaitableTrigger->CheckTrigger();
    co_return true;
}

engine::Task<bool> AwaitableTriggers::CheckTriggers(engine::TaskScheduler& tasks,
                                                    const ChannelLogger* faults) const {
    // A copy: a trigger may change the list it belongs to while the chain waits on it.
    const std::vector<AwaitableTrigger> chain = triggers;
    for (const AwaitableTrigger& trigger : chain) {
        bool goOn = false;
        if (!faults) {
            goOn = co_await trigger.GetTriggerTask();
        } else {
            try {
                goOn = co_await trigger.GetTriggerTask();
            } catch (const engine::OperationCanceled&) {
                // Rethrown before the general handler can see it, so a cancellation is neither
                // logged as a failure nor turned into a no.
                throw;
            } catch (const std::exception& e) {
                faults->Exception(e, LogSeverity::Error,
                                  "the trigger \"" + trigger.SortingID() + "\" failed; the chain ends here");
                co_return false;
            }
        }
        // The frame also passes after a no, but a caught fault has already returned without it.
        co_await tasks.NextFrame();
        if (!goOn) co_return false;
    }
    co_return true;
}

}  // namespace kestro
