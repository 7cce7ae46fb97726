#pragma once
// Awaitable tasks: game code that waits, written as C++20 coroutines.
//
// A function returning Task<T> starts at once and runs until its first co_await. It may wait only on
// things that register with the frame loop (Delay, NextFrame, WaitUntil, another Task, a completion
// source), and every wake-up is queued on the loop and run from its drain, never inside the code that
// caused it. A TaskScheduler, made once next to the loop, hands out the loop's waits:
//
//   Task<int> Roll(TaskScheduler& tasks, Die& die, CancellationToken token) {
//       co_await tasks.Delay(0.33, token);                                  // game time
//       co_await tasks.WaitUntil([&die] { return die.Settled(); }, token);  // checked once a frame
//       co_return die.Face();
//   }
//   scope_.Run(Roll(tasks_, die_, token), onFault);  // stopped when the screen owning scope_ goes
//
// A Task returned by a coroutine owns it: destroying the Task, or the TaskScope holding it, destroys the
// coroutine where it waits, so none of its code runs afterwards. FireAndForget lets a task run on its own
// until it ends. A cancelled token ends a wait early with OperationCanceled, which ends the task as
// cancelled unless the task catches it.
//
// Main thread only. The loop and the scheduler must outlive the tasks that wait on them. A coroutine
// lambda's captures live in the lambda object, so keep that object alive as long as its task, or pass what
// it needs as parameters.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/FrameLoop.h"

namespace kestro::engine {

// Thrown at a wait whose token was cancelled, and by awaiting a cancelled task.
class OperationCanceled : public std::exception {
  public:
    const char* what() const noexcept override { return "operation cancelled"; }
};

enum class TaskStatus { Running, Succeeded, Faulted, Cancelled };

// Receives the message of a task's fault.
using FaultHandler = std::function<void(std::string_view what)>;

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;
class TaskScheduler;

namespace detail {

// A node of an intrusive list. A wait links one into what it waits on and unlinks it when destroyed, so a
// coroutine destroyed mid-wait leaves nothing behind that would call it.
struct Link {
    Link() = default;
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    ~Link() { Unlink(); }
    void Unlink() {
        if (!prev) return;
        prev->next = next;
        next->prev = prev;
        prev = next = nullptr;
    }
    Link* prev = nullptr;
    Link* next = nullptr;
    std::function<void()> fire;
};

class LinkList {
  public:
    LinkList() { head_.prev = head_.next = &head_; }
    LinkList(const LinkList&) = delete;
    LinkList& operator=(const LinkList&) = delete;
    ~LinkList();
    bool Empty() const { return head_.next == &head_; }
    void PushBack(Link& link);
    // Moves every node of `from` to the end of this list.
    void TakeAll(LinkList& from);
    // Unlinks and fires each node in order. A node may destroy itself or others while firing.
    void FireAll();

  private:
    Link head_;
};

struct CancelState {
    bool cancelled = false;
    LinkList links;
};

class LoopWaitBase;

}  // namespace detail

// Keeps a callback registered on a token; destroying or resetting it unregisters the callback.
class [[nodiscard]] CancellationRegistration {
  public:
    CancellationRegistration() = default;
    void Reset() { link_.reset(); }

  private:
    friend class CancellationToken;
    std::unique_ptr<detail::Link> link_;
};

// The view of a cancellation that waits observe. A default token is never cancelled.
class CancellationToken {
  public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    bool CanBeCancelled() const { return state_ != nullptr; }
    void ThrowIfCancellationRequested() const;
    // Runs `fn` when the token is cancelled, or at once if it already is.
    CancellationRegistration Register(std::function<void()> fn) const;

  private:
    friend class CancellationTokenSource;
    friend class detail::LoopWaitBase;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> state) : state_(std::move(state)) {}
    void Attach(detail::Link& link) const;
    std::shared_ptr<detail::CancelState> state_;
};

