// A match survives closing the game: a first run plays part of a match and quits, a second run on the
// same data folder continues it from the home screen's mode button, shows the very board that was
// left, and finishes it. Solo is closed in the middle of the player's turn, the match against the
// computer opponent in the middle of the opponent's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "support/TutorialDoneDataDir.h"

namespace {

namespace fs = std::filesystem;

// Runs the game headless on `script` inside `dir`; the exit status, the output in `log`.
int RunGame(const fs::path& dir, const std::string& script, std::string& log) {
    const fs::path out = dir / (fs::path(script).stem().string() + ".log");
    const std::string cmd =
        "cd '" + dir.string() + "' && " + KESTRO_BINARY + " --headless --seed 1 --data-dir data --script '" +
        (fs::path(__FILE__).parent_path() / script).string() + "' > '" + out.string() + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    log = text.str();
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The texts of one player's column in a script's dump ("SoloBoard/P0C0/", "VersusBoard/P1C0/"), by path.
std::map<std::string, std::string> Board(const fs::path& dump, const std::string& column) {
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, std::string> board;
    auto doc = kestro::engine::ParseJson(text.str());
    if (!doc || !doc->is_array()) return board;
    for (const auto& node : *doc) {
        const std::string path = node.value("path", "");
        if (path.find(column) != std::string::npos) board[path] = node.value("text", "");
    }
    return board;
}

// The "game_end" events the runs wrote to the data folder's analytics log.
std::vector<kestro::engine::Json> GameEnds(const fs::path& analytics) {
    std::vector<kestro::engine::Json> ends;
    std::ifstream in(analytics);
    for (std::string line; std::getline(in, line);)
        if (auto event = kestro::engine::ParseJson(line); event && event->value("event", "") == "game_end")
            ends.push_back(*event);
    return ends;
}

std::string TotalOf(const std::map<std::string, std::string>& board) {
    for (const auto& [path, text] : board)
        if (path.size() >= 6 && path.compare(path.size() - 6, 6, "/Total") == 0) return text;
    return "0";
}

int Count(const std::map<std::string, std::string>& board, const std::string& suffix) {
    int n = 0;
    for (const auto& [path, text] : board)
        if (path.size() >= suffix.size() &&
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            ++n;
    return n;
}

fs::path FreshDir(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("kestro-e2e-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    kestro::testing::TutorialDoneDataDir(dir / "data");
    return dir;
}

TEST(ContinueE2E, AMatchQuitMidTurnIsContinuedAfterARestartAndFinished) {
    const fs::path dir = FreshDir("continue-solo");

    std::string log;
    ASSERT_EQ(RunGame(dir, "continue_quit.txt", log), 0) << log;
    const auto before = Board(dir / "before.json", "SoloBoard/P0C0/");
    ASSERT_FALSE(before.empty()) << "no solo board in the first run's dump\n" << log;
    EXPECT_EQ(Count(before, "/Played/Value"), 3);  // three turns scored
    EXPECT_EQ(Count(before, "/Preview"), 10);      // and a roll made in the fourth

    ASSERT_EQ(RunGame(dir, "continue_finish.txt", log), 0) << log;
    const auto after = Board(dir / "after.json", "SoloBoard/P0C0/");
    // The same cards, the same dice (the open cells preview them) and the same total.
    EXPECT_EQ(after, before);
    // One finished match: the continued one, whose score holds the points made before the quit.
    const auto ends = GameEnds(dir / "data" / "analytics.jsonl");
    ASSERT_EQ(ends.size(), 1u) << log;
    const auto params = ends[0].value("params", kestro::engine::Json::object());
    EXPECT_EQ(params.value("mode", ""), "solo");
    EXPECT_GE(params.value("score", 0), std::stoi(TotalOf(before)));
    fs::remove_all(dir);
}

TEST(ContinueE2E, AMatchClosedDuringTheOpponentsTurnContinuesWithTheOpponent) {
    const fs::path dir = FreshDir("continue-bot");
    std::string log;
    ASSERT_EQ(RunGame(dir, "continue_bot_quit.txt", log), 0) << log;
    const auto before = Board(dir / "before.json", "VersusBoard/P0C0/");
    ASSERT_EQ(Count(before, "/Played/Value"), 1) << log;  // the player's first turn

    ASSERT_EQ(RunGame(dir, "continue_bot_finish.txt", log), 0) << log;
    EXPECT_EQ(Board(dir / "after.json", "VersusBoard/P0C0/"), before);
    const auto ends = GameEnds(dir / "data" / "analytics.jsonl");
    ASSERT_EQ(ends.size(), 1u) << log;
    const auto params = ends[0].value("params", kestro::engine::Json::object());
    EXPECT_EQ(params.value("mode", ""), "bot");
    EXPECT_GT(params.value("score_adversary", 0), 0);
    fs::remove_all(dir);
}

}  // namespace
