// The review request through the command bus: the app-review service hands each request to the
// platform's store prompt, which on the desktop only logs it.
#include <gtest/gtest.h>

#include "engine/EngineLog.h"
#include "engine/StoreReview.h"
#include "foundation/AppReview.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

using testing::GameTest;

class AppReviewTest : public GameTest {};

TEST_F(AppReviewTest, EachRequestReachesTheStorePromptWhichOnTheDesktopOnlyLogs) {
    engine::EngineLog log;
    engine::RecordingEngineLog lines(log);
    engine::LoggingStoreReview store(log);
    ctx.facade.AddSystem(std::make_unique<AppReviewSubsystem>(store));
    ctx.facade.Execute(AppReviewCommands::AskForReview, {}, /*requireReceiver=*/true);
    ctx.facade.Execute(AppReviewCommands::AskForReview);
    EXPECT_EQ(store.Requests(), 2);
    EXPECT_EQ(lines.lines.size(), 2u);
    EXPECT_TRUE(lines.Contains("store review requested", engine::EngineLogLevel::Info));
}

}  // namespace
}  // namespace kestro
