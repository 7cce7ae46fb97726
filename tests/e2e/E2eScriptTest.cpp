// Plays the end-to-end scripts of this folder through the real executable, as CI would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/UnansweredRequests.h"
#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;

using RunResult = kestro::testing::CommandResult;

// `environment`: assignments put before the command ("LC_ALL=es_ES.UTF-8").
RunResult RunIn(const fs::path& dir, const std::string& args, const std::string& environment = "") {
    return kestro::testing::RunCommand("cd '" + dir.string() + "' && " + environment + " " + KESTRO_BINARY +
                                       " " + args);
}

fs::path ScriptDir() {
    return fs::path(__FILE__).parent_path();
}

fs::path FreshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("kestro-e2e-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    return in.gcount() == 8 && std::string(sig + 1, 3) == "PNG";
}

TEST(E2eScript, BootsToTheHomeScreenAndWritesAScreenshot) {
    fs::path dir = FreshDir("boot");
    RunResult r = RunIn(dir, "--headless --seed 1 --data-dir data --script '" +
                                 (ScriptDir() / "boot_to_home.txt").string() + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(IsPng(dir / "home.png")) << r.output;
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(r.output), std::vector<std::string>{}) << r.output;
    fs::remove_all(dir);
}

// The scripts of what a player sees on the match screen, each ending with a screenshot of it; the
// first with a Spanish desktop.
TEST(E2eScript, TheMatchScreensReadAsThePlayerMeetsThem) {
    struct Case {
        const char* script;
        const char* screenshot;
        const char* locale;
    };
    for (Case c : {Case{"texts_spanish_match", "match_es.png", "es_ES.UTF-8"},
                   Case{"triples_card", "triples.png", "en_US.UTF-8"},
                   Case{"local_handover", "handover.png", "en_US.UTF-8"}}) {
        SCOPED_TRACE(c.script);
        fs::path dir = FreshDir(c.script);
        RunResult r = RunIn(dir,
                            std::string("--headless --seed 5 --data-dir data --script '") +
                                (ScriptDir() / (std::string(c.script) + ".txt")).string() + "'",
                            std::string("LC_ALL=") + c.locale);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(IsPng(dir / c.screenshot)) << r.output;
        fs::remove_all(dir);
    }
}

TEST(E2eScript, AFailingExpectationFailsTheRun) {
    fs::path dir = FreshDir("fail");
    {
        std::ofstream script(dir / "bad.txt");
        script << "waitfor \"Play vs Computer\" 10\nexpect \"No such button\"\n";
    }
    RunResult r = RunIn(dir, "--headless --data-dir data --script bad.txt");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("No such button"), std::string::npos) << r.output;
    fs::remove_all(dir);
}

}  // namespace
