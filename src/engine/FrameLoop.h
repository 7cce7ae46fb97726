#pragma once
// The frame loop: owns game time and runs one frame at a time, in a fixed phase order.
//
//   input -> delayed calls and routines -> updates -> dispatcher drain -> tweens -> late updates -> render
//
// The drain follows the updates so that what a frame's routines and updates queue for the main thread
// (a system's start-up report, a variable's notification) is handled in that frame, not a frame later.
//
// Everything that waits (delayed calls, periodic routines, coroutine resumptions) registers here and is
// run from the loop, never from inside another callback. Tests drive it by hand:
//   loop.Advance(0.5);   // steps fixed frames until half a second of game time has passed
//   loop.Frames(3);      // steps three whole frames
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Lifetime.h"

namespace kestro::engine {

enum class FramePhase { Input, Routines, Update, Dispatch, Tweens, LateUpdate, Render, Count };

// Handle of a scheduled call. Cancelling an expired or cancelled handle is harmless.
struct TimerHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TimerHandle&) const = default;
};

class FrameLoop {
public:
    explicit FrameLoop(double fixedDelta = 1.0 / 60.0);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Time. Game time is scaled by timeScale; unscaled time is not.
    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    double DeltaTime() const { return delta_; }
    double UnscaledDeltaTime() const { return unscaledDelta_; }
    int64_t FrameCount() const { return frameCount_; }
    // Real seconds since the loop was created (wall time; in manual mode it follows unscaled time).
    double RealTimeSinceStartup() const;
    double FixedDelta() const { return fixedDelta_; }
    double timeScale = 1.0;
    // When true, RealTimeSinceStartup follows the steady clock rather than unscaled game time.
    bool realTimeFromClock = false;

    // Runs `fn` once after `seconds` of game time. A call bound to `lifetime` never runs after it ends.
    TimerHandle CallAfter(double seconds, std::function<void()> fn, Lifetime* lifetime = nullptr);
    // Runs `fn` every `interval` seconds of game time, the first time after `firstDelay`.
    TimerHandle CallEvery(double interval, std::function<void()> fn, double firstDelay,
                          Lifetime* lifetime = nullptr);
    TimerHandle CallEvery(double interval, std::function<void()> fn, Lifetime* lifetime = nullptr) {
        return CallEvery(interval, std::move(fn), interval, lifetime);
    }
    // Runs `fn` once per frame in the given phase until cancelled.
    TimerHandle EveryFrame(std::function<void()> fn, Lifetime* lifetime = nullptr,
                           FramePhase phase = FramePhase::Update);
    // Runs `fn` once, in the routines phase of the next frame (or this one, if that phase is still ahead).
    TimerHandle NextFrame(std::function<void()> fn, Lifetime* lifetime = nullptr);
    // Drops the call (and what its callback holds); an expired or cancelled handle is harmless.
    void Cancel(TimerHandle handle);
    bool IsScheduled(TimerHandle handle) const;

    // Queues a coroutine to resume from the loop's queue, in the routines phase. Resumptions never nest:
    // a resumption queued while the queue drains runs in the same drain, after those queued before it.
    void Resume(std::coroutine_handle<> handle);
    // Queues a plain action the same way.
    void Post(std::function<void()> fn);

    // One frame of `delta` seconds (scaled by timeScale for game time).
    void Step(double delta);
    void Step() { Step(fixedDelta_); }
    // Manual mode: steps fixed frames until `seconds` of unscaled time have passed; the last frame is shorter
    // when needed, so the loop lands exactly on the target time.
    void Advance(double seconds);
    void Frames(int count);

    // Runs only the resumption queue (used by code that must settle coroutines without a frame).
    void DrainResumptions();

    // Requests the game to stop; the driver checks QuitRequested.
    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

private:
    struct Timer;
    // Delayed and periodic calls by deadline, then creation; entries of cancelled calls are skipped when
    // they come up (a periodic call's older entries too: `seq` tells the current one).
    struct Due {
        double due;
        uint64_t seq;
        uint64_t id;
    };
    void RunTimers();
    void RunPhase(FramePhase phase);
    TimerHandle Add(std::unique_ptr<Timer> timer, Lifetime* lifetime);
    void MergeAdded();
    void PushDue(Timer& t);
    void Sweep();

    double fixedDelta_;
    double time_ = 0, unscaledTime_ = 0, delta_ = 0, unscaledDelta_ = 0;
    int64_t frameCount_ = 0;
    uint64_t nextId_ = 1;
    bool quit_ = false;
    bool inRoutines_ = false;
    std::unordered_map<uint64_t, std::unique_ptr<Timer>> timers_;  // every live call, by id
    std::vector<Due> heap_;
    size_t staleDue_ = 0;                                     // heap entries of cancelled calls
    std::vector<Timer*> frameCalls_[int(FramePhase::Count)];  // per phase, in creation order
    std::vector<Timer*> nextFrame_, nextFrameRun_;
    std::vector<Timer*> added_;                   // waiting to take part (see RunTimers)
    std::vector<uint64_t> cancelled_, sweeping_;  // erased at the end of the frame
    Timer* running_ = nullptr;                    // its callback must not be destroyed while it runs
    std::vector<std::function<void()>> resumeQueue_;
    size_t resumeHead_ = 0;
    int64_t startSteady_;
};

}  // namespace kestro::engine
