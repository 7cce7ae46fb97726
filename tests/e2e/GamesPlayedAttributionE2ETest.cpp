// The running game tells the install attribution, when the player reaches level 30, how many rewarded
// ads were watched by then.
#include <gtest/gtest.h>

#include "e2e/HomeGameTest.h"
#include "monetisation/MonetisationContent.h"
#include "monetisation/RewardedAdsHandler.h"
#include "shell/ProgressContent.h"
#include "shell/ProgressTestWorld.h"

namespace kestro::testing {
namespace {

class GamesPlayedAttributionE2ETest : public HomeGameTest {
  protected:
    GamesPlayedAttributionE2ETest() : HomeGameTest("games-played-attribution") {}
};

TEST_F(GamesPlayedAttributionE2ETest, LevelThirtyReportsTheRewardedAdsWatched) {
    auto recording = std::make_unique<RecordingBridges>();
    RecordingBridges* bridges = recording.get();
    game->Context().facade.AddSystem(std::move(recording));
    auto& registry = game->Registry();
    registry.Get<IntArrayVariable>(assets::RewardedAdsTimestamps).SetValue(std::vector<int64_t>(22, 1767000000));
    registry.Get<IntVariable>(progress_assets::CurrentLevel).SetValue(30);
    game->Loop().Frames(2);
    EXPECT_EQ(bridges->attribution, std::vector<std::string>{"games_played_30_rewarded_20"});
}

}  // namespace
}  // namespace kestro::testing
