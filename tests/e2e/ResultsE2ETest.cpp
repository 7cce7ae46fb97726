// The results screen through the real executable, after whole matches played by taps: what it counts,
// pays and doubles, and where its buttons lead.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/UnansweredRequests.h"
#include "engine/Json.h"
#include "support/RunCommand.h"
#include "support/StoreRows.h"
#include "support/TutorialDoneDataDir.h"

namespace {

namespace fs = std::filesystem;
using kestro::testing::ReadStoreRows;
using kestro::testing::StoreNumber;

// Runs the real game binary on a scripted match in its own scratch directory, then judges the run
// by what it left there: JSON node dumps, the store database, the analytics log and a picture.
// PlayScript yields that directory and the command's result. ReadDump makes a dump searchable by
// node path or text, while Credits and the store rows show what was paid. Each test asserts the
// exit status before reading files, and removes the directory on its last line, so a fatal
// assertion leaves the files behind to inspect.
struct ScriptRun {
    fs::path dir;
    kestro::testing::CommandResult result;
};

// The name selects both the scratch directory and the script beside this source file. The process
// id keeps test processes running at the same time apart; within one process each test needs its
// own name.
ScriptRun PlayScript(const std::string& name, const std::string& extraArgs = "") {
    ScriptRun run{fs::temp_directory_path() / ("kestro-e2e-" + name + "-" + std::to_string(::getpid())), {}};
    // Process ids are reused, so a directory left by an earlier run could otherwise supply stale
    // dumps.
    fs::remove_all(run.dir);
    fs::create_directories(run.dir);
    kestro::testing::TutorialDoneDataDir(run.dir / "data");
    const fs::path script = fs::path(__FILE__).parent_path() / (name + ".txt");
    // The cd comes first because the script's dumps and the relative --data-dir must land in
    // run.dir. Error output is merged in, so result.output holds all that the later checks and
    // failure messages use. extraArgs is inserted as it stands, so the caller quotes its own
    // paths.
    run.result = kestro::testing::RunCommand(
        "cd '" + run.dir.string() + "' && LC_ALL=C.UTF-8 " + KESTRO_BINARY +
        " --headless --seed 3 --data-dir data --script '" + script.string() + "' " + extraArgs + " 2>&1");
    return run;
}

// These are path endings for Dump::Node, with enough parents to tell apart nodes of the same name,
// such as the two scores.
constexpr const char* kScore1 = "Players/Player1/Score";
constexpr const char* kScore2 = "Players/Player2/Score";
constexpr const char* kMatchDice = "MatchScreen/Content/CurrencyBar/DiceContainer/DiceCount";
constexpr const char* kTitle = "ResultsScreen/Content/ResultsTitle";

struct Dump {
    kestro::engine::Json nodes = kestro::engine::Json::array();
    // Gives the first match in dump order. The comparison is by characters, not whole path
    // segments, so "Score" would also match a node called "HighScore". The pointer leads into
    // nodes and is valid only while this Dump lives unchanged.
    const kestro::engine::Json* Node(const std::string& end) const {
        for (const auto& n : nodes) {
            const std::string path = n.value("path", "");
            // The length test must come first: for a path shorter than the ending, the subtraction
            // would wrap round and compare would throw.
            if (path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0)
                return &n;
        }
        return nullptr;
    }
    // An absent node gives "(none)" and a node without text gives "", so a failed comparison shows
    // which it was.
    std::string Text(const std::string& end) const {
        const auto* n = Node(end);
        return n ? n->value("text", "") : "(none)";
    }
    // An absent node or blank text gives -1, which fails the callers' lower bounds. Otherwise the
    // leading number counts: "12/20" gives 12, and text that starts with no number makes std::stoi
    // throw.
    int Number(const std::string& end) const {
        const std::string t = Text(end);
        return t.empty() || t == "(none)" ? -1 : std::stoi(t);
    }
    bool Has(const std::string& part) const {
        for (const auto& n : nodes)
            if (n.value("path", "").find(part) != std::string::npos) return true;
        return false;
    }
    // The whole text must be equal, so looking for "+1" is not satisfied by "+10".
    bool HasText(const std::string& text) const {
        for (const auto& n : nodes)
            if (n.value("text", "") == text) return true;
        return false;
    }
};

Dump ReadDump(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    auto nodes = kestro::engine::ParseJson(text.str());
    // This failure is not fatal: the test goes on with an empty dump, whose lookups find nothing.
    EXPECT_TRUE(nodes && nodes->is_array()) << file;
    return {nodes && nodes->is_array() ? *nodes : kestro::engine::Json::array()};
}

// The credits reported under `source`, as "currency:amount", in order.
std::vector<std::string> Credits(const fs::path& dir, const std::string& source) {
    // Repeated credits stay separate entries, so a reward paid twice shows up as a longer list.
    std::vector<std::string> out;
    std::ifstream analytics(dir / "data" / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);) {
        auto j = kestro::engine::ParseJson(line);
        if (!j || j->value("event", "") != "resource_source") continue;
        const kestro::engine::Json& p = (*j)["params"];
        if (p.value("type", "") == source)
            out.push_back(p.value("currency_type", "") + ":" + std::to_string(p.value("amount", 0)));
    }
    return out;
}

bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    // The signature's first byte is not a letter, so the name is read from the second. A file that
    // is absent or shorter than eight bytes fails the gcount test.
    return in.gcount() == 8 && std::string(sig + 1, 3) == "PNG";
}

// Keeps a picture beside the other end-to-end pictures, for a look.
void Keep(const fs::path& picture) {
    const fs::path pictures = fs::temp_directory_path() / "kestro-e2e-pictures";
    fs::create_directories(pictures);
    // The pictures directory is shared by all runs, and without overwriting, the copy would throw
    // when the name already exists.
    fs::copy_file(picture, pictures / picture.filename(), fs::copy_options::overwrite_existing);
}

TEST(ResultsE2E, ASoloWinCountsUpShowsTheRewardsPaidAndTheNextMatchStarts) {
    ScriptRun run = PlayScript("results_solo");
    ASSERT_EQ(run.result.status, 0) << run.result.output;
    const Dump start = ReadDump(run.dir / "start.json"), counting = ReadDump(run.dir / "counting.json"),
               counting2 = ReadDump(run.dir / "counting2.json"), results = ReadDump(run.dir / "results.json"),
               next = ReadDump(run.dir / "next.json");
    // Above zero rules out both an absent score node (-1) and a count that has not begun.
    EXPECT_GT(counting.Number(kScore1), 0);
    EXPECT_GT(counting2.Number(kScore1), counting.Number(kScore1)) << "the score counts up";
    EXPECT_EQ(results.Text(kTitle), "YOU WON!");
    // The solo win list: 20 coins and a die, in one container, already in the store.
    EXPECT_TRUE(results.HasText("+20") && results.HasText("+1"));
    const auto rows = ReadStoreRows(run.dir / "data" / "kestro.db");
    // If the bar showed 5 dice at the start, the store must now hold 6.
    EXPECT_EQ(StoreNumber(rows, "dice"), start.Number(kMatchDice) + 1);
    EXPECT_EQ(next.Number(kMatchDice), StoreNumber(rows, "dice"));
    EXPECT_EQ(Credits(run.dir, "match_completed"),
              (std::vector<std::string>{"currency_coins:20", "currency_dice:1"}));
    EXPECT_EQ(Credits(run.dir, "match_completed_double"), std::vector<std::string>{});
    EXPECT_EQ(StoreNumber(rows, "games_played_solo"), 1);
    EXPECT_TRUE(next.Has("SoloBoard")) << "next match after a solo match is another solo match";
    EXPECT_TRUE(IsPng(run.dir / "results_win.png"));
    Keep(run.dir / "results_win.png");
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(run.result.output), std::vector<std::string>{})
        << run.result.output;
    fs::remove_all(run.dir);
}