// The side that cancels. Copies share one cancellation.
class CancellationTokenSource {
  public:
    CancellationTokenSource() : state_(std::make_shared<detail::CancelState>()) {}
    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_->cancelled; }
    // Runs the registered callbacks, once; later calls do nothing.
    void Cancel();

  private:
    std::shared_ptr<detail::CancelState> state_;
};

namespace detail {

// What a task's handles, its coroutine and its awaiters share. It outlives the coroutine, so a finished
// task can still be asked for its result.
class StateBase : public std::enable_shared_from_this<StateBase> {
  public:
    bool Done() const { return status != TaskStatus::Running; }
    // Settles the task, queues the wake-up of its awaiters and runs its callbacks.
    void Finish(TaskStatus outcome, std::exception_ptr failure) noexcept;
    void AddCallback(std::function<void()> fn);
    // Ends the coroutine: destroyed where it waits or, when it is running, stopped at its next co_await.
    void Stop() noexcept;
    // Queues the resumption of this task's suspended coroutine on `on`. The queued action holds the state,
    // not the frame, so a frame destroyed before the drain reaches it is simply not resumed.
    void Wake(FrameLoop& on);
    // The same, without allocating, from one of the loop's own callbacks: the loop drains right after them.
    void WakeFromLoop(FrameLoop& on);
    // For a task that did not succeed: rethrows its fault, or throws OperationCanceled.
    [[noreturn]] void RethrowFailure() const;

    TaskStatus status = TaskStatus::Running;
    std::exception_ptr error;
    FrameLoop* loop = nullptr;  // where this task's awaiters are woken
    LinkList waiters;
    std::vector<std::function<void()>> callbacks;
    std::coroutine_handle<> frame;  // the coroutine, until it ends
    bool suspended = false;
    bool stopRequested = false;

