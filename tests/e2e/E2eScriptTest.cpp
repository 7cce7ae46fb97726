// Plays the end-to-end scripts of this folder through the real executable, as CI would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/UnansweredRequests.h"
#include "engine/Clock.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/Json.h"
#include "support/RunCommand.h"
#include "support/TutorialDoneDataDir.h"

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
    kestro::testing::TutorialDoneDataDir(dir / "data");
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

// One die's entry of a dump file: its face and hold, and whether its glow is shown.
struct DieInDump {
    int face = -1;
    bool held = false;
    bool glow = false;
};

DieInDump ReadDie(const fs::path& dump, int die) {
    DieInDump d;
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    auto nodes = kestro::engine::ParseJson(text.str());
    EXPECT_TRUE(nodes.has_value()) << dump;
    if (!nodes) return d;
    const std::string button = "/DieButton_" + std::to_string(die), glow = "/Glow_" + std::to_string(die);
    auto endsWith = [](const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    };
    for (auto& node : *nodes) {
        std::string path = node.value("path", "");
        if (endsWith(path, glow)) d.glow = true;
        if (!endsWith(path, button)) continue;
        auto state = node.value("state", kestro::engine::Json::object());
        d.face = state.value("face", -1);
        d.held = state.value("held", false);
    }
    return d;
}

size_t StepsIn(const fs::path& script) {
    std::ifstream in(script);
    size_t steps = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(" \t") != std::string::npos && line[line.find_first_not_of(" \t")] != '#')
            ++steps;
    return steps;
}

TEST(E2eScript, ADieIsHeldByATapOnItsButtonAndTheDumpSaysSo) {
    fs::path dir = FreshDir("die");
    const fs::path script = ScriptDir() / "die_hold.txt";
    RunResult r = RunIn(dir, "--headless --seed 4 --data-dir data --script '" + script.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    // A pass says so, with the steps it ran.
    EXPECT_NE(r.output.find("script passed: " + std::to_string(StepsIn(script)) + " steps"),
              std::string::npos)
        << r.output;
    const DieInDump rolled = ReadDie(dir / "rolled.json", 0), held = ReadDie(dir / "held.json", 0),
                    released = ReadDie(dir / "released.json", 0);
    EXPECT_GE(rolled.face, 1);
    EXPECT_LE(rolled.face, 6);
    EXPECT_FALSE(rolled.held);
    EXPECT_FALSE(rolled.glow);
    EXPECT_TRUE(held.held);
    EXPECT_TRUE(held.glow) << "the hold shows";
    EXPECT_EQ(held.face, rolled.face);
    EXPECT_FALSE(released.held);
    EXPECT_FALSE(released.glow);
    EXPECT_EQ(released.face, rolled.face);
    // Another die was not touched.
    EXPECT_FALSE(ReadDie(dir / "held.json", 1).held);
    EXPECT_GE(ReadDie(dir / "held.json", 1).face, 1);
    fs::remove_all(dir);
}

// A match against the computer opens with the versus intro (its screenshot), then shows who plays; the
// review request it sends is answered.
TEST(E2eScript, AMatchAgainstTheOpponentOpensWithTheVersusIntro) {
    fs::path dir = FreshDir("versus");
    RunResult r = RunIn(dir, "--headless --seed 5 --data-dir data --script '" +
                                 (ScriptDir() / "versus_intro.txt").string() + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(IsPng(dir / "versus.png")) << r.output;
    EXPECT_NE(r.output.find("store review requested"), std::string::npos) << r.output;
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(r.output), std::vector<std::string>{})
        << r.output;
    fs::remove_all(dir);
}

// Coming home holds input, runs the arrival chain under the remote record and dates the visit; a record
// that cannot be used is refused with one line and the chain runs on the last good one.
TEST(E2eScript, ComingHomeRunsTheArrivalChainAndDatesTheVisit) {
    struct Case {
        const char* name;
        const char* record;
        bool refused;
    };
    for (Case c :
         {Case{"usable", R"({"IsEnabled": true, "LimitPerSession": 2, "ViewPriorities": {"free_dice": 5}})",
               false},
          Case{"unusable", R"({"IsEnabled": true, "LimitPerSession": "x", "ViewPriorities": {}})", true}}) {
        SCOPED_TRACE(c.name);
        fs::path dir = FreshDir(std::string("arrival-") + c.name);
        std::ofstream(dir / "remote.json") << "{\"home_screen_views_priorities\": " << c.record << "}";
        RunResult r =
            RunIn(dir, "--headless --seed 5 --data-dir data --remote-config remote.json --script '" +
                           (ScriptDir() / "home_arrival.txt").string() + "'");
        EXPECT_EQ(r.status, 0) << r.output;
        const std::string refusal = "Remote value for home_screen_views_priorities";
        EXPECT_EQ(r.output.find(refusal) != std::string::npos, c.refused) << r.output;
        EXPECT_EQ(r.output.find(refusal), r.output.rfind(refusal)) << "one line";
        kestro::engine::SystemClock clock;
        auto opened = kestro::engine::SqliteKeyValueStore::Open((dir / "data" / "kestro.db").string(), clock);
        ASSERT_TRUE(opened.store) << opened.result.message;
        const auto date = opened.store->Get("last_played_date");
        EXPECT_TRUE(date && !date->empty()) << "the visit is dated";
        EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(r.output), std::vector<std::string>{})
            << r.output;
        fs::remove_all(dir);
    }
}

