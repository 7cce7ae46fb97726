#pragma once
// An ordered chain of awaitable triggers: each may open a popup and answers whether the chain goes on.
// The home screen runs one on every visit and the results screen runs its own.
//
//   AwaitableTriggers chain;
//   chain.triggers.push_back({"free_dice", false, nullptr, &freeDiceTrigger});
//   bool ranThrough = co_await chain.CheckTriggers(tasks);   // false: a trigger stopped it
#include <string>
#include <vector>

#include "engine/Task.h"
#include "foundation/AwaitablePromises.h"

namespace kestro {

class ChannelLogger;

class IAwaitableTrigger {
  public:
    virtual ~IAwaitableTrigger() = default;
    // Yes lets the chain go on; no stops it (as a rule because the trigger opened a popup).
    virtual engine::Task<bool> CheckTrigger() = 0;
};

struct AwaitableTrigger {
    std::string _sortingId;  // ordered and gated by it on the home screen
    bool _usePromise = false;
    AwaitableBoolPromise* _promiseTrigger = nullptr;
    IAwaitableTrigger* _awaitableTrigger = nullptr;

    const std::string& SortingID() const { return _sortingId; }
    // The promise's value with _usePromise, else the trigger's answer; a trigger that is missing answers
    // yes, so an unwired entry never stops the chain.
    engine::Task<bool> GetTriggerTask() const;
};

struct AwaitableTriggers {
    std::vector<AwaitableTrigger> triggers;

    void AddElement() { triggers.emplace_back(); }
    // Each trigger in list order, one frame apart; the first no ends the run with no. Empty: yes.
    // With `faults`, a trigger that throws is logged there at Error and ends the run with no, as a no
    // would; without, its fault propagates out of the run. A cancellation always propagates.
    engine::Task<bool> CheckTriggers(engine::TaskScheduler& tasks, const ChannelLogger* faults = nullptr) const;
};

}  // namespace kestro