  private:
    void ResumeFrame();
    std::shared_ptr<StateBase> queuedSelf_;  // keeps the state while a WakeFromLoop action waits
};

template <class T>
struct State : StateBase {
    const T& Value() const {
        if (status != TaskStatus::Succeeded) RethrowFailure();
        return *value;
    }
    std::optional<T> value;
};

template <>
struct State<void> : StateBase {
    void Value() const {
        if (status != TaskStatus::Succeeded) RethrowFailure();
    }
};

class TaskBase;
struct Access {
    static const std::shared_ptr<StateBase>& StateOf(const TaskBase& task);
    static std::shared_ptr<StateBase> Release(TaskBase& task);
};

// The untyped part of Task<T>: ownership of the coroutine and the queries.
class TaskBase {
  public:
    TaskBase() = default;
    TaskBase(TaskBase&&) noexcept = default;
    TaskBase& operator=(TaskBase&& other) noexcept {
        if (this != &other) {
            Cancel();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    ~TaskBase() { Cancel(); }

    TaskStatus Status() const { return state_ ? state_->status : TaskStatus::Running; }
    bool IsDone() const { return state_ && state_->Done(); }
    bool IsSucceeded() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCancelled() const { return Status() == TaskStatus::Cancelled; }
    // Runs `fn` when the task ends, inside the code that ends it, or at once if it has ended. It must not
    // throw.
    void OnCompleted(std::function<void()> fn) const;
    // Stops the coroutine where it waits; the task ends cancelled. A task of a completion source is the
    // source's to settle, so this leaves it alone.
    void Cancel() noexcept {
        if (state_) state_->Stop();
    }

  protected:
    explicit TaskBase(std::shared_ptr<StateBase> state) : state_(std::move(state)) {}
    std::shared_ptr<StateBase> state_;

  private:
    friend struct Access;
};

inline const std::shared_ptr<StateBase>& Access::StateOf(const TaskBase& task) {
    return task.state_;
}
inline std::shared_ptr<StateBase> Access::Release(TaskBase& task) {
    return std::move(task.state_);
}

// What a task may co_await besides another task: each wait registers with the loop.
template <class W>
concept Waitable = requires(std::remove_reference_t<W>& w, StateBase& waiting) {
    { w.Ready() } -> std::convertible_to<bool>;
    { w.Loop() } -> std::same_as<FrameLoop&>;
    w.Arm(waiting);
    w.Resume();
};

// Every co_await inside a task goes through this: a task asked to stop throws at its next wait, and the
// suspension is recorded so that Stop may destroy the frame and Wake may resume it.
template <class W>
class Guard {
  public:
    template <class... Args>
    explicit Guard(StateBase& self, Args&&... args) : self_(self), wait_(std::forward<Args>(args)...) {}
    bool await_ready() {
        if (self_.stopRequested) throw OperationCanceled();
        return wait_.Ready();
    }
    void await_suspend(std::coroutine_handle<>) {
        if (!self_.loop) self_.loop = &wait_.Loop();
        self_.suspended = true;
        wait_.Arm(self_);
    }
    decltype(auto) await_resume() { return wait_.Resume(); }

  private:
    StateBase& self_;
    W wait_;
};

// Waits for another task; yields a copy of its value so that several coroutines may await one task.
template <class U>
class TaskWait {
  public:
    explicit TaskWait(const TaskBase& task)
        : state_(std::static_pointer_cast<State<U>>(Access::StateOf(task))) {
        if (!state_) throw std::logic_error("awaiting an empty task");
    }
    bool Ready() const { return state_->Done(); }
    FrameLoop& Loop() const {
        // A task that has not ended is waiting on something of the loop's, which told it the loop.
        if (!state_->loop) throw std::logic_error("awaiting a task that is not waiting on a loop");
        return *state_->loop;
    }
    void Arm(StateBase& waiting) {
        link_.fire = [this, &waiting] { waiting.Wake(*state_->loop); };
        state_->waiters.PushBack(link_);
    }
    U Resume() const { return state_->Value(); }

  private:
    std::shared_ptr<State<U>> state_;
    Link link_;  // after state_: unlinked before the state may go
};

class PromiseBase {
  public:
    explicit PromiseBase(std::shared_ptr<StateBase> state) : state_(std::move(state)) {}
    ~PromiseBase();
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept;
    void unhandled_exception() noexcept;

    template <class U>
    Guard<TaskWait<U>> await_transform(Task<U>& task) {
        return Guard<TaskWait<U>>(*state_, task);
    }
    template <class U>
    Guard<TaskWait<U>> await_transform(Task<U>&& task) {
        return Guard<TaskWait<U>>(*state_, task);
    }
    // Loop waits are temporaries of the co_await expression, which live until the coroutine resumes.
    template <Waitable W>
    auto await_transform(W&& wait) {
        return Guard<std::remove_reference_t<W>&>(*state_, wait);
    }

  protected:
    std::shared_ptr<StateBase> state_;

  private:
    TaskStatus outcome_ = TaskStatus::Succeeded;
    std::exception_ptr failure_;
};

template <class T>
class Promise : public PromiseBase {
  public:
    Promise() : PromiseBase(std::make_shared<State<T>>()) {
        state_->frame = std::coroutine_handle<Promise>::from_promise(*this);
    }
    Task<T> get_return_object() { return Task<T>(std::static_pointer_cast<State<T>>(state_)); }
    template <class U = T>
    void return_value(U&& value) {
        static_cast<State<T>&>(*state_).value.emplace(std::forward<U>(value));
    }
};

template <>
class Promise<void> : public PromiseBase {
  public:
    Promise() : PromiseBase(std::make_shared<State<void>>()) {
        state_->frame = std::coroutine_handle<Promise>::from_promise(*this);
    }
    Task<void> get_return_object();
    void return_void() {}
};

// The scheduler's waits: a timer or a place among the next frame's waits, and a token that may end the
// wait first.
class LoopWaitBase {
  public:
    LoopWaitBase(const LoopWaitBase&) = delete;
    LoopWaitBase& operator=(const LoopWaitBase&) = delete;
    FrameLoop& Loop() const { return loop_; }

  protected:
    LoopWaitBase(TaskScheduler& scheduler, CancellationToken token);
    ~LoopWaitBase() { Disarm(); }
    void ThrowIfCancelled() const { token_.ThrowIfCancellationRequested(); }
    void Begin(StateBase& waiting);
    void JoinNextFrame();  // frameLink_ fires in the next frame's routines phase
    // Wakes the waiting task once, from a loop callback; the registration has ended.
    void WakeFromLoop();
    void Disarm();
    // In Resume: throws if the token or a failure ended the wait.
    void Conclude() const;

    TaskScheduler& scheduler_;
    FrameLoop& loop_;
    TimerHandle timer_;  // cleared by the timer's own callback when it runs
    Link frameLink_;
    std::exception_ptr failure_;

  private:
    CancellationToken token_;
    Link cancelLink_;  // after token_: unlinked before the token may go
    StateBase* waiting_ = nullptr;
    bool cancelled_ = false;
};

class DelayWait : public LoopWaitBase {
  public:
    DelayWait(TaskScheduler& scheduler, double seconds, CancellationToken token)
        : LoopWaitBase(scheduler, std::move(token)), seconds_(seconds) {}
    bool Ready() const {
        ThrowIfCancelled();
        return false;
    }
    void Arm(StateBase& waiting);
    void Resume() const { Conclude(); }

  private:
    double seconds_;
};

class NextFrameWait : public LoopWaitBase {
  public:
    NextFrameWait(TaskScheduler& scheduler, CancellationToken token)
        : LoopWaitBase(scheduler, std::move(token)) {
        frameLink_.fire = [this] { WakeFromLoop(); };
    }
    bool Ready() const {
        ThrowIfCancelled();
        return false;
    }
    void Arm(StateBase& waiting) {
        Begin(waiting);
        JoinNextFrame();
    }
    void Resume() const { Conclude(); }
};

class PredicateWait : public LoopWaitBase {
  public:
    PredicateWait(TaskScheduler& scheduler, std::function<bool()> predicate, CancellationToken token);
    bool Ready() const {
        ThrowIfCancelled();
        return predicate_();
    }
    void Arm(StateBase& waiting);
    void Resume() const { Conclude(); }

  private:
    void Check();
    std::function<bool()> predicate_;
};

// Waits on several tasks: for the first to end (Any), or for all to succeed or one to fail (All).
class GroupWait {
  public:
    enum class Mode { Any, All };
    static constexpr size_t kNone = size_t(-1);
    GroupWait(Mode mode, std::vector<std::shared_ptr<StateBase>> states);
    bool Ready();
    FrameLoop& Loop() const;
    void Arm(StateBase& waiting);
    // Any: the index of the first task to end. All: kNone, or rethrows the failure of the first to fail.
    size_t Resume() const;

  private:
    void Ended(size_t index);
    Mode mode_;
    std::vector<std::shared_ptr<StateBase>> states_;
    std::unique_ptr<Link[]> links_;  // after states_: unlinked before the states may go
    StateBase* waiting_ = nullptr;
    size_t pending_ = 0;
    size_t index_ = kNone;
};

// Waits for a task to end or for a deadline, whichever comes first.
class DeadlineWait {
  public:
    DeadlineWait(FrameLoop& loop, std::shared_ptr<StateBase> state, double seconds);
    DeadlineWait(const DeadlineWait&) = delete;
    DeadlineWait& operator=(const DeadlineWait&) = delete;
    ~DeadlineWait();
    bool Ready() const { return state_->Done(); }
    FrameLoop& Loop() const { return loop_; }
    void Arm(StateBase& waiting);
    bool Resume() const { return inTime_; }

  private:
    FrameLoop& loop_;
    std::shared_ptr<StateBase> state_;
    double seconds_;
    Link link_;
    TimerHandle timer_;
    bool inTime_ = true;
};

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
Stored<T> StoredResult(const Task<T>& task) {
    if constexpr (std::is_void_v<T>) {
        task.Result();
        return {};
    } else {
        return task.Result();
    }
}

std::vector<std::shared_ptr<StateBase>> StatesOf(const std::vector<TaskBase*>& tasks);
template <class T>
std::vector<std::shared_ptr<StateBase>> StatesOf(std::vector<Task<T>>& tasks) {
    std::vector<TaskBase*> all;
    for (auto& task : tasks) all.push_back(&task);
    return StatesOf(all);
}
void ReportFaults(const TaskBase& task, FaultHandler onFault);
void Detach(TaskBase task, FaultHandler onFault);

}  // namespace detail

// A running or finished piece of work yielding a T. Move-only; see the top of this file for ownership.
template <class T>
class [[nodiscard]] Task : public detail::TaskBase {
  public:
    using promise_type = detail::Promise<T>;
    Task() = default;

