/*
 * Checks a queue whose actions are posted from one or more threads and run by whoever calls Drain.
 * Actions run in posting order, may post further ones while they run, and may throw without
 * stopping those behind them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/MainThreadQueue.h"

using kestro::engine::MainThreadQueue;

TEST(MainThreadQueueTest, DrainsInOrderIncludingActionsPostedWhileDraining) {
    MainThreadQueue q;
    std::vector<int> order;
    // When this action runs, the one pushing 2 is already waiting, so 3 lands behind it; the same
    // Drain must still reach it.
    q.Post([&] {
        order.push_back(1);
        q.Post([&] { order.push_back(3); });
    });
    q.Post([&] { order.push_back(2); });
    EXPECT_EQ(q.Pending(), 2u);
    q.Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(q.Pending(), 0u);
}

TEST(MainThreadQueueTest, FaultsAreReportedAndTheRestStillRun) {
    std::vector<std::string> faults;
    MainThreadQueue q([&](const std::string& what) { faults.push_back(what); });
    int ran = 0;
    q.Post([] { throw std::runtime_error("first"); });
    q.Post([&] { ++ran; });
    // Not a std::exception, so there is no what() to pass on and the handler gets a fixed text.
    q.Post([] { throw 42; });
    q.Post([&] { ++ran; });
    q.Drain();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(faults, (std::vector<std::string>{"first", "unknown exception"}));

    MainThreadQueue silent;  // no handler: still safe
    silent.Post([] { throw std::runtime_error("x"); });
    EXPECT_NO_THROW(silent.Drain());
}

TEST(MainThreadQueueTest, ConcurrentPostsDuringDrainsAreAllRunOnce) {
    MainThreadQueue q;
    std::atomic<bool> done{false};
    // A plain int is enough: the posting threads only queue the increments, and this thread alone
    // runs them in Drain.
    int ran = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) q.Post([&] { ++ran; });
        });
    // Joining happens on its own thread, so this one can keep draining while the posters work.
    std::thread joiner([&] {
        for (auto& p : posters) p.join();
        done = true;
    });
    while (!done) q.Drain();
    joiner.join();
    // Picks up actions posted after the loop's last Drain but before done was seen; 4 threads
    // times 1000 posts makes 4000.
    q.Drain();
    EXPECT_EQ(ran, 4000);
}
