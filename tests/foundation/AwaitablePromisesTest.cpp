/*
 * Checks promises that answer with a task. With no function set, Get must still hand back a task
 * that has already succeeded, so a caller that awaits it is not left hanging. With a function set,
 * the answer finishes only as the world's clock moves.
 */
#include "foundation/AwaitablePromises.h"

#include "support/TestContext.h"

namespace kestro {
namespace {

using testing::GameTest;

class AwaitablePromisesTest : public GameTest {};

engine::Task<bool> OpenPopup(engine::TaskScheduler& tasks) {
    // The delay keeps the answer pending at the first check; advancing the world by the same 0.5
    // completes it.
    co_await tasks.Delay(0.5);
    co_return true;
}

TEST_F(AwaitablePromisesTest, EmptyPromisesLogAndAnswerWithACompletedTask) {
    auto& step = registry.Create<AwaitablePromise>("ResultsStep");
    auto& trigger = registry.Create<AwaitableBoolPromise>("HomeTrigger");
    auto done = step.Get();
    auto answer = trigger.Get();
    EXPECT_TRUE(done.IsSucceeded());
    ASSERT_TRUE(answer.IsSucceeded());
    EXPECT_FALSE(answer.Result());
    EXPECT_TRUE(world->engineLines.Contains("The func is not initialized", engine::EngineLogLevel::Error));
}

TEST_F(AwaitablePromisesTest, ASetFunctionIsAwaitedThroughTheLoop) {
    auto& trigger = registry.Create<AwaitableBoolPromise>("HomeTrigger");
    trigger.Set([this] { return OpenPopup(ctx.tasks); });
    auto answer = trigger.Get();
    EXPECT_FALSE(answer.IsDone());
    world->Advance(0.5);
    ASSERT_TRUE(answer.IsSucceeded());
    EXPECT_TRUE(answer.Result());
}

}  // namespace
}  // namespace kestro
