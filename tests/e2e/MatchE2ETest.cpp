// Plays whole matches through the real executable, from the home screen to the end, by taps alone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "e2e/UnansweredRequests.h"
#include "support/RunCommand.h"
#include "support/TutorialDoneDataDir.h"

namespace {

namespace fs = std::filesystem;

using RunResult = kestro::testing::CommandResult;

RunResult PlayScript(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("kestro-e2e-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    kestro::testing::TutorialDoneDataDir(dir / "data");
    fs::path script = fs::path(__FILE__).parent_path() / (name + ".txt");
    std::string cmd = "cd '" + dir.string() + "' && " + KESTRO_BINARY +
                      " --headless --seed 7 --data-dir data --script '" + script.string() + "'";
    RunResult r = kestro::testing::RunCommand(cmd);
    fs::remove_all(dir);
    return r;
}

TEST(MatchE2E, ASoloMatchIsPlayedToTheEndFromTheHomeScreen) {
    RunResult r = PlayScript("match_solo");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(r.output), std::vector<std::string>{}) << r.output;
}

TEST(MatchE2E, AMatchAgainstTheOpponentIsPlayedToTheEnd) {
    RunResult r = PlayScript("match_bot");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(r.output), std::vector<std::string>{}) << r.output;
}

// The online-looking opponent is searched for, found among the built-in profiles (no profile store runs)
// and played to the end, its first bonus roll turned lucky.
TEST(MatchE2E, AMatchAgainstTheOnlineLookingOpponentIsPlayedToTheEnd) {
    RunResult r = PlayScript("match_online");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(r.output), std::vector<std::string>{})
        << r.output;
}

// Every mode the home screen offers is played to its end; nothing it asks for goes unanswered beyond
// the allow-list.
TEST(MatchE2E, EachOtherModeIsPlayedToTheEndAndEveryRequestIsAnswered) {
    for (const char* script : {"match_local", "match_triples"}) {
        SCOPED_TRACE(script);
        RunResult r = PlayScript(script);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(r.output), std::vector<std::string>{})
            << r.output;
    }
}

}  // namespace
