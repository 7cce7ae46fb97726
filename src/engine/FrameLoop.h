#pragma once
// The frame loop: owns game time and runs one frame at a time, in a fixed phase order.
//
//   input -> dispatcher drain -> delayed calls and routines -> updates -> tweens -> late updates -> render
//
// Everything that waits (delayed calls, periodic routines, coroutine resumptions) registers here and is
// run from the loop, never from inside another callback. Tests drive it by hand:
//   loop.Advance(0.5);   // steps fixed frames until half a second of game time has passed
//   loop.Frames(3);      // steps three whole frames
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kestro::engine {

enum class FramePhase { Input, Dispatch, Routines, Update, Tweens, LateUpdate, Render, Count };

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

    // Runs `fn` once after `seconds` of game time. `owner` lets CancelOwner drop everything of an object.
    TimerHandle CallAfter(double seconds, std::function<void()> fn, const void* owner = nullptr);
    // Runs `fn` every `interval` seconds of game time, the first time after `firstDelay`.
    TimerHandle CallEvery(double interval, std::function<void()> fn, double firstDelay, const void* owner = nullptr);
    TimerHandle CallEvery(double interval, std::function<void()> fn, const void* owner = nullptr) {
        return CallEvery(interval, std::move(fn), interval, owner);
    }
    // Runs `fn` once per frame in the given phase until cancelled.
    TimerHandle EveryFrame(std::function<void()> fn, const void* owner = nullptr,
                           FramePhase phase = FramePhase::Update);
    // Runs `fn` once, in the routines phase of the next frame (or this one, if that phase is still ahead).
    TimerHandle NextFrame(std::function<void()> fn, const void* owner = nullptr);
    void Cancel(TimerHandle handle);
    void CancelOwner(const void* owner);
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
    void RunTimers();
    void RunPhase(FramePhase phase);
    TimerHandle Add(std::unique_ptr<Timer> timer);

    double fixedDelta_;
    double time_ = 0, unscaledTime_ = 0, delta_ = 0, unscaledDelta_ = 0;
    int64_t frameCount_ = 0;
    uint64_t nextId_ = 1;
    bool quit_ = false;
    bool inRoutines_ = false;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Timer>> added_;
    std::vector<std::function<void()>> resumeQueue_;
    size_t resumeHead_ = 0;
    int64_t startSteady_;
};

}  // namespace kestro::engine
