#include "engine/FrameLoop.h"

#include <gtest/gtest.h>

using kestro::engine::FrameLoop;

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
