/*
 * Runs posted actions one by one in posting order, taking the mutex afresh for each.
 */
#include "engine/MainThreadQueue.h"

namespace kestro::engine {

void MainThreadQueue::Post(Action action) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void MainThreadQueue::Drain() {
    for (;;) {
        // Declared outside the locked block, so the action and its captures are destroyed after
        // the mutex is released and their destructors may call Post.
        Action action;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            action = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            action();
        } catch (const std::exception& e) {
            if (onFault_) onFault_(e.what());
        } catch (...) {
            if (onFault_) onFault_("unknown exception");
        }
    }
}

}  // namespace kestro::engine
