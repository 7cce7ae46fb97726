#include "engine/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <utility>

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
    Subscription lifetime;  // cancels this call when the owner's lifetime ends
    bool cancelled = false;
    bool inHeap = false;
};

namespace {
// std::push_heap keeps the largest first; the earliest deadline (then creation) must come first.
struct Later {
    template <class D>
    bool operator()(const D& a, const D& b) const {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
};
}  // namespace

FrameLoop::FrameLoop(double fixedDelta) : fixedDelta_(fixedDelta), startSteady_(SteadyNowMicros()) {}

FrameLoop::~FrameLoop() {
    // Callbacks destroyed here may cancel other calls: they must find an empty loop, not a half-destroyed
    // one.
    auto dying = std::move(timers_);
    timers_.clear();
}

double FrameLoop::RealTimeSinceStartup() const {
    if (realTimeFromClock) return double(SteadyNowMicros() - startSteady_) / 1e6;
    return unscaledTime_;
}

TimerHandle FrameLoop::Add(std::unique_ptr<Timer> timer, Lifetime* lifetime) {
    uint64_t id = nextId_++;
    timer->id = id;
    timer->seq = id;
    if (lifetime) timer->lifetime = lifetime->OnEnd([this, id] { Cancel(TimerHandle{id}); });
    added_.push_back(timer.get());
    timers_.emplace(id, std::move(timer));
    return TimerHandle{id};
}

TimerHandle FrameLoop::CallAfter(double seconds, std::function<void()> fn, Lifetime* lifetime) {
    auto t = std::make_unique<Timer>();
    t->kind = TimerKind::Once;
    t->due = time_ + std::max(0.0, seconds);
    t->fn = std::move(fn);
    return Add(std::move(t), lifetime);
}

TimerHandle FrameLoop::CallEvery(double interval, std::function<void()> fn, double firstDelay,
                                 Lifetime* lifetime) {
    auto t = std::make_unique<Timer>();
    t->kind = TimerKind::Every;
    t->interval = std::max(interval, 1e-6);
    t->due = time_ + std::max(0.0, firstDelay);
    t->fn = std::move(fn);
    return Add(std::move(t), lifetime);
}

TimerHandle FrameLoop::EveryFrame(std::function<void()> fn, Lifetime* lifetime, FramePhase phase) {
    auto t = std::make_unique<Timer>();
    t->kind = TimerKind::Frame;
    t->phase = phase;
    t->fn = std::move(fn);
    return Add(std::move(t), lifetime);
}

TimerHandle FrameLoop::NextFrame(std::function<void()> fn, Lifetime* lifetime) {
    auto t = std::make_unique<Timer>();
    t->kind = TimerKind::NextFrame;
    t->fn = std::move(fn);
    return Add(std::move(t), lifetime);
}

void FrameLoop::Cancel(TimerHandle handle) {
    if (!handle) return;
    auto it = timers_.find(handle.id);
    if (it == timers_.end() || it->second->cancelled) return;
    Timer& t = *it->second;
    t.cancelled = true;
    if (t.inHeap) ++staleDue_;
    cancelled_.push_back(t.id);
    if (&t == running_) return;  // released with the timer at the end of the frame
    // Released now; destroyed last, as what the callback held may cancel further calls.
    auto fn = std::move(t.fn);
    auto lifetime = std::move(t.lifetime);
}

bool FrameLoop::IsScheduled(TimerHandle handle) const {
    auto it = timers_.find(handle.id);
    return it != timers_.end() && !it->second->cancelled;
}

void FrameLoop::PushDue(Timer& t) {
    heap_.push_back({t.due, t.seq, t.id});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
    t.inHeap = true;
}

void FrameLoop::MergeAdded() {
    for (Timer* t : added_) {
        if (t->cancelled) continue;
        switch (t->kind) {
            case TimerKind::Once:
            case TimerKind::Every:
                PushDue(*t);
                break;
            case TimerKind::Frame:
                frameCalls_[int(t->phase)].push_back(t);
                break;
            case TimerKind::NextFrame:
                nextFrame_.push_back(t);
                break;
        }
    }
    added_.clear();
}

void FrameLoop::Sweep() {
    while (!cancelled_.empty()) {
        sweeping_.swap(cancelled_);
        bool frameCalls = false, nextFrame = false;
        for (uint64_t id : sweeping_) {
            auto it = timers_.find(id);
            if (it == timers_.end()) continue;
            frameCalls |= it->second->kind == TimerKind::Frame;
            nextFrame |= it->second->kind == TimerKind::NextFrame;
        }
        auto gone = [](const Timer* t) { return t->cancelled; };
        if (frameCalls)
            for (auto& list : frameCalls_) std::erase_if(list, gone);
        if (nextFrame) std::erase_if(nextFrame_, gone);
        std::erase_if(added_, gone);
        // Destroying a callback may cancel more calls: those wait for the next round of this loop.
        for (uint64_t id : sweeping_) timers_.erase(id);
        sweeping_.clear();
    }
    // A heap mostly made of cancelled deadlines is rebuilt rather than left to drain by time.
    if (staleDue_ > 32 && staleDue_ * 2 > heap_.size()) {
        std::erase_if(heap_, [this](const Due& d) {
            auto it = timers_.find(d.id);
            return it == timers_.end() || it->second->cancelled || it->second->seq != d.seq;
        });
        std::make_heap(heap_.begin(), heap_.end(), Later{});
        staleDue_ = 0;
    }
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
    MergeAdded();

    // Delayed and periodic calls that are due, in order of their deadlines (then of their creation).
    // A periodic call that fell behind runs once per missed interval.
    while (!heap_.empty() && heap_.front().due <= time_ + kEpsilon) {
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        Due d = heap_.back();
        heap_.pop_back();
        auto it = timers_.find(d.id);
        if (it == timers_.end() || it->second->cancelled || it->second->seq != d.seq) {
            if (staleDue_ > 0) --staleDue_;
            continue;  // cancelled, perhaps by an earlier call of this pass
        }
        Timer* t = it->second.get();
        t->inHeap = false;
        if (t->kind == TimerKind::Once) {
            t->cancelled = true;
            cancelled_.push_back(t->id);
            auto fn = std::move(t->fn);
            fn();
        } else {
            t->due += t->interval;
            t->seq = nextId_++;
            Timer* outer = std::exchange(running_, t);  // the callback may cancel its own timer
            t->fn();
            running_ = outer;
            if (!t->cancelled) PushDue(*t);
        }
        DrainResumptions();
    }
    MergeAdded();

    // One-shot next-frame calls, including those queued by the calls above.
    nextFrameRun_.swap(nextFrame_);
    for (Timer* t : nextFrameRun_) {
        if (t->cancelled) continue;
        t->cancelled = true;
        cancelled_.push_back(t->id);
        auto fn = std::move(t->fn);
        fn();
        DrainResumptions();
    }
    nextFrameRun_.clear();
    MergeAdded();
}

void FrameLoop::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Routines) RunTimers();
    // Frame callbacks registered during this phase start with the next frame.
    auto& calls = frameCalls_[int(phase)];
    const size_t count = calls.size();
    for (size_t i = 0; i < count; ++i) {
        Timer* t = calls[i];
        if (t->cancelled) continue;
        Timer* outer = std::exchange(running_, t);
        t->fn();
        running_ = outer;
    }
    MergeAdded();
    DrainResumptions();
}

void FrameLoop::Step(double delta) {
    unscaledDelta_ = delta;
    delta_ = delta * timeScale;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    ++frameCount_;
    // What was registered between frames takes part from this frame's first phase.
    MergeAdded();
    for (int p = 0; p < int(FramePhase::Count); ++p) RunPhase(FramePhase(p));
    Sweep();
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