    // The value of a task that succeeded. Rethrows the fault of a faulted task, throws OperationCanceled for
    // a cancelled one and std::logic_error for one still running.
    std::conditional_t<std::is_void_v<T>, void, std::add_lvalue_reference_t<const T>> Result() const {
        if (!state_) throw std::logic_error("empty task");
        return static_cast<const detail::State<T>&>(*state_).Value();
    }

  private:
    friend class detail::Promise<T>;
    friend class TaskCompletionSource<T>;
    explicit Task(std::shared_ptr<detail::State<T>> state) : TaskBase(std::move(state)) {}
};

inline Task<void> detail::Promise<void>::get_return_object() {
    return Task<void>(std::static_pointer_cast<State<void>>(state_));
}

// Hands out the frame loop's waits. All the tasks waiting for the next frame, or for a WaitUntil check, share
// one loop registration a frame, however many they are.
class TaskScheduler {
  public:
    explicit TaskScheduler(FrameLoop& loop) : loop_(loop) {}
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler() { loop_.Cancel(frameCall_); }
    FrameLoop& Loop() const { return loop_; }

    // Resumes after `seconds` of game time.
    [[nodiscard]] detail::DelayWait Delay(double seconds, CancellationToken token = {}) {
        return detail::DelayWait(*this, seconds, std::move(token));
    }
    // Resumes in the routines phase of the next frame.
    [[nodiscard]] detail::NextFrameWait NextFrame(CancellationToken token = {}) {
        return detail::NextFrameWait(*this, std::move(token));
    }
    // Resumes once `predicate` holds: checked at once, then once a frame in the routines phase. A predicate
    // that throws faults the waiting task.
    [[nodiscard]] detail::PredicateWait WaitUntil(std::function<bool()> predicate,
                                                  CancellationToken token = {}) {
        return detail::PredicateWait(*this, std::move(predicate), std::move(token));
    }
    // Watches `task`, which stays the caller's: true when it ends within `seconds` of game time, false when
    // the time runs out first (the task keeps running). The deadline's timer goes when the wait does.
    template <class T>
    Task<bool> WithTimeout(Task<T>& task, double seconds) {
        co_return co_await detail::DeadlineWait(loop_, detail::Access::StateOf(task), seconds);
    }

