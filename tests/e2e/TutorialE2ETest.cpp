// The first-match tutorial through the real executable, from a fresh data folder: played to its end by
// taps, skipped to the bot match, practised at the popup, and killed at random moments of the guided
// match.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/UnansweredRequests.h"
#include "engine/Json.h"
#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using RunResult = kestro::testing::CommandResult;

// The scripts lie beside this source file, and the path is fixed at compile time, so the source
// tree has to be present when the tests run.
fs::path ScriptDir() {
    return fs::path(__FILE__).parent_path();
}

// `name` keeps the tests of one process apart and the process id keeps processes apart. Whatever
// an earlier run left there is deleted, so the game starts without saved data.
fs::path FreshDir(const std::string& name) {
    fs::path dir =
        fs::temp_directory_path() / ("kestro-e2e-tutorial-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// `remote`: a remote-config document for the switches, or none.
RunResult RunScript(const fs::path& dir, const std::string& script, const std::string& remote = "") {
    // "data" is relative and resolves inside `dir`, because the command below changes there first.
    std::string args =
        "--headless --seed 2 --data-dir data --script '" + (ScriptDir() / script).string() + "'";
    if (!remote.empty()) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the game starts.
        std::ofstream(dir / "remote.json") << remote;
        args += " --remote-config '" + (dir / "remote.json").string() + "'";
    }
    // Running inside `dir` puts the screenshots there too, where the tests look for them.
    return kestro::testing::RunCommand("cd '" + dir.string() + "' && LC_ALL=en_US.UTF-8 " + KESTRO_BINARY +
                                       " " + args);
}

// Reads the eight signature bytes and compares the second to fourth with "PNG". A missing or
// shorter file fails the count and gives false.
bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    return in.gcount() == 8 && std::string(sig + 1, 3) == "PNG";
}

// The log holds one JSON object per line. Lines that do not parse are skipped, an object without
// an event adds an empty name, and a missing file gives an empty list.
std::vector<std::string> Events(const fs::path& dir) {
    std::vector<std::string> names;
    std::ifstream in(dir / "data" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto j = kestro::engine::ParseJson(line);
        if (j && j->is_object()) names.push_back(j->value("event", ""));
    }
    return names;
}

bool Has(const std::vector<std::string>& events, const std::string& name) {
    return std::find(events.begin(), events.end(), name) != events.end();
}

// Every key of the store that starts with `prefix`.
std::vector<std::string> StoreKeys(const fs::path& db, const std::string& prefix) {
    // Entries are "key=value" pairs, not bare keys: key coins with value 150 becomes "coins=150".
    // Empty values are left out, and an empty prefix matches every key.
    std::vector<std::string> keys;
    sqlite3* h = nullptr;
    // Read-only, so looking into a folder whose game died early does not create a database; the
    // result is then empty.
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT key, value FROM kv", -1, &q, nullptr) == SQLITE_OK) {
            while (sqlite3_step(q) == SQLITE_ROW) {
                std::string key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
                std::string value = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
                if (key.rfind(prefix, 0) == 0 && !value.empty()) keys.push_back(key + "=" + value);
            }
            sqlite3_finalize(q);
        }
    }
    // SQLite wants the handle closed even after a failed open, and closing null does nothing.
    sqlite3_close(h);
    return keys;
}

TEST(TutorialE2E, ANewPlayerPlaysEveryStepByTapsFinishesTheMatchAndARestartOpensHome) {
    fs::path dir = FreshDir("play");
    RunResult r = RunScript(dir, "tutorial_play.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(IsPng(dir / "tutorial_dice_step.png")) << r.output;
    EXPECT_TRUE(IsPng(dir / "tutorial_tooltip_step.png")) << r.output;
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(r.output), std::vector<std::string>{})
        << r.output;
    const auto events = Events(dir);
    for (const char* name : {"tutorial_step_1", "tutorial_step_2", "tutorial_step_3", "tutorial_step_4",
                             "tutorial_step_1_select_1", "tutorial_step_3_roll_2", "tutorial_step_0_board"})
        EXPECT_TRUE(Has(events, name)) << name;
    // Has compares whole names, so the tutorial_step_0_board event expected above does not count
    // as this one.
    EXPECT_FALSE(Has(events, "tutorial_step_0"));
    // The finished tutorial match pays the tutorial's own list, once: 100 + 50 coins, 20 + 5 dice.
    const auto paid = StoreKeys(dir / "data" / "kestro.db", "");
    // The whole pair is compared, so a reward paid twice, such as coins=300, would fail.
    for (const char* kv : {"coins=150", "dice=25"})
        EXPECT_NE(std::find(paid.begin(), paid.end(), kv), paid.end()) << kv;
    // Runs on the same folder, so the second start finds what the finished tutorial saved.
    RunResult again = RunScript(dir, "tutorial_restart.txt");
    EXPECT_EQ(again.status, 0) << again.output;
    fs::remove_all(dir);
}

TEST(TutorialE2E, SkippableTheSkipButtonLeadsToTheBotMatch) {
    fs::path dir = FreshDir("skip");
    RunResult r = RunScript(dir, "tutorial_skip.txt",
                            R"({"tutorial_skippable": "true", "tutorial_start_game": "bot"})");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(Has(Events(dir), "tutorial_skip"));
    // The same restart script as after a full play: a skipped tutorial must count as done too.
    EXPECT_EQ(RunScript(dir, "tutorial_restart.txt").status, 0);
    fs::remove_all(dir);
}

