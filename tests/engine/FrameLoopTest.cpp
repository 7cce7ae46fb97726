#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FrameLoop.h"

using kestro::engine::FrameLoop;
using kestro::engine::FramePhase;
using kestro::engine::Lifetime;
using kestro::engine::TimerHandle;

TEST(FrameLoop, DelayedCallRunsAtItsDeadlineNotBefore) {
    FrameLoop loop;
    int calls = 0;
    loop.CallAfter(1.0, [&] { ++calls; });
    loop.Advance(1.0 - 1.0 / 120);
    EXPECT_EQ(calls, 0);
    loop.Advance(1.0 / 120);
    EXPECT_EQ(calls, 1);
    loop.Advance(5);
    EXPECT_EQ(calls, 1);
}

TEST(FrameLoop, DeadlinesReachedByWholeFramesAndByScaledTime) {
    struct Case {
        double delay, timeScale;
        int framesBefore;  // whole 1/60 s frames that must not reach it
    };
    const Case cases[] = {{1.0, 1.0, 59}, {0.5, 1.0, 29}, {1.0 / 60, 1.0, 0}, {1.0, 2.0, 29}, {0.0, 1.0, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << " s at x" << c.timeScale);
        FrameLoop loop;
        loop.timeScale = c.timeScale;
        int calls = 0;
        loop.CallAfter(c.delay, [&] { ++calls; });
        loop.Frames(c.framesBefore);
        EXPECT_EQ(calls, 0);
        loop.Frames(1);
        EXPECT_EQ(calls, 1);
    }
}

TEST(FrameLoop, CallsDueInOneFrameRunInDeadlineOrder) {
    FrameLoop loop;
    std::vector<std::string> order;
    loop.CallAfter(0.3, [&] { order.push_back("0.3"); });
    loop.CallAfter(0.1, [&] { order.push_back("0.1a"); });
    loop.CallAfter(0.1, [&] { order.push_back("0.1b"); });
    loop.CallAfter(0.2, [&] { order.push_back("0.2"); });
    loop.Step(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"0.1a", "0.1b", "0.2", "0.3"}));
}

TEST(FrameLoop, PeriodicCallsKeepTheirRhythmAndCatchUp) {
    FrameLoop loop;
    int calls = 0;
    loop.CallEvery(
        1.0, [&] { ++calls; }, 0.5);
    loop.Advance(0.49);
    EXPECT_EQ(calls, 0);
    loop.Advance(0.01);
    EXPECT_EQ(calls, 1);  // first after the first delay
    loop.Advance(0.99);
    EXPECT_EQ(calls, 1);
    loop.Advance(0.01);
    EXPECT_EQ(calls, 2);
    loop.Advance(10);
    EXPECT_EQ(calls, 12);
    loop.Step(3.0);  // one long frame: once per missed interval
    EXPECT_EQ(calls, 15);
}

TEST(FrameLoop, CancellingByHandleOwnerAndFromInsideTheCallback) {
    FrameLoop loop;
    Lifetime owner, other;
    int a = 0, b = 0, c = 0, self = 0;
    TimerHandle ha = loop.CallAfter(
        1, [&] { ++a; }, &owner);
    loop.CallEvery(
        0.5, [&] { ++b; }, &owner);
    loop.EveryFrame([&] { ++c; }, &owner);
    loop.CallAfter(
        1, [&] { ++c; }, &other);
    TimerHandle selfHandle;
    selfHandle = loop.CallEvery(0.25, [&] {
        ++self;
        loop.Cancel(selfHandle);
    });
    EXPECT_TRUE(loop.IsScheduled(ha));
    loop.Frames(1);
    owner.Reset();
    EXPECT_FALSE(loop.IsScheduled(ha));
    int framesSoFar = c;
    loop.Advance(2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, framesSoFar + 1);  // only the other owner's call
    EXPECT_EQ(self, 1);             // cancelled itself on its first run
    loop.Cancel(ha);                // cancelling again is harmless
    loop.Cancel(TimerHandle{});
}

TEST(FrameLoop, TimersAddedDuringAFrame) {
    FrameLoop loop;
    std::vector<std::string> order;
    loop.CallAfter(0.0, [&] {
        order.push_back("timer");
        loop.NextFrame([&] { order.push_back("next-frame from timer"); });  // its phase is still ahead
        loop.CallAfter(0.0, [&] { order.push_back("zero delay from timer"); });
    });
    loop.EveryFrame(
        [&] {
            if (loop.FrameCount() == 1) loop.EveryFrame([&] { order.push_back("frame cb from frame cb"); });
        },
        nullptr, FramePhase::Update);
    loop.Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "next-frame from timer"}));
    loop.Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "next-frame from timer", "zero delay from timer",
                                               "frame cb from frame cb"}));
}

// A call that reschedules itself with no delay runs once per frame instead of holding the frame forever.
TEST(FrameLoop, SelfReschedulingZeroDelayCallRunsOncePerFrame) {
    FrameLoop loop;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        loop.CallAfter(0.0, again);
    };
    loop.CallAfter(0.0, again);
    loop.Frames(3);
    EXPECT_EQ(runs, 3);
}

TEST(FrameLoop, PhasesRunInOrderAndResumptionsNeverNest) {
    FrameLoop loop;
    std::vector<std::string> order;
    for (auto phase : {FramePhase::Render, FramePhase::Input, FramePhase::Routines, FramePhase::Dispatch,
                       FramePhase::LateUpdate, FramePhase::Update, FramePhase::Tweens})
        loop.EveryFrame([&, phase] { order.push_back(std::to_string(int(phase))); }, nullptr, phase);
    loop.Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"}));

    std::vector<int> posts;
    loop.Post([&] {
        posts.push_back(1);
        loop.Post([&] { posts.push_back(3); });
        loop.DrainResumptions();  // nested drain request: ignored, the outer drain continues
        posts.push_back(2);
    });
    loop.DrainResumptions();
    EXPECT_EQ(posts, (std::vector<int>{1, 2, 3}));
}

// A long frame runs what fell due in deadline order, a periodic call's missed runs interleaved with the
// others rather than after them.
TEST(FrameLoop, LongFrameInterleavesCatchUpRunsByDeadline) {
    FrameLoop loop;
    std::vector<std::string> order;
    loop.CallEvery(0.1, [&] { order.push_back("every@" + std::to_string(int(loop.Time() * 10 + 0.5))); });
    loop.CallAfter(0.25, [&] { order.push_back("once"); });
    loop.Step(0.3);
    EXPECT_EQ(order, (std::vector<std::string>{"every@3", "every@3", "once", "every@3"}));
}

// Most calls cancelled long before their deadline: the survivors still run, once each, in order.
TEST(FrameLoop, SurvivorsOfManyCancelledCallsRunInOrder) {
    FrameLoop loop;
    std::vector<int> ran;
    std::vector<TimerHandle> handles;
    for (int i = 0; i < 100; ++i)
        handles.push_back(loop.CallAfter(10.0 + i * 0.01, [&, i] { ran.push_back(i); }));
    for (int i = 0; i < 100; ++i)
        if (i % 10 != 3) loop.Cancel(handles[i]);
    loop.Frames(2);  // the cancelled ones are dropped at the end of a frame
    for (int i = 0; i < 100; ++i) EXPECT_EQ(loop.IsScheduled(handles[i]), i % 10 == 3);
    loop.Advance(12);
    EXPECT_EQ(ran, (std::vector<int>{3, 13, 23, 33, 43, 53, 63, 73, 83, 93}));
}
