// The upper-section bonus played through taps: a first run starts a solo match and closes it after a
// roll; the saved match is given aces to fives worth 45 points; a second run continues it, scores the
// three sixes on the dice, and sees the bonus celebrated on the board.
#include <gtest/gtest.h>

#include <map>

#include "e2e/E2eRuns.h"

namespace kestro::testing::e2e {
namespace {

// The saved match's card with `scores` (category -> points) in the local player's column.
std::string WithScores(const std::string& saved, const std::map<int, int>& scores) {
    engine::Json match = *engine::ParseJson(saved);
    engine::Json players = *engine::ParseJson(match["ps"].get<std::string>());
    engine::Json& card = players[0]["playerScoreCard"]["ScoreData"];
    for (auto [category, points] : scores)
        card["{\"diceCombinationType\":" + std::to_string(category) + ",\"combinationIndex\":0}"] = points;
    match["ps"] = players.dump();
    return match.dump();
}

TEST(BonusE2E, ReachingTheUpperBonusByATapCelebratesItOnTheBoard) {
    const fs::path dir = fs::temp_directory_path() / ("kestro-e2e-bonus-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    kestro::testing::TutorialDoneDataDir(dir / "data");
    const std::string args = "--headless --seed 1 --data-dir data --script '";
    RunResult first = RunGame(dir, args + (ScriptDir() / "bonus_quit.txt").string() + "'");
    ASSERT_EQ(first.status, 0) << first.output;
    const fs::path db = dir / "data" / "kestro.db";
    const std::string saved = StoreValue(db, "saved_match_solo");
    ASSERT_NE(saved.find("\"d\":[{\"v\":3},{\"v\":6},{\"v\":6},{\"v\":6},{\"v\":5}]"), std::string::npos)
        << "the seeded roll this test counts on: " << saved;
    SetStoreValues(db, {{"saved_match_solo", WithScores(saved, {{0, 3}, {1, 6}, {2, 9}, {3, 12}, {4, 15}})}});

    RunResult second = RunGame(dir, args + (ScriptDir() / "bonus_continue.txt").string() + "'");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_TRUE(IsPng(dir / "bonus_line.png"));
    EXPECT_TRUE(IsPng(dir / "bonus.png"));
    const Dump celebrating = ReadDump(dir / "celebrating.json");
    EXPECT_EQ(celebrating.Text("SoloBoard/P0C0/BonusCelebration/BonusLabel"), "Bonus!");
    EXPECT_EQ(celebrating.Text("SoloBoard/P0C0/Section"), "63/63");
    const Dump after = ReadDump(dir / "after.json");
    EXPECT_EQ(after.Text("SoloBoard/P0C0/sixes/Played/Value"), "18");
    EXPECT_EQ(after.Text("SoloBoard/P0C0/Total"), "98");  // 45 + 18 and the bonus of 35
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kestro::testing::e2e
