// The currency bar and the extra die's fly-in through the real executable: a data folder is prepared
// with the dice the case needs, a script plays, and its dumps and the store tell what the player saw
// and what was kept.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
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

fs::path ScriptDir() {
    return fs::path(__FILE__).parent_path();
}

RunResult RunGame(const fs::path& dir, const std::string& args) {
    return kestro::testing::RunCommand("cd '" + dir.string() + "' && LC_ALL=en_US.UTF-8 " + KESTRO_BINARY +
                                       " " + args + " 2>&1");
}

std::string StoreValue(const fs::path& db, const std::string& key) {
    sqlite3* h = nullptr;
    std::string value;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT value FROM kv WHERE key = ?", -1, &q, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(q) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            sqlite3_finalize(q);
        }
    }
    sqlite3_close(h);
    return value;
}

// A played-in data folder (the first start has written its store) holding `dice` dice.
fs::path PreparedDir(const std::string& name, int dice) {
    fs::path dir = fs::temp_directory_path() / ("kestro-e2e-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream boot(dir / "boot.txt");
        boot << "waitfor ModeSolo 15\nwait 0.5s\n";
    }
    RunResult r = RunGame(dir, "--headless --seed 3 --data-dir data --script boot.txt");
    EXPECT_EQ(r.status, 0) << r.output;
    sqlite3* h = nullptr;
    EXPECT_EQ(sqlite3_open((dir / "data" / "kestro.db").c_str(), &h), SQLITE_OK);
    const std::string sql = "UPDATE kv SET value = '" + std::to_string(dice) + "' WHERE key = 'dice'";
    EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_changes(h), 1) << "the first start stores the dice";
    sqlite3_close(h);
    return dir;
}

struct Dump {
    kestro::engine::Json nodes;
    // The text of the visible node whose path ends with `end`; "(none)" when none is visible.
    std::string Text(const std::string& end) const {
        for (auto& n : nodes) {
            std::string path = n.value("path", "");
            if (path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0)
                return n.value("text", "");
        }
        return "(none)";
    }
    int Count(const std::string& part) const {
        int count = 0;
        for (auto& n : nodes)
            if (n.value("path", "").find(part) != std::string::npos) ++count;
        return count;
    }
};

Dump ReadDump(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    auto nodes = kestro::engine::ParseJson(text.str());
    EXPECT_TRUE(nodes.has_value()) << file;
    return {nodes ? *nodes : kestro::engine::Json::array()};
}

bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    return in.gcount() == 8 && std::string(sig + 1, 3) == "PNG";
}

constexpr const char* kMatchDice = "MatchScreen/Content/CurrencyBar/DiceContainer/DiceCount";
constexpr const char* kHomeDice = "HomeScreen/Content/CurrencyBar/DiceContainer/DiceCount";

RunResult Play(const fs::path& dir, const std::string& script) {
    return RunGame(dir, "--headless --high-value-ad --seed 3 --data-dir data --script '" +
                            (ScriptDir() / (script + ".txt")).string() + "'");
}

TEST(CurrencyE2E, TheHighValueBonusRollsDieLandsInTheBarAndHomeShowsTheSameBalance) {
    fs::path dir = PreparedDir("high-value", 0);
    RunResult r = Play(dir, "high_value_die");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(ReadDump(dir / "before.json").Text(kMatchDice), "0");
    Dump flying = ReadDump(dir / "flying.json");
    EXPECT_EQ(flying.Text(kMatchDice), "0") << "the bar counts only as the die lands";
    EXPECT_GT(flying.Count("DiceFlyIn/Particle_"), 0);
    Dump landed = ReadDump(dir / "landed.json");
    EXPECT_EQ(landed.Text(kMatchDice), "1");
    EXPECT_EQ(landed.Count("DiceFlyIn/Particle_"), 0);
    // The script plays the match to its end: home shows the extra die and the solo win's die.
    EXPECT_EQ(ReadDump(dir / "home.json").Text(kHomeDice), "2");
    EXPECT_EQ(StoreValue(dir / "data" / "kestro.db", "dice"), "2");
    EXPECT_EQ(StoreValue(dir / "data" / "kestro.db", "high_value_extra_dice_granted"), "1");
    for (const char* picture : {"flying.png", "match_bar.png", "home_bar.png"})
        EXPECT_TRUE(IsPng(dir / picture)) << picture;
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(r.output), std::vector<std::string>{})
        << r.output;
    fs::remove_all(dir);
}

