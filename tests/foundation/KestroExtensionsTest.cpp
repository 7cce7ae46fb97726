/*
 * Hands a failing, a succeeding and a cancelled task to the same catch-and-log helper and counts
 * the errors that arrive on the "Kestro" channel. The tasks wait on the world's clock, so nothing
 * ends until a test advances it.
 */
#include "foundation/KestroExtensions.h"

#include <stdexcept>

#include "support/TestContext.h"

namespace kestro {
namespace {

using testing::GameTest;

class KestroExtensionsTest : public GameTest {
protected:
    // Counts an error line only if it carries an exception, so a plain message on the channel
    // would not be taken for a logged fault.
    size_t KestroErrors() const {
        size_t n = 0;
        for (auto& l : world->logs)
            if (l.channel == "Kestro" && l.severity == LogSeverity::Error && l.exception) ++n;
        return n;
    }
};

engine::Task<void> FailAfter(engine::TaskScheduler& tasks, double seconds) {
    co_await tasks.Delay(seconds);
    throw std::runtime_error("popup went away");
}

engine::Task<int> SucceedAfter(engine::TaskScheduler& tasks, double seconds) {
    co_await tasks.Delay(seconds);
    co_return 4;
}

engine::Task<void> WaitCancelled(engine::TaskScheduler& tasks, engine::CancellationToken token) {
    co_await tasks.Delay(10, token);
}

TEST_F(KestroExtensionsTest, OnlyAFaultIsLoggedOnceOnTheGameChannel) {
    KestroExtensions::CatchAndLogTaskException(ctx.logging, FailAfter(ctx.tasks, 0.5));
    KestroExtensions::CatchAndLogTaskException(ctx.logging, SucceedAfter(ctx.tasks, 0.5));
    engine::CancellationTokenSource cancel;
    KestroExtensions::CatchAndLogTaskException(ctx.logging, WaitCancelled(ctx.tasks, cancel.Token()));
    EXPECT_EQ(KestroErrors(), 0u);
    // Cancelled long before its 10 s are over. One second then also covers both half-second tasks,
    // and only the fault may leave a line.
    cancel.Cancel();
    world->Advance(1);
    EXPECT_EQ(KestroErrors(), 1u);
    EXPECT_TRUE(world->Logged("popup went away", "Kestro"));
    // Runs well past the 10 s delay, so a late end of the cancelled task or a second report of the
    // fault would show up here.
    world->Advance(20);
    EXPECT_EQ(KestroErrors(), 1u);
}

}  // namespace
}  // namespace kestro
