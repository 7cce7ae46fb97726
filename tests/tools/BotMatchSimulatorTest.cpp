// The simulated local player plays as the opponent does: given the opponent's own settings at wiseness
// 1 and no luck on either side, the two are the same player, and neither should come out ahead.
#include <gtest/gtest.h>

#include <cmath>

#include "BotMatchSimulator.h"

namespace kestro::testing {
namespace {

constexpr const char* kMirrorRamp = R"({"difficulty_ramp_opponent":{"gamesData":[
{"gameNumber":[1,100000],"gameData":{"userLuckiness":[0],"botWisdom":[1],"botAggressiveness":[0],"botLuckiness":[0],"botKestroFreakness":[0]}}]}})";

TEST(BotMatchSimulatorTest, ThePlayerAndAnOpponentOfTheSameSkillScoreAlike) {
    constexpr int kMatches = 400;
    BotMatchSimulator sim(5, kMirrorRamp);
    int wins = 0, losses = 0;
    double player = 0, opponent = 0;
    for (int m = 0; m < kMatches; ++m) {
        BotMatchResult r = sim.PlayMatch();
        ASSERT_TRUE(r.completed);
        ASSERT_EQ(r.playerTurns, 13);
        wins += r.playerScore > r.opponentScore;
        losses += r.playerScore < r.opponentScore;
        player += r.playerScore;
        opponent += r.opponentScore;
    }
    player /= kMatches;
    opponent /= kMatches;
    // A full card played this way averages about 200; a side that held or scored worse falls far below.
    EXPECT_GT(player, 180);
    EXPECT_LT(std::abs(player - opponent), 10.0) << player << " against " << opponent;
    EXPECT_LT(std::abs(wins - losses), kMatches / 8) << wins << " wins, " << losses << " losses";
}

TEST(BotMatchSimulatorTest, TheRampOfTheDocumentDecidesThePlayersLuck) {
    BotMatchSimulator sim(5, kMirrorRamp);
    EXPECT_EQ(sim.PlayMatch().playerLuckiness, 0.0f);
    BotMatchSimulator fallback(5);  // the designer's default ramp: a new player is given some luck
    EXPECT_GT(fallback.PlayMatch().playerLuckiness, 0.0f);
}

}  // namespace
}  // namespace kestro::testing