// The results screen's free-dice offer, made at every level by the remote settings: its special popup
// comes before the buttons, and the ad watched to the end pays its dice once, with its own source.
TEST(ResultsE2E, TheFreeDiceOfferComesBeforeTheButtonsAndAWatchedAdPaysItsDice) {
    // Kept outside the run's directory, which PlayScript empties before launching the game.
    const fs::path rc = fs::temp_directory_path() / ("kestro-e2e-results-free-dice-" + std::to_string(::getpid()) + ".json");
    // Both settings get the same offer, so the outcome does not depend on which one the game
    // applies. Its 3 dice are the amount checked below.
    const kestro::engine::Json offer = {{"active", true},    {"unlock", 1},     {"ads_watched", 2},
                                        {"dice_awarded", 3}, {"count_days", 1}, {"frequency", 0}};
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts.
    std::ofstream(rc) << kestro::engine::Json{{"results_free_dice", offer}, {"results_free_dice_high_cpm", offer}}.dump();
    ScriptRun run = PlayScript("results_free_dice", "--remote-config '" + rc.string() + "'");
    // Removed before the first fatal assertion, so a failed run does not leave it behind.
    fs::remove(rc);
    ASSERT_EQ(run.result.status, 0) << run.result.output;
    const Dump start = ReadDump(run.dir / "start.json"), shown = ReadDump(run.dir / "offer.json");
    EXPECT_TRUE(shown.Has("ResultsScreen")) << "the offer stands over the results screen";
    const auto rows = ReadStoreRows(run.dir / "data" / "kestro.db");
    // From 5 dice at the start this expects 9; an offer paid twice would give 12.
    EXPECT_EQ(StoreNumber(rows, "dice"), start.Number(kMatchDice) + 1 + 3) << "the match's die and the offer's 3";
    EXPECT_EQ(Credits(run.dir, "results_free_dice"), std::vector<std::string>{"currency_dice:3"});
    EXPECT_TRUE(IsPng(run.dir / "results_free_dice.png"));
    Keep(run.dir / "results_free_dice.png");
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(run.result.output), std::vector<std::string>{})
        << run.result.output;
    fs::remove_all(run.dir);
}

TEST(ResultsE2E, AgainstTheOpponentASkipEndsTheCountAnAdDoublesTheRewardsAndARematchStarts) {
    ScriptRun run = PlayScript("results_bot");
    ASSERT_EQ(run.result.status, 0) << run.result.output;
    const Dump start = ReadDump(run.dir / "start.json"), counting = ReadDump(run.dir / "counting.json"),
               skipped = ReadDump(run.dir / "skipped.json"),
               before = ReadDump(run.dir / "before_double.json"),
               doubled = ReadDump(run.dir / "doubled.json"), results = ReadDump(run.dir / "results.json"),
               rematch = ReadDump(run.dir / "rematch.json");
    // The skip ends the animated part at once: no score is counting any more.
    EXPECT_GE(counting.Number(kScore1), 0);
    EXPECT_FALSE(skipped.Has(kScore1)) << "the score block has faded out at the animation's end";
    const auto* title = skipped.Node(kTitle);
    ASSERT_NE(title, nullptr);
    // The default of false makes a title that does not report the flag fail.
    EXPECT_TRUE((*title)["state"].value("skipped", false));
    EXPECT_EQ(results.Text(kTitle), "YOU LOST");
    // The loss list: 10 coins, doubled once by the ad; the button greys out.
    EXPECT_TRUE(before.HasText("+10"));
    // The screen shows one line of 10 + 10, while the analytics below must hold two credits of 10
    // under separate sources.
    EXPECT_TRUE(doubled.HasText("+20"));
    const auto* button = doubled.Node("RewardContainer/DoubleButton");
    ASSERT_NE(button, nullptr);
    // The default of true makes a button that does not report the key fail.
    EXPECT_FALSE(button->value("interactable", true));
    const auto rows = ReadStoreRows(run.dir / "data" / "kestro.db");
    EXPECT_EQ(Credits(run.dir, "match_completed"), std::vector<std::string>{"currency_coins:10"});
    EXPECT_EQ(Credits(run.dir, "match_completed_double"), std::vector<std::string>{"currency_coins:10"})
        << "the doubling pays the line once more";
    EXPECT_EQ(StoreNumber(rows, "match_doubles_granted"), 1);
    EXPECT_TRUE(rematch.Has("VersusBoard")) << "a rematch is another match against the opponent";
    EXPECT_TRUE(IsPng(run.dir / "results_loss.png"));
    Keep(run.dir / "results_loss.png");
    EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(run.result.output), std::vector<std::string>{})
        << run.result.output;
    fs::remove_all(run.dir);
}

}  // namespace