TEST(TutorialE2E, NotSkippableThePopupTakesThePracticeChoice) {
    fs::path dir = FreshDir("practice");
    RunResult r = RunScript(dir, "tutorial_practice.txt", R"({"tutorial_skippable": "false"})");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(IsPng(dir / "tutorial_popup.png")) << r.output;
    const auto events = Events(dir);
    EXPECT_TRUE(Has(events, "tutorial_practice"));
    // Choosing practice still has to lead the player into the guided steps.
    EXPECT_TRUE(Has(events, "tutorial_step_3"));
    EXPECT_EQ(RunScript(dir, "tutorial_restart.txt").status, 0);
    fs::remove_all(dir);
}

// Starts the game on `dir` with `script` and kills it with SIGKILL after `delay`, unless it ends first.
bool RunAndKill(const fs::path& dir, const fs::path& script, std::chrono::microseconds delay) {
    // The child becomes the game itself, with no shell in between, so the signal sent to `pid`
    // hits the game.
    pid_t pid = fork();
    if (pid == 0) {
        // _exit ends the child without running the test process's exit handlers or flushing its
        // copied buffers.
        if (chdir(dir.c_str()) != 0) _exit(127);
        int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(KESTRO_BINARY, KESTRO_BINARY, "--headless", "--seed", "3", "--data-dir", "data", "--script",
              script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + delay;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        // Once waitpid has collected the child, its id may be reused, so this returns without
        // sending a signal.
        if (waitpid(pid, &status, WNOHANG) == pid) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    kill(pid, SIGKILL);
    // Collects the killed child so that no zombie stays and its files are no longer in use when
    // the caller reads them.
    waitpid(pid, &status, 0);
    // The game can still end by itself between the last poll and the signal; that run then counts
    // as no kill.
    return WIFSIGNALED(status);
}

// Each restart after a kill in the guided match either starts the tutorial again at step 0 with no
// saved match, or opens home once the tutorial was completed; it never crashes nor leaves input
// blocked (the restart's first tap is taken).
TEST(TutorialE2E, AKillAtAnyMomentOfTheGuidedMatchRestartsItAtStepZeroOrOpensHome) {
    fs::path base = FreshDir("kill");
    const fs::path script = ScriptDir() / "tutorial_play.txt";
    // Passes only from the very first step, because it waits for the welcome text and the first
    // roll button.
    std::ofstream(base / "tutorial_first.txt") << "waitfor TutorialTextPanel 10\n"
                                                  "expect \"Welcome! Tap Roll to throw the five dice.\"\n"
                                                  "tap FirstRollButton\nwait 0.8s\nexpect RollButton\n";
    std::ofstream(base / "home.txt")
        << "waitfor ModeSolo 10\nwait 0.8s\ntap ModeSolo\nwaitfor FirstRollButton 5\n";
    // The whole guided match in real time, to spread the kills over it.
    const auto t0 = std::chrono::steady_clock::now();
    {
        fs::path timing = base / "timing";
        fs::create_directories(timing);
        // The two minutes are only an upper limit: the run must end by itself, or `full` would
        // measure the limit instead of the match.
        ASSERT_FALSE(RunAndKill(timing, script, std::chrono::seconds(120)));
    }
    const int64_t full =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
    // A fixed seed repeats the same draws, though the delays still scale with the measured
    // duration.
    std::mt19937 random(20261229);
    int kills = 0, restartedTutorial = 0, restartedHome = 0;
    // Runs that end before their kill do not count, so up to 120 attempts are allowed to reach 50
    // kills.
    for (int i = 0; kills < 50 && i < 120; ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        fs::path dir = base / ("run" + std::to_string(i));
        fs::create_directories(dir);
        // From 5 to 90 percent of the full run: if that took 20 seconds, the kills fall between 1
        // and 18 seconds.
        const std::chrono::microseconds delay(
            std::uniform_int_distribution<int64_t>(full / 20, full * 9 / 10)(random));
        kills += RunAndKill(dir, script, delay) ? 1 : 0;
        const fs::path db = dir / "data" / "kestro.db";
        for (const std::string& saved : StoreKeys(db, "saved_match_")) {
            // A record without slots is no match: the save writes one when it deletes a match.
            auto record = kestro::engine::ParseJson(saved.substr(saved.find('=') + 1));
            // A record without "d" falls back to an empty array and passes; one that does not
            // parse fails.
            EXPECT_TRUE(record && record->value("d", kestro::engine::Json::array()).empty())
                << "the tutorial match is never saved: " << saved;
        }
        // A missing flag gives an empty list, which counts as not completed.
        const auto flag = StoreKeys(db, "tutorial_completed");
        const bool completed = flag.size() == 1 &&
                               (flag[0] == "tutorial_completed=True" || flag[0] == "tutorial_completed=true");
        // The saved flag alone decides which screen the restart must show, since the kill may fall
        // on either side of its writing.
        const std::string restart = completed ? "home.txt" : "tutorial_first.txt";
        RunResult r = kestro::testing::RunCommand("cd '" + dir.string() + "' && " + KESTRO_BINARY +
                                                  " --headless --seed 4 --data-dir data --script '" +
                                                  (base / restart).string() + "'");
        EXPECT_EQ(r.status, 0) << restart << "\n" << r.output;
        (completed ? restartedHome : restartedTutorial) += 1;
        fs::remove_all(dir);
    }
    EXPECT_GE(kills, 50);
    // Both outcomes must occur, otherwise the kills did not reach both sides of the tutorial's
    // completion.
    EXPECT_GT(restartedTutorial, 0);
    EXPECT_GT(restartedHome, 0);
    fs::remove_all(base);
}

}  // namespace
