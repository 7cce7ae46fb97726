// The currency bar and the extra die's fly-in through the real executable: a data folder is prepared
// with the dice the case needs, a script plays, and its dumps and the store tell what the player saw
// and what was kept.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/UnansweredRequests.h"
#include "engine/Json.h"
#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using RunResult = kestro::testing::CommandResult;

fs::path ScriptDir() {
    return fs::path(__FILE__).parent_path();
}

RunResult Run(const fs::path& dir, const std::string& args) {
    return kestro::testing::RunCommand("cd '" + dir.string() + "' && LC_ALL=en_US.UTF-8 " + KESTRO_BINARY + " " +
                                       args + " 2>&1");
}

std::string StoreValue(const fs::path& db, const std::string& key) {
    sqlite3* h = nullptr;
    std::string value;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT value FROM kv WHERE key = ?", -1, &q, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(q) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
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
    RunResult r = Run(dir, "--headless --seed 3 --data-dir data --script boot.txt");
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
    return Run(dir, "--headless --high-value-ad --seed 3 --data-dir data --script '" +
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
    EXPECT_EQ(ReadDump(dir / "home.json").Text(kHomeDice), "1");
    EXPECT_EQ(StoreValue(dir / "data" / "kestro.db", "dice"), "1");
    EXPECT_EQ(StoreValue(dir / "data" / "kestro.db", "high_value_extra_dice_granted"), "1");
    for (const char* picture : {"flying.png", "match_bar.png", "home_bar.png"})
        EXPECT_TRUE(IsPng(dir / picture)) << picture;
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(r.output), std::vector<std::string>{}) << r.output;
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

}  // namespace
