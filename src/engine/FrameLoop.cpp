#include "engine/FrameLoop.h"

#include <algorithm>
#include <chrono>

namespace kestro::engine {

namespace {
// Deadlines are compared with a little slack so that 60 steps of 1/60 s reach a one-second deadline.
constexpr double kEpsilon = 1e-9;

int64_t SteadyNowMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

enum class TimerKind { Once, Every, Frame, NextFrame };

struct FrameLoop::Timer {
    uint64_t id = 0;
    TimerKind kind = TimerKind::Once;
    double due = 0;
    double interval = 0;
    uint64_t seq = 0;
    FramePhase phase = FramePhase::Update;
    std::function<void()> fn;
    const void* owner = nullptr;
    bool cancelled = false;
};


FrameLoop::FrameLoop(double fixedDelta) : fixedDelta_(fixedDelta), startSteady_(SteadyNowMicros()) {}
FrameLoop::~FrameLoop() = default;

double FrameLoop::RealTimeSinceStartup() const {
    if (realTimeFromClock) return double(SteadyNowMicros() - startSteady_) / 1e6;
    return unscaledTime_;
}

TimerHandle FrameLoop::Add(std::unique_ptr<Timer> timer) {
    timer->id = nextId_++;
    timer->seq = timer->id;
    TimerHandle handle{timer->id};
    added_.push_back(std::move(timer));
    return handle;
}

TimerHandle FrameLoop::CallAfter(double seconds, std::function<void()> fn, const void* owner) {
    auto t = std::make_unique<Timer>();
    t->kind = TimerKind::Once;
    t->due = time_ + std::max(0.0, seconds);
    t->fn = std::move(fn);
    t->owner = owner;
    return Add(std::move(t));
}

TimerHandle FrameLoop::CallEvery(double interval, std::function<void()> fn, double firstDelay, const void* owner) {
    auto t = std::make_unique<Timer>();
    t->kind = TimerKind::Every;
    t->interval = std::max(interval, 1e-6);
    t->due = time_ + std::max(0.0, firstDelay);
    t->fn = std::move(fn);
    t->owner = owner;
    return Add(std::move(t));
}

TimerHandle FrameLoop::EveryFrame(std::function<void()> fn, const void* owner, FramePhase phase) {
    auto t = std::make_unique<Timer>();
    t->kind = TimerKind::Frame;
    t->phase = phase;
    t->fn = std::move(fn);
    t->owner = owner;
    return Add(std::move(t));
}

TimerHandle FrameLoop::NextFrame(std::function<void()> fn, const void* owner) {
    auto t = std::make_unique<Timer>();
    t->kind = TimerKind::NextFrame;
    t->fn = std::move(fn);
    t->owner = owner;
    return Add(std::move(t));
}

void FrameLoop::Cancel(TimerHandle handle) {
    if (!handle) return;
    for (auto& t : timers_)
        if (t->id == handle.id) t->cancelled = true;
    for (auto& t : added_)
        if (t->id == handle.id) t->cancelled = true;
}

void FrameLoop::CancelOwner(const void* owner) {
    if (!owner) return;
    for (auto& t : timers_)
        if (t->owner == owner) t->cancelled = true;
    for (auto& t : added_)
        if (t->owner == owner) t->cancelled = true;
}

bool FrameLoop::IsScheduled(TimerHandle handle) const {
    for (auto& t : timers_)
        if (t->id == handle.id) return !t->cancelled;
    for (auto& t : added_)
        if (t->id == handle.id) return !t->cancelled;
    return false;
}

void FrameLoop::Resume(std::coroutine_handle<> handle) {
    resumeQueue_.emplace_back([handle] { handle.resume(); });
}

void FrameLoop::Post(std::function<void()> fn) { resumeQueue_.push_back(std::move(fn)); }

void FrameLoop::DrainResumptions() {
    if (inRoutines_) return;  // already draining further up the stack: never nest
    inRoutines_ = true;
    // Index-based: actions may queue more actions, which run in this same drain.
    while (resumeHead_ < resumeQueue_.size()) {
        auto fn = std::move(resumeQueue_[resumeHead_]);
        ++resumeHead_;
        fn();
    }
    resumeQueue_.clear();
    resumeHead_ = 0;
    inRoutines_ = false;
}

void FrameLoop::RunTimers() {
    // Timers added before this pass take part now. Those added by the calls of this pass wait for the
    // next frame: a call that schedules itself with no delay would otherwise never let the frame end.
    auto merge = [this] {
        for (auto& t : added_) timers_.push_back(std::move(t));
        added_.clear();
    };
    merge();

    // Delayed and periodic calls that are due, in order of their deadlines (then of their creation).
    // A periodic call that fell behind runs once per missed interval.
    std::vector<Timer*> due;
    for (;;) {
        due.clear();
        for (auto& t : timers_) {
            if (t->cancelled || (t->kind != TimerKind::Once && t->kind != TimerKind::Every)) continue;
            if (t->due <= time_ + kEpsilon) due.push_back(t.get());
        }
        if (due.empty()) break;
        std::sort(due.begin(), due.end(), [](const Timer* a, const Timer* b) {
            return a->due != b->due ? a->due < b->due : a->seq < b->seq;
        });
        for (Timer* t : due) {
            if (t->cancelled) continue;  // cancelled by an earlier call of this pass
            auto fn = t->fn;             // the callback may cancel its own timer
            if (t->kind == TimerKind::Once) {
                t->cancelled = true;
            } else {
                t->due += t->interval;
                t->seq = nextId_++;
            }
            fn();
            DrainResumptions();
        }
    }
    merge();

    // One-shot next-frame calls, including those queued by the calls above.
    std::vector<Timer*> nextFrame;
    for (auto& t : timers_)
        if (!t->cancelled && t->kind == TimerKind::NextFrame) nextFrame.push_back(t.get());
    for (Timer* t : nextFrame) {
        if (t->cancelled) continue;
        t->cancelled = true;
        auto fn = std::move(t->fn);
        fn();
        DrainResumptions();
    }
    merge();
}

void FrameLoop::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Routines) RunTimers();
    // Frame callbacks registered during this phase start with the next frame.
    size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        Timer* t = timers_[i].get();
        if (t->cancelled || t->kind != TimerKind::Frame || t->phase != phase) continue;
        t->fn();
    }
    for (auto& t : added_) timers_.push_back(std::move(t));
    added_.clear();
    DrainResumptions();
}

void FrameLoop::Step(double delta) {
    unscaledDelta_ = delta;
    delta_ = delta * timeScale;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    ++frameCount_;
    // What was registered between frames takes part from this frame's first phase.
    for (auto& t : added_) timers_.push_back(std::move(t));
    added_.clear();
    for (int p = 0; p < int(FramePhase::Count); ++p) RunPhase(FramePhase(p));
    // Drop finished timers.
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->cancelled; });
}

void FrameLoop::Advance(double seconds) {
    double target = unscaledTime_ + seconds;
    while (unscaledTime_ < target - kEpsilon) {
        double step = std::min(fixedDelta_, target - unscaledTime_);
        Step(step);
    }
}

void FrameLoop::Frames(int count) {
    for (int i = 0; i < count; ++i) Step(fixedDelta_);
}

}  // namespace kestro::engine
