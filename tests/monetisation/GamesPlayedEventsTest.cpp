// At level 30 the install attribution hears how many rewarded ads the player has watched, as the largest
// step reached; any other level, or fewer ads than the first step, sends nothing.
#include <gtest/gtest.h>

#include "monetisation/GamesPlayedEventsHandler.h"
#include "monetisation/RewardedAdsHandler.h"
#include "shell/ProgressTestWorld.h"

namespace kestro::testing {
namespace {

class GamesPlayedEventsTest : public GameTest {
  protected:
    IntVariable& level = registry.Create<IntVariable>("Level");
    IntArrayVariable& watched = registry.Create<IntArrayVariable>("Watched");
    GamesPlayedEventsHandler& handler = registry.Create<GamesPlayedEventsHandler>("Handler");
    RecordingBridges* bridges = nullptr;

    void SetUp() override {
        handler._levelVariable = &level;
        handler._rewardedAdsTimestamps = &watched;
        registry.EnableAll();
        auto recording = std::make_unique<RecordingBridges>();
        bridges = recording.get();
        ctx.facade.AddSystem(std::move(recording));
        world->Frames(1);
    }
    void Watched(size_t count) { watched.SetValue(std::vector<int64_t>(count, 1767000000)); }
};

TEST_F(GamesPlayedEventsTest, TheLargestStepReachedIsSentAtLevelThirtyOnly) {
    struct Case {
        int level;
        size_t ads;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {30, 22, {"games_played_30_rewarded_20"}},
        {30, 40, {"games_played_30_rewarded_35"}},
        {30, 15, {"games_played_30_rewarded_15"}},
        {30, 35, {"games_played_30_rewarded_35"}},
        {30, 14, {}},
        {29, 40, {}},
        {31, 40, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " with " + std::to_string(c.ads) + " ads");
        level.SetValue(0);
        world->Frames(1);
        bridges->attribution.clear();
        Watched(c.ads);
        level.SetValue(c.level);
        world->Frames(1);
        EXPECT_EQ(bridges->attribution, c.sent);
    }
}

// The name keeps its "30" when the games count is set elsewhere.
TEST_F(GamesPlayedEventsTest, TheNameKeepsItsThirtyWhateverTheGamesCount) {
    handler._gamesPlayed = 12;
    Watched(25);
    level.SetValue(12);
    world->Frames(1);
    EXPECT_EQ(bridges->attribution, std::vector<std::string>{"games_played_30_rewarded_25"});
}

}  // namespace
}  // namespace kestro::testing
