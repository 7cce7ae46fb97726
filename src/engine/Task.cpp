#include "engine/Task.h"

#include <algorithm>
#include <string>
#include <utility>

namespace kestro::engine {

namespace detail {

LinkList::~LinkList() {
    while (!Empty()) head_.next->Unlink();
    head_.prev = head_.next = nullptr;
}

void LinkList::PushBack(Link& link) {
    link.prev = head_.prev;
    link.next = &head_;
    head_.prev->next = &link;
    head_.prev = &link;
}

void LinkList::TakeAll(LinkList& from) {
    while (!from.Empty()) {
        Link& link = *from.head_.next;
        link.Unlink();
        PushBack(link);
    }
}

void LinkList::FireAll() {
    while (!Empty()) {
        Link& link = *head_.next;
        link.Unlink();
        auto fire = link.fire;  // the callback may destroy its own link
        fire();
    }
}

void StateBase::Finish(TaskStatus outcome, std::exception_ptr failure) noexcept {
    if (Done()) return;
    auto keep = shared_from_this();  // a callback may drop the last handle
    status = outcome;
    error = std::move(failure);
    waiters.FireAll();
    auto pending = std::move(callbacks);
    callbacks.clear();
    for (auto& fn : pending) fn();
}

void StateBase::AddCallback(std::function<void()> fn) {
    if (Done())
        fn();
    else
        callbacks.push_back(std::move(fn));
}

void StateBase::Stop() noexcept {
    if (!frame) return;
    if (!suspended) {
        // Running: a frame cannot be destroyed from inside itself.
        stopRequested = true;
        return;
    }
    auto keep = shared_from_this();
    auto handle = std::exchange(frame, {});
    suspended = false;
    handle.destroy();  // the promise's destructor settles the task as cancelled
}

void StateBase::Wake(FrameLoop& on) {
    on.Post([self = shared_from_this()] { self->ResumeFrame(); });
}

void StateBase::WakeFromLoop(FrameLoop& on) {
    // A plain pointer keeps the queued action small enough not to allocate. The state holds itself until the
    // action runs, which cannot leak: the loop drains its queue right after the callback that got here.
    queuedSelf_ = shared_from_this();
    on.Post([this] {
        auto self = std::move(queuedSelf_);
        ResumeFrame();
    });
}

void StateBase::ResumeFrame() {
    if (!frame || !suspended) return;  // destroyed or stopped meanwhile
    suspended = false;
    frame.resume();
}

void StateBase::RethrowFailure() const {
    if (status == TaskStatus::Running) throw std::logic_error("task still running");
    if (error) std::rethrow_exception(error);
    throw OperationCanceled();
}

PromiseBase::~PromiseBase() {
    // A frame destroyed before it finished was stopped where it waited.
    state_->frame = {};
    state_->suspended = false;
    state_->Finish(TaskStatus::Cancelled, nullptr);
}

std::suspend_never PromiseBase::final_suspend() noexcept {
    state_->frame = {};
    state_->Finish(outcome_, failure_);
    return {};
}

void PromiseBase::unhandled_exception() noexcept {
    failure_ = std::current_exception();
    try {
        throw;
    } catch (const OperationCanceled&) {
        outcome_ = TaskStatus::Cancelled;
    } catch (...) {
        outcome_ = TaskStatus::Faulted;
    }
}

LoopWaitBase::LoopWaitBase(TaskScheduler& scheduler, CancellationToken token)
    : scheduler_(scheduler), loop_(scheduler.Loop()), token_(std::move(token)) {}

void LoopWaitBase::Begin(StateBase& waiting) {
    waiting_ = &waiting;
    if (!token_.CanBeCancelled()) return;  // the common case, kept cheap
    cancelLink_.fire = [this] {
        cancelled_ = true;
        Disarm();
        waiting_->Wake(loop_);  // from whoever cancelled, so through the guarded action
    };
    token_.Attach(cancelLink_);
}

void LoopWaitBase::JoinNextFrame() {
    scheduler_.JoinNextFrame(frameLink_);
}

void LoopWaitBase::WakeFromLoop() {
    cancelLink_.Unlink();
    waiting_->WakeFromLoop(loop_);
}

void LoopWaitBase::Disarm() {
    if (timer_) loop_.Cancel(timer_);
    timer_ = {};
    frameLink_.Unlink();
}

void LoopWaitBase::Conclude() const {
    if (cancelled_) throw OperationCanceled();
    if (failure_) std::rethrow_exception(failure_);
}

void DelayWait::Arm(StateBase& waiting) {
    Begin(waiting);
    timer_ = loop_.CallAfter(seconds_, [this] {
        timer_ = {};
        WakeFromLoop();
    });
}

PredicateWait::PredicateWait(TaskScheduler& scheduler, std::function<bool()> predicate,
                             CancellationToken token)
    : LoopWaitBase(scheduler, std::move(token)), predicate_(std::move(predicate)) {
    frameLink_.fire = [this] { Check(); };
}

void PredicateWait::Arm(StateBase& waiting) {
    failure_ = nullptr;
    Begin(waiting);
    JoinNextFrame();
}

void PredicateWait::Check() {
    try {
        if (!predicate_()) return JoinNextFrame();
    } catch (...) {
        failure_ = std::current_exception();  // thrown into the task, never across the loop
    }
    WakeFromLoop();
}

GroupWait::GroupWait(Mode mode, std::vector<std::shared_ptr<StateBase>> states)
    : mode_(mode), states_(std::move(states)), links_(std::make_unique<Link[]>(states_.size())) {}

bool GroupWait::Ready() {
    if (states_.empty()) {
        if (mode_ == Mode::Any) throw std::invalid_argument("WhenAny of no tasks");
        return true;
    }
    bool allDone = true;
    for (size_t i = 0; i < states_.size(); ++i) {
        const StateBase& state = *states_[i];
        bool ends = mode_ == Mode::Any ? state.Done() : state.Done() && state.status != TaskStatus::Succeeded;
        if (ends) {
            index_ = i;
            return true;
        }
        allDone = allDone && state.Done();
    }
    return allDone;
}

FrameLoop& GroupWait::Loop() const {
    for (auto& state : states_)
        if (!state->Done() && state->loop) return *state->loop;
    throw std::logic_error("awaiting tasks that are not waiting on a loop");
}

void GroupWait::Arm(StateBase& waiting) {
    waiting_ = &waiting;
    pending_ = 0;
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i]->Done()) continue;
        links_[i].fire = [this, i] { Ended(i); };
        states_[i]->waiters.PushBack(links_[i]);
        ++pending_;
    }
}

