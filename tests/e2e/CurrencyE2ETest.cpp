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
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/E2eRuns.h"
#include "e2e/UnansweredRequests.h"
#include "engine/Json.h"
#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using namespace kestro::testing::e2e;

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

// Kills the game at random moments of a dice pack's purchase (around the store's answer, the grant and
// the fly-in), each time from a folder holding 7 dice. Whatever the moment: the store had confirmed the
// purchase exactly when its transaction is in the store's file or in the game's records; the next start
// then holds 7 + 35 dice exactly when it had, a record marked granted, an empty store file and a shop
// that takes taps; a second start pays nothing again.
TEST(CurrencyE2E, AKillDuringAPurchasePaysAConfirmedPackExactlyOnceAndAnUnconfirmedOneNever) {
    fs::path base = PreparedDir("purchase-kill", 7);
    fs::path script = base / "purchase.txt";
    {
        std::ofstream out(script);
        out << "waitfor ModeSolo 15\nwait 0.3s\ntap ShopTab\nwaitfor DiceSection/Pack_Dice2 5\n"
               "tap Pack_Dice2/BuyButton\nwait 3s\n";
    }
    auto confirmedIn = [](const fs::path& dir) {
        std::ifstream in(dir / "data" / "store-transactions.json");
        std::stringstream ledger;
        ledger << in.rdbuf();
        const bool inLedger = ledger.str().find("dice_pack_2") != std::string::npos;
        const bool inRecords =
            StoreValue(dir / "data" / "kestro.db", "pack_transactions").find("sim-") != std::string::npos;
        return inLedger || inRecords;
    };
    int confirmedRuns = 0, grantedBeforeKill = 0;
    const int kills = KillAtRandomMoments(
        base, script, "--store-outcome=confirm", 20261231,
        [&](const fs::path& timing) {
            EXPECT_EQ(StoreValue(timing / "data" / "kestro.db", "dice"), "42") << "the script buys the pack";
        },
        [&](const fs::path& dir, std::chrono::microseconds delay) {
            const fs::path db = dir / "data" / "kestro.db";
            const bool confirmed = confirmedIn(dir);
            const std::string records = StoreValue(db, "pack_transactions");
            const bool granted = records.find("\"granted\":true") != std::string::npos;
            // Balances and "granted" are one commit.
            EXPECT_EQ(StoreValue(db, "dice"), granted ? "42" : "7")
                << "killed after " << delay.count() << " us";
            confirmedRuns += confirmed ? 1 : 0;
            grantedBeforeKill += granted ? 1 : 0;
            const std::string expected = confirmed ? "42" : "7";
            for (int start = 0; start < 2; ++start) {
                SCOPED_TRACE("start " + std::to_string(start) + " after a kill at " +
                             std::to_string(delay.count()) + " us");
                std::ofstream(dir / "again.txt") << "waitfor ModeSolo 15\nwait 0.5s\ndump restarted.json\n"
                                                    "tap ShopTab\nwaitfor DiceSection/Pack_Dice1 5\n";
                RunResult again = RunGame(dir, "--headless --seed 3 --data-dir data --script '" +
                                                   (dir / "again.txt").string() + "'");
                EXPECT_EQ(again.status, 0) << again.output;
                EXPECT_EQ(ReadDump(dir / "restarted.json").Text(kHomeDice), expected);
                EXPECT_EQ(StoreValue(db, "dice"), expected);
                std::ifstream in(dir / "data" / "store-transactions.json");
                std::stringstream ledger;
                ledger << in.rdbuf();
                EXPECT_EQ(ledger.str().find("dice_pack_2"), std::string::npos) << "finished once granted";
                if (confirmed) {
                    EXPECT_NE(StoreValue(db, "pack_transactions").find("\"granted\":true"),
                              std::string::npos);
                }
            }
        });
    EXPECT_GE(kills, 50) << "fifty runs must be cut short";
    RecordProperty("runs_confirmed_before_the_kill", confirmedRuns);
    RecordProperty("runs_granted_before_the_kill", grantedBeforeKill);
    std::printf("purchase kills: %d, confirmed before the kill: %d, granted before the kill: %d\n", kills,
                confirmedRuns, grantedBeforeKill);
    fs::remove_all(base);
}

}  // namespace
