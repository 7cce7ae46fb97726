// A quit signal is only noted by its handler; the next frame ends the game as a closed window does.
#include <gtest/gtest.h>

#include <csignal>

#include "engine/AppLifecycle.h"
#include "engine/FrameLoop.h"
#include "engine/QuitSignals.h"

namespace kestro::engine {
namespace {

TEST(QuitSignalsTest, EachSignalQuitsOnceAtTheNextFrame) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        FrameLoop loop;
        AppLifecycle lifecycle;
        int quits = 0;
        lifecycle.OnQuit([&] { ++quits; });
        QuitSignals signals(loop, &lifecycle);
        loop.Frames(2);
        EXPECT_EQ(quits, 0);
        ASSERT_EQ(std::raise(sig), 0);  // the process goes on: the handler only notes it
        EXPECT_EQ(QuitSignals::Pending(), sig);
        EXPECT_EQ(quits, 0) << "nothing runs inside the handler";
        EXPECT_FALSE(loop.QuitRequested());
        loop.Frames(1);
        EXPECT_EQ(quits, 1);
        EXPECT_TRUE(loop.QuitRequested());
        // A second signal while the game is ending does not quit it twice.
        ASSERT_EQ(std::raise(sig), 0);
        loop.Frames(2);
        EXPECT_EQ(quits, 1);
    }
}

TEST(QuitSignalsTest, ASignalBeforeTheFirstFrameAndTheHandlersGiveBack) {
    struct sigaction before = {};
    sigaction(SIGHUP, nullptr, &before);
    {
        FrameLoop loop;
        QuitSignals signals(loop, nullptr);
        EXPECT_EQ(QuitSignals::Pending(), 0) << "a new watcher starts with nothing pending";
        ASSERT_EQ(std::raise(SIGHUP), 0);
        EXPECT_TRUE(signals.Poll());
        EXPECT_TRUE(loop.QuitRequested());
        EXPECT_FALSE(signals.Poll());
    }
    struct sigaction after = {};
    sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
}  // namespace kestro::engine
