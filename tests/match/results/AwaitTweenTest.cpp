#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/Task.h"
#include "engine/Tween.h"
#include "match/results/UI_MatchCompletedAnimation.h"

namespace kestro {
namespace {

using namespace engine;

class AwaitTweenTest : public ::testing::Test {
  protected:
    FrameLoop loop;
    TaskScheduler tasks{loop};
    TweenManager tweens;
    float value = 0;
    // Frames of the loop with the tweens stepped beside it, as the scene does.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            loop.Step(0.1);
            tweens.Update(0.1f, 0.1f);
        }
    }
    TweenPtr Move(float seconds) {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, 1.0f, seconds);
    }
};

// The results sequence awaits tweens it also keeps (its sequence, the title's scale): the wait must give
// back exactly the references it took, or the kept tween is freed under its owner.
TEST_F(AwaitTweenTest, EndsWithTheTweenAndLeavesItsOwnersCountAsItWas) {
    struct Case {
        const char* name;
        bool cancel;
    };
    for (const Case& c : {Case{"to its end", false}, Case{"cancelled", true}}) {
        SCOPED_TRACE(c.name);
        value = 0;
        TweenPtr kept = Move(0.5f);
        std::weak_ptr<Tween> watch = kept;
        CancellationTokenSource cts;
        Task<void> wait = AwaitTween(tasks, std::shared_ptr<Tween>(kept), cts.Token());
        Frames(2);
        EXPECT_FALSE(wait.IsDone());
        if (c.cancel) cts.Cancel();
        Frames(8);
        EXPECT_TRUE(wait.IsDone());
        EXPECT_EQ(wait.IsCancelled(), c.cancel);
        EXPECT_EQ(!kept->IsActive() || kept->IsComplete(), true);
        if (c.cancel)
            EXPECT_LT(value, 1.0f) << "a cancelled wait kills the tween where it stands";
        else
            EXPECT_FLOAT_EQ(value, 1.0f);
        tweens.Update(0.1f, 0.1f);
        EXPECT_EQ(watch.use_count(), 1) << "only the owner holds the tween after the wait";
    }
}

TEST_F(AwaitTweenTest, NoTweenIsNoWait) {
    Task<void> wait = AwaitTween(tasks, nullptr);
    EXPECT_TRUE(wait.IsSucceeded());
}

}  // namespace
}  // namespace kestro
