#pragma once
// A locked queue of actions drained on the main thread, once a frame. The lock is held only to push
// and to pop: an action runs outside it, so actions may post more actions (they run in the same drain)
// and other threads never wait on a running action. An action that throws is reported and the rest
// still run.
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>

namespace kestro::engine {

class MainThreadQueue {
public:
    using Action = std::function<void()>;
    using FaultHandler = std::function<void(const std::string& what)>;
    explicit MainThreadQueue(FaultHandler onFault = {}) : onFault_(std::move(onFault)) {}

    void Post(Action action);  // any thread
    void Drain();              // main thread
    size_t Pending() const;
    void SetFaultHandler(FaultHandler onFault) { onFault_ = std::move(onFault); }

private:
    mutable std::mutex mutex_;
    std::deque<Action> queue_;
    FaultHandler onFault_;
};

}  // namespace kestro::engine
