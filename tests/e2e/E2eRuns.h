#pragma once
// What the end-to-end tests that play the real executable share: running it on a data folder, reading
// its store and dumps, and killing it at random moments of a script.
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
#include <vector>

#include "engine/Json.h"
#include "support/RunCommand.h"
#include "support/TutorialDoneDataDir.h"

namespace kestro::testing::e2e {

namespace fs = std::filesystem;
using RunResult = kestro::testing::CommandResult;

// The embedded remote configuration with the interstitial's start thresholds at 0 and `minTimeBetweenAds`,
// and each key of `overrides` set to its value.
inline void WriteAdsAtOnceRemoteConfig(const fs::path& file, double minTimeBetweenAds,
                                       const engine::Json& overrides = engine::Json::object()) {
    std::ifstream in(std::string(KESTRO_CONTENT_DIR) + "/remote-config.json");
    std::stringstream text;
    text << in.rdbuf();
    engine::Json doc = *engine::ParseJson(text.str());
    engine::Json& ads = doc["ads_config"];
    for (const char* key : {"interstitial_start", "interstitial_session_start", "interstitial_time_start",
                            "ad_break_postad_exclusion_time"})
        ads[key] = 0;
    ads["min_time_between_ads"] = minTimeBetweenAds;
    doc["interstitial_game_start"] = "0";
    for (auto it = overrides.begin(); it != overrides.end(); ++it) doc[it.key()] = it.value();
    std::ofstream(file) << doc.dump();
}

inline fs::path ScriptDir() {
    return fs::path(__FILE__).parent_path();
}

inline RunResult RunGame(const fs::path& dir, const std::string& args) {
    return kestro::testing::RunCommand("cd '" + dir.string() + "' && LC_ALL=en_US.UTF-8 " + KESTRO_BINARY +
                                       " " + args + " 2>&1");
}

inline std::string StoreValue(const fs::path& db, const std::string& key) {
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

// Writes each key's value into the store of a data folder the game is not running on.
inline void SetStoreValues(const fs::path& db, const std::vector<std::pair<std::string, std::string>>& values) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    for (const auto& [key, value] : values) {
        sqlite3_stmt* q = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(h, "INSERT OR REPLACE INTO kv(key, value) VALUES (?, ?)", -1, &q, nullptr),
            SQLITE_OK);
        sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(q, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(q), SQLITE_DONE);
        sqlite3_finalize(q);
    }
    sqlite3_close(h);
}

// A played-in data folder (the first start has written its store) holding `dice` dice.
inline fs::path PreparedDir(const std::string& name, int dice) {
    fs::path dir = fs::temp_directory_path() / ("kestro-e2e-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    kestro::testing::TutorialDoneDataDir(dir / "data");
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

// The window's ads setup with each format's outcome ("placeholder", "reward", "unavailable"...).
inline void WriteAdsSetup(const fs::path& file, const char* interstitial, const char* rewarded) {
    std::ifstream in(std::string(KESTRO_CONTENT_DIR) + "/ads/units.json");
    std::stringstream text;
    text << in.rdbuf();
    kestro::engine::Json doc = *kestro::engine::ParseJson(text.str());
    doc["interstitial"] = interstitial;
    doc["rewarded"] = rewarded;
    std::ofstream(file) << doc.dump();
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

inline Dump ReadDump(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    auto nodes = kestro::engine::ParseJson(text.str());
    EXPECT_TRUE(nodes.has_value()) << file;
    return {nodes ? *nodes : kestro::engine::Json::array()};
}

inline bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    return in.gcount() == 8 && std::string(sig + 1, 3) == "PNG";
}

// The options a run adds to the headless ones: one flag, or several words.
struct GameFlags {
    std::vector<std::string> words;
    GameFlags(const char* flag) : words{flag} {}  // NOLINT: one flag reads as the list of it
    GameFlags(std::vector<std::string> w) : words(std::move(w)) {}  // NOLINT
};

// Starts the game on `dir` with `script` and `flags` and kills it with SIGKILL after `delay`, unless it
// ends first. True when it was killed.
inline bool RunAndKill(const fs::path& dir, const fs::path& script, std::chrono::microseconds delay,
                       const GameFlags& flags = "--high-value-ad") {
    std::vector<std::string> words = {KESTRO_BINARY, "--headless"};
    words.insert(words.end(), flags.words.begin(), flags.words.end());
    for (const char* w : {"--seed", "3", "--data-dir", "data", "--script"}) words.emplace_back(w);
    words.push_back(script.string());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(KESTRO_BINARY, argv.data());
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
inline RunResult Restart(const fs::path& dir) {
    const fs::path restart = dir / "restart.txt";
    {
        std::ofstream out(restart);
        out << "waitfor ModeSolo 15\nwait 0.5s\ndump restarted.json\n";
    }
    return RunGame(dir, "--headless --seed 3 --data-dir data --script '" + restart.string() + "'");
}

// Copies of `base`'s data folder play `script` with `flag`. One uncut run times it (`uncut` checks its
// folder); each later run is killed at a random moment of the later two thirds of that time, until
// `wantedKills` kills have landed, and `each` checks its folder. A run that ends before its kill (the machine got
// faster meanwhile) narrows the spread. Returns the kills (`wantedKills` once enough landed).
inline int KillAtRandomMoments(const fs::path& base, const fs::path& script, const GameFlags& flag,
                               uint32_t seed, const std::function<void(const fs::path&)>& uncut,
                               const std::function<void(const fs::path&, std::chrono::microseconds)>& each,
                               int wantedKills = 50) {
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
    for (int i = 0; kills < wantedKills && i < 3 * wantedKills; ++i) {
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

}  // namespace kestro::testing::e2e