void GroupWait::Ended(size_t index) {
    const StateBase& state = *states_[index];
    bool wake = mode_ == Mode::Any || state.status != TaskStatus::Succeeded || --pending_ == 0;
    if (!wake) return;
    if (mode_ == Mode::Any || state.status != TaskStatus::Succeeded) index_ = index;
    // The wait is over: the others must not count any more.
    for (size_t i = 0; i < states_.size(); ++i) links_[i].Unlink();
    waiting_->Wake(*state.loop);
}

size_t GroupWait::Resume() const {
    if (mode_ == Mode::All && index_ != kNone) states_[index_]->RethrowFailure();
    return index_;
}

DeadlineWait::DeadlineWait(FrameLoop& loop, std::shared_ptr<StateBase> state, double seconds)
    : loop_(loop), state_(std::move(state)), seconds_(seconds) {
    if (!state_) throw std::logic_error("awaiting an empty task");
}

DeadlineWait::~DeadlineWait() {
    if (timer_) loop_.Cancel(timer_);
}

void DeadlineWait::Arm(StateBase& waiting) {
    link_.fire = [this, &waiting] {
        loop_.Cancel(timer_);
        timer_ = {};
        waiting.Wake(loop_);
    };
    state_->waiters.PushBack(link_);
    timer_ = loop_.CallAfter(seconds_, [this, &waiting] {
        timer_ = {};
        link_.Unlink();
        inTime_ = false;
        waiting.WakeFromLoop(loop_);
    });
}