  private:
    friend class detail::LoopWaitBase;
    void JoinNextFrame(detail::Link& link);
    void RunNextFrame();
    // Moves the waits that joined in an earlier frame to those due at the next pass.
    void RollFrame();

    FrameLoop& loop_;
    detail::LinkList joinedBefore_;      // due at the next next-frame pass
    detail::LinkList joinedThisFrame_;  // due at the pass of a later frame
    int64_t joinedFrame_ = 0;            // the frame joinedThisFrame_ belongs to
    TimerHandle frameCall_;
};

// A task settled by hand: hand out Task(), later call one of the Set methods. Copies share one task.
// Setting an already settled source throws std::logic_error; the TrySet methods return false instead.
template <class T>
class TaskCompletionSource {
  public:
    explicit TaskCompletionSource(TaskScheduler& scheduler) : state_(std::make_shared<detail::State<T>>()) {
        state_->loop = &scheduler.Loop();
    }
    engine::Task<T> Task() const { return engine::Task<T>(state_); }

    // Takes the value's constructor arguments; none for a TaskCompletionSource<void>.
    template <class... Args>
    bool TrySetResult(Args&&... args) {
        if (state_->Done()) return false;
        if constexpr (!std::is_void_v<T>) state_->value.emplace(std::forward<Args>(args)...);
        state_->Finish(TaskStatus::Succeeded, nullptr);
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        return TrySettle(TaskStatus::Faulted, std::move(error));
    }
    bool TrySetCanceled() { return TrySettle(TaskStatus::Cancelled, nullptr); }