TEST(CurrencyE2E, TheSkipControlEndsTheFlightAtOnce) {
    fs::path dir = PreparedDir("skip-flight", 0);
    RunResult r = Play(dir, "skip_flight");
    ASSERT_EQ(r.status, 0) << r.output;
    Dump flying = ReadDump(dir / "flying.json");
    EXPECT_GT(flying.Count("DiceFlyIn/Particle_"), 0);
    EXPECT_EQ(flying.Text(kMatchDice), "0");
    Dump skipped = ReadDump(dir / "skipped.json");
    EXPECT_EQ(skipped.Count("DiceFlyIn/Particle_"), 0);
    EXPECT_EQ(skipped.Text(kMatchDice), "1");
    EXPECT_EQ(ReadDump(dir / "after.json").Text(kMatchDice), "1");
    EXPECT_EQ(StoreValue(dir / "data" / "kestro.db", "dice"), "1");
    fs::remove_all(dir);
}

TEST(CurrencyE2E, QuittingDuringTheFlightEndsTheGameCleanlyWithTheDieKept) {
    fs::path dir = PreparedDir("quit-flight", 0);
    {
        std::ifstream in(ScriptDir() / "skip_flight.txt");
        std::ofstream out(dir / "quit.txt");
        for (std::string line; std::getline(in, line);) {
            out << line << "\n";
            if (line == "tap HighCPM") break;
        }
        out << "wait 0.4s\nquit\n";
    }
    RunResult r = RunGame(dir, "--headless --high-value-ad --seed 3 --data-dir data --script quit.txt");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(StoreValue(dir / "data" / "kestro.db", "dice"), "1");
    fs::remove_all(dir);
}

TEST(CurrencyE2E, ADieSpentOnABonusRollLeavesBothCountersAtTheNewBalance) {
    fs::path dir = PreparedDir("spend-die", 2);
    RunResult r = Play(dir, "spend_die");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(ReadDump(dir / "home_before.json").Text(kHomeDice), "2");
    EXPECT_EQ(ReadDump(dir / "match_before.json").Text(kMatchDice), "2");
    EXPECT_EQ(ReadDump(dir / "match_after.json").Text(kMatchDice), "1");
    EXPECT_EQ(ReadDump(dir / "home_after.json").Text(kHomeDice), "1");
    EXPECT_EQ(StoreValue(dir / "data" / "kestro.db", "dice"), "1");
    fs::remove_all(dir);
}

TEST(CurrencyE2E, TheTestGrantFliesInAndItsChestIsCollectedThroughTheButton) {
    fs::path dir = PreparedDir("test-grant", 0);
    RunResult r = RunGame(dir, "--headless --test-grant --seed 3 --data-dir data --script '" +
                                   (ScriptDir() / "test_grant_chest.txt").string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_GT(ReadDump(dir / "flying.json").Count("CoinsFlyIn/Particle_"), 0);
    // The grant's 5 dice and the chest's 5 (the embedded chest rewards: 100 coins and 5 dice).
    EXPECT_EQ(ReadDump(dir / "home.json").Text(kHomeDice), "10");
    const fs::path db = dir / "data" / "kestro.db";
    EXPECT_EQ(StoreValue(db, "dice"), "10");
    EXPECT_EQ(StoreValue(db, "coins"), "250");
    EXPECT_EQ(StoreValue(db, "test_grant_lines_granted"), "2");
    EXPECT_EQ(StoreValue(db, "chest_lines_granted"), "2");
    EXPECT_TRUE(IsPng(dir / "chest.png"));
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(r.output), std::vector<std::string>{})
        << r.output;
    fs::remove_all(dir);
}

