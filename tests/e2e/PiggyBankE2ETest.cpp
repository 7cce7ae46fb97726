// The piggy bank played through the real executable by taps, from a data folder whose bank is open and
// holds its milestone's minimum.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/E2eRuns.h"
#include "e2e/UnansweredRequests.h"
#include "engine/Json.h"

namespace kestro::testing::e2e {
namespace {

const std::string kHomeDice = "HomeScreen/Content/CurrencyBar/DiceContainer/DiceCount";

// A played-in folder with 20 dice and an open bank of `bankDice` dice, three days before its end.
fs::path BankDir(const std::string& name, int bankDice) {
    fs::path dir = PreparedDir(name, 20);
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // State 1 is an open bank; the test below expects 2 once it has been bought. `opened` starts
    // false so that the run can be seen to set it.
    const std::string bank = R"({"piggyBankState":1,"currentTurn":9,"diceAmount":)" +
                             std::to_string(bankDice) +
                             R"(,"opened":false,"completedShown":false,"sessionStartDisplayDateTime":0})";
    // Times are in whole seconds: 4 * 86400 = 345600 back and 3 * 86400 = 259200 ahead, a
    // seven-day span with the present inside it.
    const std::string timer = R"({"startTimestamp":)" + std::to_string(now - 4 * 86400) +
                              R"(,"endTimestamp":)" + std::to_string(now + 3 * 86400) +
                              R"(,"timeOffset":{"d":0,"h":0,"m":0,"s":0}})";
    sqlite3* h = nullptr;
    EXPECT_EQ(sqlite3_open((dir / "data" / "kestro.db").c_str(), &h), SQLITE_OK);
    // REPLACE overwrites a row the prepared folder may already hold under the same key. The insert
    // creates no table, so `kv` must exist by now.
    for (const auto& [key, value] :
         {std::pair{"piggy_bank_data", bank}, std::pair{"piggy_bank_timer", timer}}) {
        sqlite3_stmt* q = nullptr;
        EXPECT_EQ(
            sqlite3_prepare_v2(h, "INSERT OR REPLACE INTO kv (key, value) VALUES (?, ?)", -1, &q, nullptr),
            SQLITE_OK);
        // Parameters count from 1. SQLITE_TRANSIENT makes SQLite take its own copy of the text, so
        // the binding does not depend on how long the strings live.
        sqlite3_bind_text(q, 1, key, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(q, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(q), SQLITE_DONE);
        // Each statement is finalized before the handle is closed, as sqlite3_close refuses a
        // connection that still has statements. The close in turn comes before the game opens the
        // file.
        sqlite3_finalize(q);
    }
    sqlite3_close(h);
    return dir;
}

// Plays the same script with the same seed once per store outcome, each in its own folder, so
// differences between the two runs come from the purchase alone.
TEST(PiggyBankE2E, ABankAtItsMinimumBoughtFromHomeBringsItsDiceAndCoolsDown) {
    struct Case {
        const char* outcome;
        // Dice the purchase brings, also used as a flag below: nonzero means bought. Confirm gives
        // 20 + 5 = 25 dice, cancel leaves 20.
        int added;
    };
    for (Case c : {Case{"confirm", 5}, Case{"cancel", 0}}) {
        SCOPED_TRACE(c.outcome);
        fs::path dir = BankDir(std::string("piggy-") + c.outcome, 5);
        const fs::path db = dir / "data" / "kestro.db";
        RunResult r =
            RunGame(dir, std::string("--headless --seed 3 --data-dir data --store-outcome ") + c.outcome +
                             " --script '" + (ScriptDir() / "piggy_bank_buy.txt").string() + "'");
        // Stops here on a failed run, since the dumps read below are written by the script on its
        // way.
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(ReadDump(dir / "home_before.json").Text(kHomeDice), "20");
        const Dump popup = ReadDump(dir / "piggy_popup.json");
        EXPECT_EQ(popup.Text("PiggyBankDiceAmount"), "5");
        EXPECT_EQ(popup.Text("PiggyBankBuyButton/Label"), "$1.99") << "the milestone pack's price";
        EXPECT_EQ(popup.Text("BarLabels/Min"), "5");
        EXPECT_EQ(popup.Text("BarLabels/Max"), "10");
        EXPECT_EQ(popup.Count("PiggyBankDebugComplete"), 0) << "the testers' button waits for the debug menu";
        EXPECT_EQ(popup.Count("PiggyBankSimpleTutorial/Step1"), 0) << "the explanation waits for its button";
        const Dump simple = ReadDump(dir / "piggy_simple_tutorial.json");
        EXPECT_EQ(simple.Text("PiggyBankSimpleTutorial/Step1/Text"),
                  "Each bonus roll you use drops dice into your piggy bank.");
        EXPECT_EQ(simple.Text("PiggyBankSimpleTutorialGotIt/Label"), "GOT IT");
        const Dump after = ReadDump(dir / "home_after.json");
        EXPECT_EQ(after.Text(kHomeDice), std::to_string(20 + c.added));
        // The count is checked in the store as well as on screen, so a display that changes
        // without being saved would fail.
        EXPECT_EQ(StoreValue(db, "dice"), std::to_string(20 + c.added));
        auto bank = kestro::engine::ParseJson(StoreValue(db, "piggy_bank_data"));
        ASSERT_TRUE(bank.has_value());
        EXPECT_EQ((*bank)["piggyBankState"], c.added ? 2 : 1) << "bought: cooling down";
        // Expected after both outcomes, so looking at the bank is enough to set it and a purchase
        // is not required.
        EXPECT_EQ((*bank)["opened"], true);
        // atoi gives 0 for text without digits, so a cancelled run passes with a stored 0 as well
        // as with an empty value.
        EXPECT_EQ(std::atoi(StoreValue(db, "piggy_bank_purchases_count").c_str()), c.added ? 1 : 0);
        EXPECT_EQ(StoreValue(db, "piggy_bank_tutorial_shown"), "True");
        EXPECT_EQ(after.Count("PiggyBankHomeButton/Label"), c.added ? 0 : 1)
            << "the button shows an open bank only";
        EXPECT_EQ(after.Count("PiggyBankPopup/Content/Title"), c.added ? 0 : 1)
            << "a bought bank's popup closes once its dice are home; an unconfirmed one stays";
        EXPECT_EQ(after.Count("IngameLoading"), 0) << "the loading indicator hides either way";
        EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(r.output), std::vector<std::string>{})
            << r.output;
        if (c.added) {
            EXPECT_TRUE(IsPng(dir / "piggy_tutorial.png"));
            EXPECT_TRUE(IsPng(dir / "piggy_popup.png"));
            EXPECT_TRUE(IsPng(dir / "piggy_simple_tutorial.png"));
        }
        // A failed ASSERT returns before this line and leaves the run's folder with its dumps for
        // inspection.
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace kestro::testing::e2e