std::vector<std::shared_ptr<StateBase>> StatesOf(const std::vector<TaskBase*>& tasks) {
    std::vector<std::shared_ptr<StateBase>> states;
    states.reserve(tasks.size());
    for (TaskBase* task : tasks) {
        if (!Access::StateOf(*task)) throw std::logic_error("awaiting an empty task");
        states.push_back(Access::StateOf(*task));
    }
    return states;
}

namespace {
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace

void ReportFaults(const TaskBase& task, FaultHandler onFault) {
    // The callback lives in the state it reads, so a plain pointer is enough and makes no cycle.
    StateBase* state = Access::StateOf(task).get();
    if (!state || !onFault) return;
    state->AddCallback([state, onFault = std::move(onFault)] {
        if (state->status == TaskStatus::Faulted) onFault(Describe(state->error));
    });
}

void Detach(TaskBase task, FaultHandler onFault) {
    ReportFaults(task, std::move(onFault));
    // Released without stopping: the coroutine keeps itself and its state until it ends.
    Access::Release(task);
}

void TaskBase::OnCompleted(std::function<void()> fn) const {
    if (!state_) throw std::logic_error("empty task");
    state_->AddCallback(std::move(fn));
}

}  // namespace detail

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
}

CancellationRegistration CancellationToken::Register(std::function<void()> fn) const {
    CancellationRegistration registration;
    if (!state_) return registration;
    if (state_->cancelled) {
        fn();
        return registration;
    }
    registration.link_ = std::make_unique<detail::Link>();
    registration.link_->fire = std::move(fn);
    state_->links.PushBack(*registration.link_);
    return registration;
}

void CancellationToken::Attach(detail::Link& link) const {
    if (state_) state_->links.PushBack(link);
}

void CancellationTokenSource::Cancel() {
    if (state_->cancelled) return;
    state_->cancelled = true;
    auto keep = state_;  // a callback may drop the last copy of this source
    keep->links.FireAll();
}

void TaskScheduler::JoinNextFrame(detail::Link& link) {
    RollFrame();
    joinedThisFrame_.PushBack(link);
    if (!frameCall_) frameCall_ = loop_.NextFrame([this] { RunNextFrame(); });
}

void TaskScheduler::RollFrame() {
    if (joinedFrame_ == loop_.FrameCount()) return;
    joinedBefore_.TakeAll(joinedThisFrame_);
    joinedFrame_ = loop_.FrameCount();
}

void TaskScheduler::RunNextFrame() {
    frameCall_ = {};
    // The loop's call runs in this frame's routines phase even when it was registered earlier in the same
    // phase (by a delayed call, or a task resumed after one): waits that joined in this frame are the next
    // frame's, or two awaits of NextFrame could resume in one frame. So are those that join while these run.
    RollFrame();
    detail::LinkList due;
    due.TakeAll(joinedBefore_);
    if (!joinedThisFrame_.Empty()) frameCall_ = loop_.NextFrame([this] { RunNextFrame(); });
    due.FireAll();
}

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    co_await detail::GroupWait(detail::GroupWait::Mode::All, detail::StatesOf(tasks));
}

void TaskScope::Adopt(detail::TaskBase task, FaultHandler onFault) {
    detail::ReportFaults(task, std::move(onFault));
    std::erase_if(tasks_, [](const detail::TaskBase& t) { return t.IsDone(); });
    if (!task.IsDone()) tasks_.push_back(std::move(task));
}

void TaskScope::CancelAll() {
    // A stopped task's callbacks may start new tasks here; stop those too.
    while (!tasks_.empty()) {
        auto stopping = std::move(tasks_);
        tasks_.clear();
    }
}

size_t TaskScope::RunningCount() const {
    return size_t(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t.IsDone(); }));
}

}  // namespace kestro::engine
