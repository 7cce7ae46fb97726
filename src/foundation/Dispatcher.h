#pragma once
// The main-thread dispatcher: the one thread-safe entry point of the game. Any thread posts an action;
// the frame loop drains the queue once a frame, in posting order. An action posted by an action during
// the drain runs in the same drain. It also relays the back key.
#include <functional>

#include "engine/AppLifecycle.h"
#include "engine/FrameLoop.h"
#include "engine/MainThreadQueue.h"
#include "foundation/Subscription.h"

namespace kestro {

class LogUtils;

class Dispatcher {
public:
    Dispatcher(engine::FrameLoop& loop, engine::AppLifecycle& lifecycle, LogUtils& logging);
    ~Dispatcher();

    // Any thread.
    void RunOnMain(std::function<void()> action) { q.Post(std::move(action)); }
    // Starts a routine from the main thread's queue.
    void Enqueue(std::function<void()> routineStart) { q.Post(std::move(routineStart)); }

    // The dispatcher exists once the game scene is loaded; actions posted before wait for it.
    void Attach();
    bool Exists() const { return attached_; }

    // Raised when the back key went down this frame.
    [[nodiscard]] Subscription SubscribeBackPressed(std::function<void()> fn) { return OnBackPressed.Add(std::move(fn)); }
    ListenerList<> OnBackPressed;

    // Runs one drain (and the back key) at once; the frame loop calls it in its dispatch phase.
    void Update();
    size_t Pending() const { return q.Pending(); }

private:
    engine::FrameLoop& loop_;
    engine::AppLifecycle& lifecycle_;
    engine::MainThreadQueue q;
    engine::TimerHandle frameHook_;
    bool attached_ = false;
};

}  // namespace kestro