// A quit step ends a passing script early; the count says how far it went.
TEST(E2eScript, APassingScriptEndedByQuitCountsTheStepsItRan) {
    fs::path dir = FreshDir("quit");
    std::ofstream(dir / "quit.txt")
        << "# two steps of four\nwaitfor \"Play vs Computer\" 10\nquit\nback\nwait 1s\n";
    RunResult r = RunIn(dir, "--headless --data-dir data --script quit.txt");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("script passed: 2 of 4 steps"), std::string::npos) << r.output;
    fs::remove_all(dir);
}

// The dice counter of home's bar in a dump file; empty when it is not in the dump.
std::string HomeDiceIn(const fs::path& dump) {
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    auto nodes = kestro::engine::ParseJson(text.str());
    if (!nodes) return "";
    const std::string end = "HomeScreen/Content/CurrencyBar/DiceContainer/DiceCount";
    for (auto& node : *nodes) {
        std::string path = node.value("path", "");
        if (path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0)
            return node.value("text", "");
    }
    return "";
}

// A dice pack of 35 from the shop, played by taps: only the store's confirmation adds its dice.
TEST(E2eScript, ADicePackAddsItsDiceOnlyWhenTheStoreConfirms) {
    struct Case {
        const char* outcome;
        const char* script;
        int added;
    };
    for (Case c : {Case{"confirm", "buy_dice_pack", 35}, Case{"cancel", "buy_dice_pack", 0},
                   Case{"pending", "buy_dice_pack", 0}, Case{"fail", "buy_dice_pack_failed", 0}}) {
        SCOPED_TRACE(c.outcome);
        fs::path dir = FreshDir(std::string("pack-") + c.outcome);
        RunResult r =
            RunIn(dir, std::string("--headless --seed 2 --data-dir data --store-outcome ") + c.outcome +
                           " --script '" + (ScriptDir() / (std::string(c.script) + ".txt")).string() + "'");
        ASSERT_EQ(r.status, 0) << r.output;
        const std::string before = HomeDiceIn(dir / "home_before.json");
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(HomeDiceIn(dir / "home_after.json"), std::to_string(std::stoi(before) + c.added));
        EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(r.output), std::vector<std::string>{})
            << r.output;
        if (c.added) {
            EXPECT_TRUE(IsPng(dir / "shop.png"));
        }
        fs::remove_all(dir);
    }
}

// A pending purchase is confirmed by the store at the next start: that start pays it, and only that one.
TEST(E2eScript, APendingPackConfirmedAtTheNextStartPaysOnce) {
    fs::path dir = FreshDir("pack-pending");
    RunResult r = RunIn(dir, "--headless --seed 2 --data-dir data --store-outcome pending --script '" +
                                 (ScriptDir() / "buy_dice_pack.txt").string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    const int before = std::stoi(HomeDiceIn(dir / "home_before.json"));
    EXPECT_EQ(HomeDiceIn(dir / "home_after.json"), std::to_string(before));
    std::ofstream(dir / "home.txt") << "waitfor ModeSolo 15\nwait 1s\ndump home.json\n";
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        RunResult again = RunIn(dir, "--headless --seed 2 --data-dir data --script home.txt");
        ASSERT_EQ(again.status, 0) << again.output;
        EXPECT_EQ(HomeDiceIn(dir / "home.json"), std::to_string(before + 35));
    }
    fs::remove_all(dir);
}

// The desktop's store sheet, in a window run with nobody watching: its picture, and Buy pays.
TEST(E2eScript, TheDesktopStoreSheetShowsThePackAndBuyPays) {
    fs::path dir = FreshDir("store-sheet");
    RunResult r = RunIn(
        dir, "--seed 2 --data-dir data --script '" + (ScriptDir() / "store_placeholder.txt").string() + "'",
        "SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(IsPng(dir / "store_placeholder.png")) << r.output;
    EXPECT_EQ(HomeDiceIn(dir / "home_after.json"), "55") << "a first start's 20 and the pack's 35";
    fs::remove_all(dir);
}

}  // namespace

namespace {

// The text of the visible node whose path ends with `end` in a dump file; "(none)" when none is.
std::string DumpText(const fs::path& dump, const std::string& end) {
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    auto nodes = kestro::engine::ParseJson(text.str());
    EXPECT_TRUE(nodes.has_value()) << dump;
    if (!nodes) return "(none)";
    for (auto& node : *nodes) {
        std::string path = node.value("path", "");
        if (path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0)
            return node.value("text", "");
    }
    return "(none)";
}

// The test reward is collected by a tap: the bar counts up to the new balance (the script waits for it),
// and the next start with the same flag offers it no more.
TEST(E2eScript, TheTestRewardIsCollectedFromThePopupOnce) {
    fs::path dir = FreshDir("reward-popup");
    const std::string coins = "HomeScreen/Content/CurrencyBar/CoinsContainer/CoinsCount";
    RunResult r = RunIn(dir, "--headless --test-reward-popup --seed 3 --data-dir data --script '" +
                                 (ScriptDir() / "reward_popup.txt").string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(IsPng(dir / "reward_popup.png")) << r.output;
    EXPECT_EQ(DumpText(dir / "flying.json", coins), "100") << "the bar counts only as the coins land";
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(r.output), std::vector<std::string>{}) << r.output;

    std::ofstream(dir / "again.txt") << "waitfor ModeSolo 15\nwait 2s\nexpect-not RewardPopup/Content/Title\n";
    RunResult again = RunIn(dir, "--headless --test-reward-popup --seed 3 --data-dir data --script again.txt");
    EXPECT_EQ(again.status, 0) << again.output;
    fs::remove_all(dir);
}

}  // namespace