    template <class... Args>
    void SetResult(Args&&... args) {
        Require(TrySetResult(std::forward<Args>(args)...));
    }
    void SetException(std::exception_ptr error) { Require(TrySetException(std::move(error))); }
    void SetCanceled() { Require(TrySetCanceled()); }

  private:
    bool TrySettle(TaskStatus outcome, std::exception_ptr error) {
        if (state_->Done()) return false;
        state_->Finish(outcome, std::move(error));
        return true;
    }
    static void Require(bool settled) {
        if (!settled) throw std::logic_error("task completion source already settled");
    }
    std::shared_ptr<detail::State<T>> state_;
};

// Takes the tasks and ends when all have succeeded, with their values in order (std::monostate for a
// Task<void>). When one faults or is cancelled it ends the same way at once, and stops the others.
template <class... Ts>
Task<std::tuple<detail::Stored<Ts>...>> WhenAll(Task<Ts>... tasks) {
    auto states = detail::StatesOf({&tasks...});  // GCC 12 cannot keep an initializer list across co_await
    co_await detail::GroupWait(detail::GroupWait::Mode::All, std::move(states));
    co_return std::tuple<detail::Stored<Ts>...>{detail::StoredResult(tasks)...};
}

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    co_await detail::GroupWait(detail::GroupWait::Mode::All, detail::StatesOf(tasks));
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& task : tasks) results.push_back(task.Result());
    co_return results;
}

Task<void> WhenAll(std::vector<Task<void>> tasks);  // chosen over the template for Task<void>

// Watches the tasks, which stay the caller's, and yields the index of the first to end, however it ended.
// The others keep running until their owner drops or cancels them.
template <class... Ts>
Task<size_t> WhenAny(Task<Ts>&... tasks) {
    auto states = detail::StatesOf({&tasks...});
    co_return co_await detail::GroupWait(detail::GroupWait::Mode::Any, std::move(states));
}

template <class T>
Task<size_t> WhenAny(std::vector<Task<T>>& tasks) {
    co_return co_await detail::GroupWait(detail::GroupWait::Mode::Any, detail::StatesOf(tasks));
}

// Lets `task` run on its own until it ends, and passes its fault, if it faults, to `onFault`.
template <class T>
void FireAndForget(Task<T> task, FaultHandler onFault) {
    detail::Detach(std::move(task), std::move(onFault));
}

// Owns the tasks of a screen or system and stops those still running when it is torn down, so none of
// them touches its owner afterwards. Declare it after the members its tasks use.
class TaskScope {
  public:
    TaskScope() = default;
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;
    ~TaskScope() { CancelAll(); }

    // Keeps `task` until it ends or the scope stops it; its fault, if any, goes to `onFault`.
    template <class T>
    void Run(Task<T> task, FaultHandler onFault = nullptr) {
        Adopt(std::move(task), std::move(onFault));
    }
    // Stops every task still running, each where it waits.
    void CancelAll();
    size_t RunningCount() const;

  private:
    void Adopt(detail::TaskBase task, FaultHandler onFault);
    std::vector<detail::TaskBase> tasks_;
};

}  // namespace kestro::engine
