/*
 * Drives coroutine tasks by stepping a frame loop by hand, so that each wait ends at a known frame
 * or game time. The small coroutines count their steps or record frame numbers through references
 * to the test's locals, and the tests compare those traces with the task's status and result. A
 * task runs at once up to its first unfinished wait; afterwards it moves on when the loop runs
 * frames, advances time or drains its queued resumptions. That is why a drain or a frame stands
 * between settling something and checking its awaiters. The later tests destroy tasks, or the
 * scopes that own them, in the middle of a wait and check that nothing of them runs afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Task.h"

using namespace kestro::engine;

namespace {

// One frame at 60 per second. Half of it is used to stop just short of a deadline and then to
// reach it.
constexpr double kFrame = 1.0 / 60.0;

class TaskTest : public ::testing::Test {
  protected:
    // The scheduler is built on the loop, so the loop is declared first and is destroyed last.
    FrameLoop loop;
    TaskScheduler tasks{loop};
};

enum class Ending { Return, Throw, Cancel };

// Adds one step before the wait and one after it, so a caller can tell a task that has started (1)
// from one that got past its wait (2), however it then ends.
Task<int> EndAfterFrame(TaskScheduler& tasks, Ending ending, int& steps) {
    ++steps;
    co_await tasks.NextFrame();
    ++steps;
    if (ending == Ending::Throw) throw std::runtime_error("boom");
    if (ending == Ending::Cancel) throw OperationCanceled();
    co_return 5;
}

// Catches faults but lets cancellation through, as game code usually does.
Task<std::string> Describe(Task<int> inner) {
    // Cancellation is not a runtime_error, so it passes this handler and ends this task as
    // cancelled too.
    try {
        int value = co_await inner;
        co_return "value " + std::to_string(value);
    } catch (const std::runtime_error& e) {
        co_return std::string("fault ") + e.what();
    }
}

// Takes the task by value, so the coroutine frame keeps it alive during the wait. If the source
// fails or is cancelled, co_await throws and the addition is never reached.
Task<int> PlusOne(Task<int> source) {
    co_return co_await source + 1;
}

// Holds only a reference, so the task awaited must stay at its address until this one has resumed.
// Compare PlusOne, which owns its source.
Task<int> Next(Task<int>& previous) {
    co_return co_await previous + 1;
}

Task<void> Count(TaskScheduler& tasks, double seconds, int& resumed) {
    co_await tasks.Delay(seconds);
    ++resumed;
}

enum class WaitKind { Delay, NextFrame, Until };

// One wait of the chosen kind under a token. The predicate never turns true and the count comes
// after the wait, so with Until only cancellation ends the task, and a cancelled wait of any kind
// leaves the count alone.
Task<void> WaitOnce(TaskScheduler& tasks, WaitKind kind, CancellationToken token, int& after) {
    if (kind == WaitKind::Delay)
        co_await tasks.Delay(1.0, token);
    else if (kind == WaitKind::NextFrame)
        co_await tasks.NextFrame(token);
    else
        co_await tasks.WaitUntil([] { return false; }, token);
    ++after;
}

// Sets a flag when destroyed, to see when a coroutine's locals go.
struct Probe {
    bool& destroyed;
    ~Probe() { destroyed = true; }
};

// Members are destroyed in reverse order, so the scope drops its tasks while blinks still exists.
// Declaring scope first would let a task's locals go after the data they may use.
struct Screen {
    int blinks = 0;
    TaskScope scope;
};

// Never ends by itself. The probe lives in the coroutine frame, so its flag turns true only when
// that frame is destroyed.
Task<void> Blink(TaskScheduler& tasks, Screen& screen, bool& localDestroyed) {
    Probe probe{localDestroyed};
    for (;;) {
        co_await tasks.Delay(0.5);
        ++screen.blinks;
    }
}

}  // namespace

TEST_F(TaskTest, StartsAtOnceAndEndsAsItsBodyDoes) {
    struct Case {
        Ending ending;
        TaskStatus inner, outer;
        std::string described;
    };
    const Case cases[] = {
        {Ending::Return, TaskStatus::Succeeded, TaskStatus::Succeeded, "value 5"},
        {Ending::Throw, TaskStatus::Faulted, TaskStatus::Succeeded, "fault boom"},
        {Ending::Cancel, TaskStatus::Cancelled, TaskStatus::Cancelled, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.ending));
        int steps = 0;
        // Two tasks of the same kind are started: this one is inspected directly, while the second
        // is moved into Describe and can then be seen only through the outer task.
        Task<int> inner = EndAfterFrame(tasks, c.ending, steps);
        EXPECT_EQ(steps, 1);  // ran up to its first wait before returning
        // Asking for the result of a task that has not ended is an error of the caller, not a
        // wait.
        EXPECT_THROW(inner.Result(), std::logic_error);
        Task<int> watched = EndAfterFrame(tasks, c.ending, steps);
        Task<std::string> outer = Describe(std::move(watched));

        // One frame is enough for both levels: the inner task ends and the outer one that awaits
        // it ends within the same frame.
        loop.Frames(1);
        EXPECT_EQ(inner.Status(), c.inner);
        EXPECT_EQ(outer.Status(), c.outer);
        if (c.ending == Ending::Return) {
            EXPECT_EQ(inner.Result(), 5);
        }
        if (c.ending == Ending::Throw) {
            EXPECT_THROW(inner.Result(), std::runtime_error);
        }
        if (c.ending == Ending::Cancel) {
            EXPECT_THROW(outer.Result(), OperationCanceled);
        }
        if (outer.IsSucceeded()) {
            EXPECT_EQ(outer.Result(), c.described);
        }
    }
}

TEST_F(TaskTest, OnCompletedRunsOnceWhetherAttachedBeforeOrAfterTheEnd) {
    int steps = 0, before = 0, after = 0;
    Task<int> task = EndAfterFrame(tasks, Ending::Return, steps);
    task.OnCompleted([&] { ++before; });
    loop.Frames(1);
    task.OnCompleted([&] { ++after; });
    EXPECT_EQ(after, 1);  // at once
    // The further frames would expose a callback that stays registered and runs again.
    loop.Frames(3);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
}

TEST_F(TaskTest, DelayResumesAtItsGameTimeDeadlineNotBefore) {
    struct Case {
        // unscaledNeeded is seconds / timeScale, the real time that makes up the game-time delay:
        // 0.5 / 0.5 = 1.0 and 2.0 / 4.0 = 0.5.
        double seconds, timeScale, unscaledNeeded;
    };
    const Case cases[] = {{1.0, 1.0, 1.0}, {0.33, 1.0, 0.33}, {0.5, 0.5, 1.0}, {2.0, 4.0, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        FrameLoop local;
        TaskScheduler localTasks(local);
        local.timeScale = c.timeScale;
        int resumed = 0;
        Task<void> task = Count(localTasks, c.seconds, resumed);
        // Stops half a frame early, for the first case at 1 - 1/120 s, where resuming would be too
        // soon. The second half-step then lands on the deadline.
        local.Advance(c.unscaledNeeded - kFrame / 2);
        EXPECT_EQ(resumed, 0);
        local.Advance(kFrame / 2);
        EXPECT_EQ(resumed, 1);
        EXPECT_TRUE(task.IsDone());
    }
}

namespace {
Task<void> RecordFrames(TaskScheduler& tasks, int count, std::vector<int64_t>& frames) {
    for (int i = 0; i < count; ++i) {
        co_await tasks.NextFrame();
        frames.push_back(tasks.Loop().FrameCount());
    }
}
}  // namespace

TEST_F(TaskTest, NextFrameResumesOncePerFrame) {
    std::vector<int64_t> frames;
    Task<void> task = RecordFrames(tasks, 3, frames);
    loop.DrainResumptions();
    EXPECT_TRUE(frames.empty());  // only a frame resumes it
    loop.Frames(5);
    // Five frames pass but the task waits three times, so it stops recording at frame 3.
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_TRUE(task.IsSucceeded());
}

namespace {
// Records the frame it starts in and then the frame after each of two waits. A wait that resumed
// in its own frame would show as a repeated number.
Task<void> RecordFramesFrom(TaskScheduler& tasks, std::vector<int64_t>& frames) {
    frames.push_back(tasks.Loop().FrameCount());
    co_await tasks.NextFrame();
    frames.push_back(tasks.Loop().FrameCount());
    co_await tasks.NextFrame();
    frames.push_back(tasks.Loop().FrameCount());
}

// Even a delay of zero suspends, so the recording starts from inside a resumption made by the
// loop. The new task joins the scope that is already running this one.
Task<void> ResumeAfterDelay(TaskScheduler& tasks, std::vector<int64_t>& frames, TaskScope& scope) {
    co_await tasks.Delay(0.0);
    scope.Run(RecordFramesFrom(tasks, frames));
}

Task<void> EveryFrameForever(TaskScheduler& tasks) {
    for (;;) co_await tasks.NextFrame();
}
}  // namespace

// Wherever a wait starts in a frame (a delayed call, a task resumed by one, the dispatch phase), each await of
// NextFrame resumes in a later frame, also while other tasks keep the next-frame pass registered.
TEST_F(TaskTest, NextFrameNeverResumesInTheFrameItWasAwaitedIn) {
    enum class From { DelayedCall, ResumedTask, DispatchPhase };
    for (bool busy : {false, true}) {
        for (From from : {From::DelayedCall, From::ResumedTask, From::DispatchPhase}) {
            SCOPED_TRACE(testing::Message() << "from " << int(from) << (busy ? ", busy" : ""));
            FrameLoop local;
            TaskScheduler localTasks{local};
            TaskScope scope;
            std::vector<int64_t> frames;
            if (busy) scope.Run(EveryFrameForever(localTasks));
            // Moves past frame 1, so that all three ways of starting begin recording in frame 2
            // and share one expected list.
            local.Frames(1);
            if (from == From::DelayedCall)
                local.CallAfter(0.0, [&] { scope.Run(RecordFramesFrom(localTasks, frames)); });
            else if (from == From::ResumedTask)
                scope.Run(ResumeAfterDelay(localTasks, frames, scope));
            else
                local.EveryFrame(
                    [&] {
                        // The callback runs each frame, so the test on the frame number makes it
                        // start a single recording.
                        if (local.FrameCount() == 2) scope.Run(RecordFramesFrom(localTasks, frames));
                    },
                    nullptr, FramePhase::Dispatch);
            local.Frames(4);
            EXPECT_EQ(frames, (std::vector<int64_t>{2, 3, 4}));
            // Ends the endless task of the busy case, which would otherwise go on waiting until
            // the scope itself is destroyed.
            scope.CancelAll();
        }
    }
}

namespace {
Task<int64_t> FrameWhen(TaskScheduler& tasks, std::function<bool()> predicate) {
    co_await tasks.WaitUntil(std::move(predicate));
    co_return tasks.Loop().FrameCount();
}
}  // namespace

TEST_F(TaskTest, WaitUntilChecksAtOnceThenOncePerFrame) {
    // The predicate is true at the first check, so the task ends inside the call without any
    // frame.
    Task<int64_t> already = FrameWhen(tasks, [] { return true; });
    EXPECT_TRUE(already.IsDone());

    // The starting check makes 1 and frames 1 and 2 make 3; the fourth, in frame 3, succeeds. The
    // result is therefore 3, and the five frames after that add just that one check.
    int checks = 0;
    Task<int64_t> later = FrameWhen(tasks, [&] { return ++checks == 4; });
    EXPECT_EQ(checks, 1);
    loop.Frames(2);
    EXPECT_EQ(checks, 3);
    EXPECT_FALSE(later.IsDone());
    loop.Frames(5);
    EXPECT_EQ(checks, 4);
    EXPECT_EQ(later.Result(), 3);

    // The loop has run 2 + 5 = 7 frames, so the check at the start passes without throwing. The
    // next frame is 8, where the predicate throws inside the loop, and the exception must end up
    // in the task instead of escaping from Frames.
    Task<int64_t> throwing = FrameWhen(tasks, [&] {
        if (loop.FrameCount() > 7) throw std::runtime_error("bad predicate");
        return false;
    });
    loop.Frames(1);
    ASSERT_TRUE(throwing.IsFaulted());
    EXPECT_THROW(throwing.Result(), std::runtime_error);
}

TEST_F(TaskTest, CompletionSourceSettlesAwaitersFromTheLoopsDrain) {
    enum class Set { Result, Exception, Canceled };
    for (Set set : {Set::Result, Set::Exception, Set::Canceled}) {
        SCOPED_TRACE(int(set));
        TaskCompletionSource<int> source(tasks);
        std::vector<Task<int>> awaiters;
        // Several tasks await one source, each through its own handle from source.Task().
        for (int i = 0; i < 3; ++i) awaiters.push_back(PlusOne(source.Task()));

        if (set == Set::Result) source.SetResult(41);
        if (set == Set::Exception) source.SetException(std::make_exception_ptr(std::runtime_error("lost")));
        if (set == Set::Canceled) source.SetCanceled();
        EXPECT_TRUE(source.Task().IsDone());
        // The source's own task is done at once, but its awaiters are merely queued. The code that
        // settles it therefore never has foreign code running in the middle of its call.
        for (auto& a : awaiters) EXPECT_FALSE(a.IsDone());  // never resumed inside SetResult

        loop.DrainResumptions();
        for (auto& a : awaiters) {
            if (set == Set::Result) {
                EXPECT_EQ(a.Result(), 42);
            }
            if (set == Set::Exception) {
                EXPECT_THROW(a.Result(), std::runtime_error);
            }
            if (set == Set::Canceled) {
                EXPECT_TRUE(a.IsCancelled());
            }
        }
    }
}

// The first settling wins. Later attempts with a Try method return false, the others throw
// logic_error, and the stored value stays 1.
TEST_F(TaskTest, CompletionSourceSettlesOnlyOnce) {
    TaskCompletionSource<int> source(tasks);
    EXPECT_TRUE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_THROW(source.SetException(std::make_exception_ptr(std::runtime_error("late"))), std::logic_error);
    EXPECT_EQ(source.Task().Result(), 1);

    TaskCompletionSource<> done(tasks);
    done.SetResult();
    EXPECT_THROW(done.SetResult(), std::logic_error);
}

TEST_F(TaskTest, CancelledTokenEndsEachLoopWaitAsCancelled) {
    for (WaitKind kind : {WaitKind::Delay, WaitKind::NextFrame, WaitKind::Until}) {
        SCOPED_TRACE(int(kind));
        int after = 0;
        CancellationTokenSource source;
        Task<void> waiting = WaitOnce(tasks, kind, source.Token(), after);
        // Like settling a source, cancelling is followed by a drain before the waiting task is
        // checked.
        source.Cancel();
        loop.DrainResumptions();
        EXPECT_TRUE(waiting.IsCancelled());
        // Its loop registration went with it: a timer left behind would resume a finished frame.
        loop.Advance(2.0);
        EXPECT_EQ(after, 0);

        // The token is already cancelled here, so the task ends inside the call, without a drain
        // or a frame.
        Task<void> late = WaitOnce(tasks, kind, source.Token(), after);
        EXPECT_TRUE(late.IsCancelled());  // did not even suspend
        EXPECT_EQ(after, 0);
    }
}

namespace {
// Turns cancellation into the value -1; faults still pass through.
Task<int> Guarded(Task<int> inner) {
    try {
        co_return co_await inner;
    } catch (const OperationCanceled&) {
        co_return -1;
    }
}
}  // namespace

TEST_F(TaskTest, CancellationPropagatesThroughAwaitersUnlessCaught) {
    CancellationTokenSource source;
    int after = 0;
    Task<void> leaf = WaitOnce(tasks, WaitKind::Delay, source.Token(), after);
    TaskCompletionSource<int> pending(tasks);
    // Both tasks await the same cancelled source. The one that catches the cancellation succeeds
    // with -1, the other ends as cancelled itself.
    Task<int> caught = Guarded(pending.Task());
    Task<int> passed = PlusOne(pending.Task());
    pending.SetCanceled();
    source.Cancel();
    loop.DrainResumptions();
    EXPECT_TRUE(leaf.IsCancelled());
    EXPECT_TRUE(passed.IsCancelled());
    EXPECT_EQ(caught.Result(), -1);
}

TEST(CancellationToken, RunsEachRegisteredCallbackOnce) {
    CancellationTokenSource source;
    CancellationToken token = source.Token();
    int kept = 0, dropped = 0, late = 0;
    CancellationRegistration keep = token.Register([&] { ++kept; });
    CancellationRegistration drop = token.Register([&] { ++dropped; });
    // Resetting a registration before the cancel withdraws its callback, so dropped stays 0.
    drop.Reset();
    source.Cancel();
    // A second cancel is allowed and runs nothing again.
    source.Cancel();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);
    EXPECT_TRUE(token.IsCancellationRequested());
    CancellationRegistration after = token.Register([&] { ++late; });
    EXPECT_EQ(late, 1);  // already cancelled: at once
    // A token made without a source can be asked too, and is never cancelled.
    EXPECT_FALSE(CancellationToken().IsCancellationRequested());
}

namespace {
Task<int> ValueAfter(TaskScheduler& tasks, double seconds, int value, int* finished = nullptr) {
    co_await tasks.Delay(seconds);
    // Counted before the possible throw, so a task that fails with a negative value still counts
    // as having run to its end.
    if (finished) ++*finished;
    if (value < 0) throw std::runtime_error("negative");
    co_return value;
}
}  // namespace

TEST_F(TaskTest, WhenAllYieldsValuesInOrderWhateverOrderTheyEndIn) {
    TaskCompletionSource<int> a(tasks);
    TaskCompletionSource<std::string> b(tasks);
    TaskCompletionSource<> c(tasks);
    auto mixed = WhenAll(a.Task(), b.Task(), c.Task());
    // Settled last to first, with a drain before the final one, to show that the whole waits for
    // all three and that the values keep the order of the arguments.
    c.SetResult();
    b.SetResult("two");
    loop.DrainResumptions();
    EXPECT_FALSE(mixed.IsDone());
    a.SetResult(1);
    loop.DrainResumptions();
    ASSERT_TRUE(mixed.IsSucceeded());
    EXPECT_EQ(std::get<0>(mixed.Result()), 1);
    EXPECT_EQ(std::get<1>(mixed.Result()), "two");

    std::vector<Task<int>> values;
    // The delays are 0.4, 0.3, 0.2 and 0.1 s for the values 0 to 3, so the tasks end in reverse
    // while the list must come out ascending.
    for (int i = 0; i < 4; ++i) values.push_back(ValueAfter(tasks, 0.1 * (4 - i), i));
    auto listed = WhenAll(std::move(values));
    loop.Advance(0.4);
    EXPECT_EQ(listed.Result(), (std::vector<int>{0, 1, 2, 3}));

    // Waiting for nothing succeeds at once. WhenAny treats an empty list differently, since there
    // is no first task to name.
    EXPECT_TRUE(WhenAll(std::vector<Task<void>>{}).IsSucceeded());
}

TEST_F(TaskTest, WhenAllEndsAtTheFirstFailureAndStopsTheRest) {
    int finished = 0;
    auto all = WhenAll(ValueAfter(tasks, 1.0, 1, &finished), ValueAfter(tasks, 0.2, -1, &finished),
                       ValueAfter(tasks, 2.0, 3, &finished));
    loop.Advance(0.2);
    ASSERT_TRUE(all.IsFaulted());
    EXPECT_THROW(all.Result(), std::runtime_error);
    // Passes the 1 s and 2 s deadlines of the other two, which would raise the count to 3 if they
    // were still alive.
    loop.Advance(3.0);
    EXPECT_EQ(finished, 1);  // only the failing one ran to its end
}

TEST_F(TaskTest, WhenAnyYieldsTheFirstToEndAndLeavesTheOthersRunning) {
    Task<int> slow = ValueAfter(tasks, 1.0, 1);
    Task<int> fast = ValueAfter(tasks, 0.5, 2);
    // The handles stay with the caller, so the loser can go on and be read later. The result is
    // the index of the first task to end, here 1 for fast.
    Task<size_t> any = WhenAny(slow, fast);
    loop.Advance(0.5);
    EXPECT_EQ(any.Result(), 1u);
    EXPECT_EQ(fast.Result(), 2);
    loop.Advance(0.5);
    EXPECT_EQ(slow.Result(), 1);

    std::vector<Task<int>> listed;
    listed.push_back(ValueAfter(tasks, 1.0, 1));
    listed.push_back(ValueAfter(tasks, 1.0, -1));
    TaskCompletionSource<int> done(tasks);
    done.SetResult(3);
    listed.push_back(done.Task());
    EXPECT_EQ(WhenAny(listed).Result(), 2u);  // already ended: no wait

    std::vector<Task<int>> none;
    // With no task to wait for there can be no index, so the result is a fault and not an endless
    // wait.
    EXPECT_TRUE(WhenAny(none).IsFaulted());
}

// The result is true when the task ends before the limit and false when the limit comes first.
// Running out of time neither cancels the task nor takes it over.
TEST_F(TaskTest, WithTimeoutTellsWhetherTheTaskEndedInTime) {
    Task<int> quick = ValueAfter(tasks, 0.5, 1);
    Task<bool> inTime = tasks.WithTimeout(quick, 1.0);
    loop.Advance(0.5);
    EXPECT_TRUE(inTime.Result());
    // The deadline's timer went with the wait; one left behind would touch the freed wait at 1 s.
    loop.Advance(1.0);

    Task<int> slow = ValueAfter(tasks, 2.0, 2);
    Task<bool> late = tasks.WithTimeout(slow, 1.0);
    loop.Advance(1.0 - kFrame / 2);
    EXPECT_FALSE(late.IsDone());
    loop.Advance(kFrame / 2);
    EXPECT_FALSE(late.Result());
    loop.Advance(1.0);
    EXPECT_EQ(slow.Result(), 2);  // still the caller's, and it went on
}

TEST_F(TaskTest, FireAndForgetKeepsTheTaskAndReportsOnlyFaults) {
    for (Ending ending : {Ending::Return, Ending::Throw, Ending::Cancel}) {
        SCOPED_TRACE(int(ending));
        int steps = 0;
        std::vector<std::string> faults;
        FireAndForget(EndAfterFrame(tasks, ending, steps),
                      [&](std::string_view what) { faults.emplace_back(what); });
        // The tasks end in the first frame; the second would show a step or a fault report made
        // twice.
        loop.Frames(2);
        EXPECT_EQ(steps, 2);  // ran to its end with no handle left
        EXPECT_EQ(faults,
                  ending == Ending::Throw ? std::vector<std::string>{"boom"} : std::vector<std::string>{});
    }
}

// If each resumption ran the next one inside its own call, the chain would nest 100000 deep and
// exhaust the stack. The fan puts the same number of awaiters on a single source.
TEST_F(TaskTest, HundredThousandAwaitersOfOneSourceResumeWithoutNesting) {
    constexpr int kCount = 100000;
    TaskCompletionSource<int> source(tasks);
    std::vector<Task<int>> fans;
    fans.reserve(kCount);
    for (int i = 0; i < kCount; ++i) fans.push_back(PlusOne(source.Task()));

    // A chain: each task awaits the one before it.
    std::vector<Task<int>> chain;
    // The full size must be reserved up front: Next keeps a reference to the previous element, and
    // a vector that grew would move its elements and leave those references dangling.
    chain.reserve(kCount + 1);
    chain.push_back(source.Task());
    for (int i = 0; i < kCount; ++i) chain.push_back(Next(chain.back()));

    source.SetResult(0);
    loop.DrainResumptions();
    for (auto& fan : fans) ASSERT_EQ(fan.Result(), 1);
    // The first link yields 0 and each later one adds 1, so the last equals the number of links.
    EXPECT_EQ(chain.back().Result(), kCount);
}

TEST_F(TaskTest, ScopeTeardownDestroysItsTasksWhereTheyWait) {
    auto screen = std::make_unique<Screen>();
    bool localDestroyed = false;
    screen->scope.Run(Blink(tasks, *screen, localDestroyed));
    loop.Advance(1.0);
    EXPECT_EQ(screen->blinks, 2);
    // Destroying the screen destroys its scope, which destroys the coroutine frame at its wait;
    // the probe in that frame reports it.
    screen.reset();
    EXPECT_TRUE(localDestroyed);  // on the spot, while what it used still existed
    loop.Advance(5.0);            // nothing of it may run now
}

namespace {
// Takes the pointer by reference, so that resuming this task destroys the test's own screen.
Task<void> CloseOnSignal(Task<void> signal, std::unique_ptr<Screen>& screen) {
    co_await signal;
    screen.reset();
}
Task<void> BlinkOnSignal(Task<void> signal, Screen& screen) {
    co_await signal;
    ++screen.blinks;
}
Task<void> CloseNextFrame(TaskScheduler& tasks, std::unique_ptr<Screen>& screen) {
    co_await tasks.NextFrame();
    screen.reset();
}
Task<void> BlinkNextFrame(TaskScheduler& tasks, Screen& screen) {
    co_await tasks.NextFrame();
    ++screen.blinks;
}
}  // namespace

// The first task resumed tears down the screen whose task is queued to resume after it in the same drain.
TEST_F(TaskTest, ScopeTornDownWhileItsTaskIsQueuedToResume) {
    {
        auto screen = std::make_unique<Screen>();
        TaskCompletionSource<> signal(tasks);
        // The closer must start waiting first, because the test relies on it resuming first. The
        // other task would then write to a destroyed screen if its queued resumption were still
        // carried out.
        Task<void> closer = CloseOnSignal(signal.Task(), screen);
        screen->scope.Run(BlinkOnSignal(signal.Task(), *screen));
        signal.SetResult();
        loop.DrainResumptions();
        EXPECT_EQ(screen, nullptr);
        EXPECT_TRUE(closer.IsSucceeded());
    }
    {
        auto screen = std::make_unique<Screen>();
        // The same order through the loop's frame pass: the closer waits first and removes the
        // screen before the second task's turn in that frame.
        Task<void> closer = CloseNextFrame(tasks, screen);
        screen->scope.Run(BlinkNextFrame(tasks, *screen));
        loop.Frames(1);
        EXPECT_EQ(screen, nullptr);
        EXPECT_TRUE(closer.IsSucceeded());
    }
}

namespace {
Task<void> Watch(Task<void>& watched) {
    co_await watched;
}

// Cancels the scope that owns it from inside its own body. Its frame cannot be freed at that
// point, since the code after CancelAll still uses it.
Task<void> StopOwnScope(TaskScheduler& tasks, TaskScope& scope, int& before, int& after) {
    ++before;
    co_await tasks.NextFrame();
    scope.CancelAll();  // drops this very task while it runs
    ++before;
    co_await tasks.NextFrame();
    ++after;
}
}  // namespace

TEST_F(TaskTest, DroppingATaskStopsItAndItsAwaitersSeeACancellation) {
    int steps = 0;
    bool localDestroyed = false;
    Screen screen;
    auto blink = std::make_unique<Task<void>>(Blink(tasks, screen, localDestroyed));
    // The watcher refers to the task that is about to be freed, so its cancellation must reach it
    // without reading that task again.
    Task<void> watcher = Watch(*blink);
    blink.reset();
    EXPECT_TRUE(localDestroyed);
    loop.DrainResumptions();
    EXPECT_TRUE(watcher.IsCancelled());

    Task<int> replaced = EndAfterFrame(tasks, Ending::Return, steps);
    replaced = EndAfterFrame(tasks, Ending::Return, steps);  // the first one stops here
    loop.Frames(1);
    // Each start counts 1 and only the surviving task counts again after the frame: 1 + 1 + 1 = 3.
    // A replaced task that kept running would make it 4.
    EXPECT_EQ(steps, 3);

    TaskScope scope;
    int before = 0, after = 0;
    scope.Run(StopOwnScope(tasks, scope, before, after));
    loop.Frames(3);
    EXPECT_EQ(before, 2);  // a running task finishes its step, then stops at its next wait
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scope.RunningCount(), 0u);
}
