/*
 * Checks the queue that carries actions from any thread to the main thread, and the relay of the
 * back key. Posting only stores an action; it runs when a frame reaches the drain, which lies
 * after the update phase and before the tweens. Tests therefore post, step the world's frames and
 * compare what ran, in which order and in which frame. Failing actions, posts from inside an
 * action and posts made before the dispatcher is attached are covered as well.
 */
#include <atomic>
#include <thread>
#include <vector>

#include "foundation/Dispatcher.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

using testing::GameTest;

class DispatcherTest : public GameTest {
  protected:
    Dispatcher& dispatcher = ctx.dispatcher;
};

TEST_F(DispatcherTest, ActionsRunInOrderAndThoseQueuedDuringTheDrainRunAfterThem) {
    std::vector<int> order;
    dispatcher.RunOnMain([&] {
        order.push_back(1);
        // This post happens while action 1 runs, when action 2 is already waiting, so it lands
        // behind it and gives 1, 2, 3.
        dispatcher.RunOnMain([&] { order.push_back(3); });
    });
    dispatcher.RunOnMain([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());  // nothing before the frame
    world->Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));  // all in the same frame
    EXPECT_EQ(dispatcher.Pending(), 0u);
}

// A frame drains what its input, routines and updates queued (a system started by a scene's Start
// reports in that frame); what is queued after the drain waits for the next frame's.
TEST_F(DispatcherTest, WhatAFrameQueuesBeforeItsDrainRunsInThatFrame) {
    struct Case {
        const char* phase;
        engine::FramePhase at;
        int64_t framesLater;
    };
    for (Case c :
         {Case{"input", engine::FramePhase::Input, 0}, Case{"routines", engine::FramePhase::Routines, 0},
          Case{"updates", engine::FramePhase::Update, 0}, Case{"tweens", engine::FramePhase::Tweens, 1},
          Case{"late updates", engine::FramePhase::LateUpdate, 1},
          Case{"render", engine::FramePhase::Render, 1}}) {
        SCOPED_TRACE(c.phase);
        int64_t queuedAt = -1, ranAt = -1;
        // Declared after the two counters and so destroyed before them, since the per-frame
        // callback refers to them by reference.
        engine::Lifetime life;
        loop.EveryFrame(
            [&] {
                // The callback runs in both frames; posting only in the first keeps the recorded
                // frame numbers from being overwritten.
                if (queuedAt >= 0) return;
                queuedAt = loop.FrameCount();
                dispatcher.RunOnMain([&] { ranAt = loop.FrameCount(); });
            },
            &life, c.at);
        // Phases behind the drain need the second frame. If the action never ran, ranAt would stay
        // -1 and the difference would match neither 0 nor 1.
        world->Frames(2);
        EXPECT_EQ(ranAt - queuedAt, c.framesLater);
    }
}

TEST_F(DispatcherTest, ActionsPostedFromOtherThreadsRunOnTheMainThreadInTheirOrder) {
    constexpr int kThreads = 4, kPerThread = 500;
    // Plain vectors suffice because the actions fill them on the main thread. Only the posting
    // happens on the workers, and order is promised per thread, not between threads, hence one
    // list for each.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    const auto mainId = std::this_thread::get_id();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                dispatcher.RunOnMain([&, t, i] {
                    if (std::this_thread::get_id() != mainId) ++offMain;
                    seen[t].push_back(i);
                });
        });
    // Drain while they post.
    for (int f = 0; f < 20; ++f) world->Frames(1);
    for (auto& th : threads) th.join();
    // The workers may have posted after the last of the 20 frames, so one more drain follows once
    // they have all ended.
    world->Frames(1);
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        // Stops the test on a wrong size, so the loop below cannot read past the end.
        ASSERT_EQ(seen[t].size(), size_t(kPerThread));
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

TEST_F(DispatcherTest, AFailingActionIsLoggedAndTheOthersStillRun) {
    int ran = 0;
    dispatcher.RunOnMain([&] { ++ran; });
    // Placed between two good actions so that a count of 2 shows the drain went on after the
    // exception.
    dispatcher.RunOnMain([] { throw std::runtime_error("broken action"); });
    dispatcher.RunOnMain([&] { ++ran; });
    world->Frames(1);
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(world->Logged("broken action", "Core", LogSeverity::Error));
    EXPECT_FALSE(world->crash.exceptions.empty());
}

// The queue's lock is not held while an action runs: an action that waits for another thread's post
// must not deadlock, and that post runs in the same drain.
TEST_F(DispatcherTest, AnActionMayWaitForAnotherThreadThatPosts) {
    bool posted = false;
    dispatcher.RunOnMain([&] {
        std::thread other([&] { dispatcher.RunOnMain([&] { posted = true; }); });
        other.join();
    });
    world->Frames(1);
    EXPECT_TRUE(posted);
}

TEST_F(DispatcherTest, ActionsWaitUntilTheDispatcherExists) {
    // Hides the fixture's loop of the same name. This dispatcher is driven only by the frames
    // stepped here, and its action must survive three of them before Attach lets it run.
    engine::FrameLoop loop;
    engine::AppLifecycle lifecycle;
    LogUtils logging(world->engineLog, world->crash);
    Dispatcher early(loop, lifecycle, logging);
    int ran = 0;
    early.RunOnMain([&] { ++ran; });
    loop.Frames(3);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(early.Exists());
    early.Attach();
    loop.Frames(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(DispatcherTest, BackKeyIsRelayedOncePerPress) {
    int presses = 0;
    auto sub = dispatcher.SubscribeBackPressed([&] { ++presses; });
    world->Frames(1);
    EXPECT_EQ(presses, 0);
    world->lifecycle.backPressedThisFrame = true;
    // The test does not clear the flag itself, so a count of 1 after two frames shows that the
    // same press is not relayed again in the second.
    world->Frames(2);
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace kestro
