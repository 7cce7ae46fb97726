// Faults a player met on the match screen, each played through the real executable by a script of this
// folder: dice left over the board after their flight, a match begun again after its last box, a box
// lost to a close in the commit's animation, and the back key in a match. Each script writes a
// screenshot of what it checks into its run's folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/UnansweredRequests.h"
#include "engine/Json.h"
#include "support/RunCommand.h"
#include "support/TutorialDoneDataDir.h"

namespace {

namespace fs = std::filesystem;

using RunResult = kestro::testing::CommandResult;

// One data folder for the runs of a test, removed at the end.
class MatchScreenE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("kestro-e2e-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        kestro::testing::TutorialDoneDataDir(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    RunResult Play(const std::string& script, int seed = 7) {
        const fs::path file = fs::path(__FILE__).parent_path() / (script + ".txt");
        return kestro::testing::RunCommand("cd '" + dir_.string() + "' && " + KESTRO_BINARY +
                                           " --headless --seed " + std::to_string(seed) +
                                           " --data-dir data --script '" + file.string() + "'");
    }
    // The run passed, asked for nothing unanswered and wrote its screenshot.
    void ExpectPassedWithScreenshot(const RunResult& r, const std::string& png) {
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(r.output), std::vector<std::string>{})
            << r.output;
        std::ifstream in(dir_ / png, std::ios::binary);
        char sig[8] = {};
        in.read(sig, 8);
        EXPECT_TRUE(in.gcount() == 8 && std::string(sig + 1, 3) == "PNG") << png << " was not written";
    }
    // The "game_end" events of every run so far.
    int GameEnds() const {
        int ends = 0;
        std::ifstream in(dir_ / "data" / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            if (auto event = kestro::engine::ParseJson(line);
                event && event->value("event", "") == "game_end")
                ++ends;
        return ends;
    }

    fs::path dir_;
};

TEST_F(MatchScreenE2E, TheDiceThatFlyToABoxAreGoneWhoeverPlaysNext) {
    ExpectPassedWithScreenshot(Play("flight_bot"), "flight.png");
}

TEST_F(MatchScreenE2E, NothingBeginsBetweenTheLastBoxAndTheScreensExit) {
    ExpectPassedWithScreenshot(Play("last_box_solo"), "last_box.png");
    EXPECT_EQ(GameEnds(), 1) << "the finished match was counted again";
}

TEST_F(MatchScreenE2E, ABoxScoredJustBeforeACloseIsKept) {
    const RunResult closed = Play("commit_quit", 1);
    ASSERT_EQ(closed.status, 0) << closed.output;
    ExpectPassedWithScreenshot(Play("commit_continue", 1), "commit_continued.png");
}

TEST_F(MatchScreenE2E, TheBackKeyInAMatchIsItsBackButton) {
    ExpectPassedWithScreenshot(Play("escape_match", 1), "escape.png");
}

}  // namespace