// Starts the game on `dir` with `script` and `flag` and kills it with SIGKILL after `delay`, unless it
// ends first. True when it was killed.
bool RunAndKill(const fs::path& dir, const fs::path& script, std::chrono::microseconds delay,
                const char* flag = "--high-value-ad") {
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(KESTRO_BINARY, KESTRO_BINARY, "--headless", flag, "--seed", "3", "--data-dir", "data",
              "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + delay;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status);
}

// Plays the start after a kill on `dir`'s data: home, then a dump of it in restarted.json.
RunResult Restart(const fs::path& dir) {
    const fs::path restart = dir / "restart.txt";
    {
        std::ofstream out(restart);
        out << "waitfor ModeSolo 15\nwait 0.5s\ndump restarted.json\n";
    }
    return RunGame(dir, "--headless --seed 3 --data-dir data --script '" + restart.string() + "'");
}

// Copies of `base`'s data folder play `script` with `flag`. One uncut run times it (`uncut` checks its
// folder); each later run is killed at a random moment of the later two thirds of that time, until fifty
// kills have landed, and `each` checks its folder. A run that ends before its kill (the machine got
// faster meanwhile) narrows the spread. Returns the kills.
int KillAtRandomMoments(const fs::path& base, const fs::path& script, const char* flag, uint32_t seed,
                        const std::function<void(const fs::path&)>& uncut,
                        const std::function<void(const fs::path&, std::chrono::microseconds)>& each) {
    auto copyOfBase = [&](const std::string& name) {
        fs::path dir = base / name;
        fs::create_directories(dir);
        fs::copy(base / "data", dir / "data", fs::copy_options::recursive);
        return dir;
    };
    fs::path timing = copyOfBase("timing");
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(RunAndKill(timing, script, std::chrono::seconds(60), flag));
    const int64_t full =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
    uncut(timing);

    std::mt19937 random(seed);
    int64_t latest = full;
    int kills = 0;
    for (int i = 0; kills < 50 && i < 150; ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        fs::path dir = copyOfBase("run" + std::to_string(i));
        const std::chrono::microseconds delay(
            std::uniform_int_distribution<int64_t>(full / 3, std::max(full / 3, latest))(random));
        const bool killed = RunAndKill(dir, script, delay, flag);
        kills += killed ? 1 : 0;
        if (!killed) latest = std::max(full / 3, latest * 9 / 10);
        each(dir, delay);
        fs::remove_all(dir);
    }
    return kills;
}

// Kills the game at random moments around the extra die's pay-out, each time from a folder holding no
// dice: whatever the moment, the store holds the die exactly when it holds its grant record, and the
// next start shows and keeps that balance.
TEST(CurrencyE2E, AKillDuringTheExtraDiePayOutNeverLosesNorDoublesTheDie) {
    fs::path base = PreparedDir("payout-kill", 0);
    // The script up to the die's landing, without the rest of the match.
    fs::path script = base / "payout.txt";
    {
        std::ifstream in(ScriptDir() / "high_value_die.txt");
        std::ofstream out(script);
        for (std::string line;
             std::getline(in, line) && line.find("The bonus roll has rolled") == std::string::npos;)
            out << line << "\n";
    }
    int withDie = 0;
    const int kills = KillAtRandomMoments(
        base, script, "--high-value-ad", 20261229,
        [](const fs::path& timing) {
            EXPECT_EQ(StoreValue(timing / "data" / "kestro.db", "dice"), "1") << "the script earns the die";
        },
        [&](const fs::path& dir, std::chrono::microseconds delay) {
            const fs::path db = dir / "data" / "kestro.db";
            const std::string granted = StoreValue(db, "high_value_extra_dice_granted");
            const std::string expected = granted == "1" ? "1" : "0";
            EXPECT_TRUE(granted.empty() || granted == "0" || granted == "1") << granted;
            EXPECT_EQ(StoreValue(db, "dice"), expected) << "killed after " << delay.count() << " us";
            withDie += expected == "1" ? 1 : 0;
            RunResult again = Restart(dir);
            EXPECT_EQ(again.status, 0) << again.output;
            EXPECT_EQ(ReadDump(dir / "restarted.json").Text(kHomeDice), expected);
            EXPECT_EQ(StoreValue(db, "dice"), expected) << "a restart pays nothing again";
        });
    EXPECT_GE(kills, 50) << "fifty runs must be cut short";
    RecordProperty("runs_with_the_die", withDie);
    fs::remove_all(base);
}

// Kills the game at random moments of a test grant of 50 coins and 5 dice, each time from the same
// played-in folder: the store holds each line exactly when it holds the line's record (the coins first,
// then the dice), and the next start shows and keeps those balances, paying nothing again.
TEST(CurrencyE2E, AKillDuringAGrantKeepsEachLineCreditedBeforeItExactlyOnce) {
    fs::path base = PreparedDir("grant-kill", 7);
    const int coins0 = std::stoi(StoreValue(base / "data" / "kestro.db", "coins")), dice0 = 7;
    fs::path script = base / "grant.txt";
    {
        std::ofstream out(script);
        out << "waitfor ModeSolo 15\nwait 4s\n";
    }
    int byLines[3] = {};
    const int kills = KillAtRandomMoments(
        base, script, "--test-grant", 20261230,
        [&](const fs::path& timing) {
            const fs::path db = timing / "data" / "kestro.db";
            EXPECT_EQ(StoreValue(db, "test_grant_lines_granted"), "2");
            EXPECT_EQ(StoreValue(db, "coins"), std::to_string(coins0 + 50));
            EXPECT_EQ(StoreValue(db, "dice"), std::to_string(dice0 + 5));
        },
        [&](const fs::path& dir, std::chrono::microseconds delay) {
            const fs::path db = dir / "data" / "kestro.db";
            const std::string record = StoreValue(db, "test_grant_lines_granted");
            const int lines = record.empty() ? 0 : std::stoi(record);
            EXPECT_TRUE(lines >= 0 && lines <= 2) << record;
            ++byLines[std::clamp(lines, 0, 2)];
            const std::string coins = std::to_string(coins0 + (lines >= 1 ? 50 : 0));
            const std::string dice = std::to_string(dice0 + (lines >= 2 ? 5 : 0));
            EXPECT_EQ(StoreValue(db, "coins"), coins) << "killed after " << delay.count() << " us";
            EXPECT_EQ(StoreValue(db, "dice"), dice) << "killed after " << delay.count() << " us";
            RunResult again = Restart(dir);
            EXPECT_EQ(again.status, 0) << again.output;
            EXPECT_EQ(ReadDump(dir / "restarted.json").Text(kHomeDice), dice);
            EXPECT_EQ(StoreValue(db, "coins"), coins) << "a restart pays nothing again";
            EXPECT_EQ(StoreValue(db, "dice"), dice);
            EXPECT_EQ(StoreValue(db, "test_grant_lines_granted"), record);
        });
    EXPECT_GE(kills, 50) << "fifty runs must be cut short";
    RecordProperty("runs_with_no_line", byLines[0]);
    RecordProperty("runs_with_the_coins_only", byLines[1]);
    RecordProperty("runs_with_both_lines", byLines[2]);
    fs::remove_all(base);
}

// Starts the game with the test reward on `dir`'s data and plays `steps` from home.
RunResult StartWithTestReward(const fs::path& dir, const std::string& name, const std::string& steps) {
    const fs::path script = dir / (name + ".txt");
    std::ofstream(script) << "waitfor ModeSolo 15\n" << steps;
    return RunGame(dir, "--headless --test-reward-popup --seed 3 --data-dir data --script '" + script.string() +
                            "'");
}

// Kills the game at random moments around the reward popup's pay-out of its test reward of 10 coins,
// collected or doubled by a rewarded ad: the store holds the coins exactly when it holds the popup's
// record, and once they are there the next start offers the reward no more; a run killed before the tap
// or the ad's reward finds the popup there again, and collecting it pays once.
TEST(CurrencyE2E, AKillDuringTheRewardPopupsPayOutPaysItOnceOrLeavesItToCollect) {
    constexpr const char* kCollect = "RewardPopup/Content/CollectButtons/CollectButton";
    constexpr const char* kDouble = "RewardPopup/Content/CollectButtons/DoubleButton";
    struct Case {
        const char* button;
        int paid;
        uint32_t seed;
    };
    for (Case c : {Case{kCollect, 10, 20261231}, Case{kDouble, 20, 20270101}}) {
        SCOPED_TRACE(c.button);
        fs::path base = PreparedDir(std::string("popup-kill-") + std::to_string(c.paid), 7);
        const int coins0 = std::stoi(StoreValue(base / "data" / "kestro.db", "coins"));
        fs::path script = base / "popup.txt";
        std::ofstream(script) << "waitfor ModeSolo 15\nwaitfor " << kCollect << " 10\ntap " << c.button
                              << "\nwait 3s\nexpect-not RewardPopup/Content/Title\n";
        int leftToCollect = 0;
        const int kills = KillAtRandomMoments(
            base, script, "--test-reward-popup", c.seed,
            [&](const fs::path& timing) {
                const fs::path db = timing / "data" / "kestro.db";
                EXPECT_EQ(StoreValue(db, "test_reward_popup_granted"), "1");
                EXPECT_EQ(StoreValue(db, "coins"), std::to_string(coins0 + c.paid));
            },
            [&](const fs::path& dir, std::chrono::microseconds delay) {
                const fs::path db = dir / "data" / "kestro.db";
                const std::string record = StoreValue(db, "test_reward_popup_granted");
                EXPECT_TRUE(record.empty() || record == "0" || record == "1") << record;
                const bool paid = record == "1";
                EXPECT_EQ(StoreValue(db, "coins"), std::to_string(coins0 + (paid ? c.paid : 0)))
                    << "killed after " << delay.count() << " us";
                RunResult again = StartWithTestReward(dir, "restart", "wait 1.5s\ndump restarted.json\n");
                EXPECT_EQ(again.status, 0) << again.output;
                const Dump restarted = ReadDump(dir / "restarted.json");
                EXPECT_EQ(restarted.Count(kCollect) > 0, !paid) << "killed after " << delay.count() << " us";
                EXPECT_EQ(StoreValue(db, "coins"), std::to_string(coins0 + (paid ? c.paid : 0)))
                    << "a restart pays nothing on its own";
                if (paid) return;
                ++leftToCollect;
                RunResult collect = StartWithTestReward(
                    dir, "collect", std::string("waitfor ") + kCollect + " 10\ntap " + kCollect + "\nwait 3s\n");
                EXPECT_EQ(collect.status, 0) << collect.output;
                EXPECT_EQ(StoreValue(db, "coins"), std::to_string(coins0 + 10));
                EXPECT_EQ(StoreValue(db, "test_reward_popup_granted"), "1");
            });
        EXPECT_GE(kills, 50) << "fifty runs must be cut short";
        RecordProperty(std::string("runs_left_to_collect_") + (c.paid == 10 ? "collect" : "double"),
                       leftToCollect);
        fs::remove_all(base);
    }
}

}  // namespace
