// Kills the real game at random moments between a solo match's last commit and the screen it goes on
// to, and checks that the match's rewards are paid exactly once: the store either holds the match still
// to finish (saved, not counted, not paid) or the match completed (its save deleted, counted once, its
// rewards credited, the grant recorded), never a mix; and after the restart, which finishes a match
// still saved, the match is counted and paid exactly once.
//
// Every run starts from one prepared folder whose solo match has its last box, chance, still open. The
// run's script continues it, rolls, selects chance and writes a mark to a pipe just before it taps the
// play button; the kill comes a random delay after the mark, within the time an uncut run takes from
// the mark to its end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/UnansweredRequests.h"
#include "engine/Json.h"
#include "match/MatchContent.h"
#include "match/SaveSystem.h"
#include "match/SavedMatch.h"
#include "support/RunCommand.h"
#include "support/StoreRows.h"
#include "support/TutorialDoneDataDir.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;
using Rows = testing::StoreRows;
using testing::ReadStoreRows;
using testing::StoreNumber;
using Clock = std::chrono::steady_clock;

// The rewarded completions the grant record counts.
int Granted(const Rows& rows) {
    auto it = rows.find("match_rewards_granted");
    if (it == rows.end()) return 0;
    auto j = engine::ParseJson(it->second);
    EXPECT_TRUE(j && j->is_object()) << it->second;
    return j && j->is_object() ? j->value("matches", 0) : 0;
}

const std::string kRecordKey = std::string(save_keys::SavedMatchPrefix) + match_mode_names::Solo;

// The saved solo match, when the store holds one.
std::optional<MatchData> Saved(const Rows& rows) {
    auto it = rows.find(kRecordKey);
    if (it == rows.end()) return std::nullopt;
    auto turn = rows.find(kRecordKey + save_keys::TurnSuffix);
    MatchData data = ReadStoredRecord(it->second, turn == rows.end() ? "" : turn->second);
    if (!data.HasMatch()) return std::nullopt;
    return data;
}

bool ChanceOpen(const MatchData& data) {
    auto match = ReadSavedMatch(data, 1000);
    EXPECT_TRUE(match) << "a saved match the game cannot continue";
    if (!match) return false;
    const int* chance = match->cards[0].ScoreData.Find(DiceCombinationData(DiceCombinationType::Chance, 0));
    return chance && *chance < 0;
}

kestro::testing::CommandResult RunGame(const fs::path& dir, const std::string& script) {
    return kestro::testing::RunCommand("cd '" + dir.string() + "' && " + KESTRO_BINARY +
                                       " --headless --seed 3 --data-dir data --script '" + script + "' 2>&1");
}

// The start that takes the continue offer and plays what is left: chance when `scoreChance`, from its
// first roll or, `midTurn`, from the roll the record holds (writing `mark` just before the play button,
// when given); else the match ends as it is restored. Either way it goes on until home is back.
std::string ContinueScript(bool scoreChance, bool midTurn, const std::string& mark = "") {
    std::ostringstream s;
    // The restore comes a frame after play begins: the first roll waits for it.
    s << "waitfor ModeSolo 15\nwait 0.8s\ntap ModeSolo\nwaitfor ContinueButton 5\nwait 0.5s\ntap "
         "ContinueButton\nwait 1s\n";
    if (scoreChance) {
        if (!midTurn) s << "waitfor FirstRollButton 10\ntap FirstRollButton\nwait 0.8s\n";
        s << "tap SoloBoard/P0C0/chance\nwait 0.3s\n";
        if (!mark.empty()) s << "dump " << mark << "\n";
        s << "tap PlayButton\n";
    }
    // The completion comes after the commit's animation; the results screen leads home once its buttons
    // take taps.
    s << "wait 2.5s\nwaitfor-usable ResultsHome 40\ntap ResultsHome\nwaitfor ModeSolo 15\nwait 1s\n"
         "dump home.json\n";
    return s.str();
}

struct KilledRun {
    bool marked = false, killed = false;
    Clock::duration afterMark{};
};

// Starts the game on `dir` with `script` and, `delay` after the mark arrives on the pipe `mark`, kills
// it (never, when `delay` is negative: then it times the run from the mark to its end).
KilledRun StartAndKill(const fs::path& dir, const fs::path& script, const fs::path& mark,
                       std::chrono::microseconds delay) {
    fs::remove(mark);
    EXPECT_EQ(::mkfifo(mark.c_str(), 0600), 0);
    const int reader = ::open(mark.c_str(), O_RDONLY | O_NONBLOCK);
    pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::chdir(dir.c_str()) != 0) ::_exit(120);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl(KESTRO_BINARY, KESTRO_BINARY, "--headless", "--seed", "3", "--data-dir", "data", "--script",
                script.c_str(), static_cast<char*>(nullptr));
        ::_exit(122);
    }
    KilledRun run;
    int status = 0;
    bool ended = false;
    const auto deadline = Clock::now() + std::chrono::seconds(90);
    while (!run.marked && !ended && Clock::now() < deadline) {
        pollfd fd{reader, POLLIN, 0};
        if (::poll(&fd, 1, 5) > 0) {
            char bytes[4096];
            run.marked = ::read(reader, bytes, sizeof bytes) == 0 && (fd.revents & POLLHUP);
        }
        ended = ::waitpid(child, &status, WNOHANG) == child;
    }
    ::close(reader);
    const auto marked = Clock::now();
    while (!ended && (delay.count() < 0 || Clock::now() < marked + delay) && Clock::now() < deadline) {
        ended = ::waitpid(child, &status, WNOHANG) == child;
        if (!ended) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    run.afterMark = Clock::now() - marked;
    return run;
}

TEST(MatchRewardsKillE2E, AKillBetweenTheLastCommitAndTheScreenAfterItPaysTheMatchExactlyOnce) {
    const fs::path base =
        fs::temp_directory_path() / ("kestro-e2e-rewards-kill-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "prepared");
    kestro::testing::TutorialDoneDataDir(base / "prepared" / "data");
    // A first start, then a solo match up to its last box, left by a clean quit.
    {
        std::ifstream in(fs::path(KESTRO_TESTS_DIR) / "e2e" / "match_solo.txt");
        std::ofstream out(base / "prepared" / "twelve.txt");
        for (std::string line; std::getline(in, line) && line != "# chance";) out << line << "\n";
        out << "quit\n";
    }
    auto prepared = RunGame(base / "prepared", (base / "prepared" / "twelve.txt").string());
    ASSERT_EQ(prepared.status, 0) << prepared.output;
    const Rows before = ReadStoreRows(base / "prepared" / "data" / "kestro.db");
    ASSERT_TRUE(Saved(before) && ChanceOpen(*Saved(before))) << "the prepared match waits for chance";
    const int played0 = StoreNumber(before, "games_played_solo"), coins0 = StoreNumber(before, "coins"),
              dice0 = StoreNumber(before, "dice"), granted0 = Granted(before);
    // The embedded solo win list: 20 coins and a die; no special reward is due at the first solo win.
    const int coinsPaid = coins0 + 20, dicePaid = dice0 + 1;

    auto copyOfBase = [&](const std::string& name) {
        fs::path dir = base / name;
        fs::create_directories(dir);
        fs::copy(base / "prepared" / "data", dir / "data", fs::copy_options::recursive);
        std::ofstream(dir / "finish.txt") << ContinueScript(true, false, (dir / "mark.fifo").string());
        return dir;
    };
    auto expectPaidOnce = [&](const Rows& rows, const std::string& when) {
        EXPECT_FALSE(Saved(rows)) << when;
        EXPECT_EQ(StoreNumber(rows, "games_played_solo"), played0 + 1) << when;
        EXPECT_EQ(StoreNumber(rows, "coins"), coinsPaid) << when;
        EXPECT_EQ(StoreNumber(rows, "dice"), dicePaid) << when;
        EXPECT_EQ(Granted(rows), granted0 + 1) << when;
    };

    // One uncut run times the stretch from the mark to the end.
    fs::path timing = copyOfBase("timing");
    KilledRun uncut =
        StartAndKill(timing, timing / "finish.txt", timing / "mark.fifo", std::chrono::microseconds(-1));
    ASSERT_TRUE(uncut.marked && !uncut.killed);
    expectPaidOnce(ReadStoreRows(timing / "data" / "kestro.db"), "an uncut run");
    // Home shows the paid balance.
    {
        std::ifstream in(timing / "home.json");
        std::stringstream text;
        text << in.rdbuf();
        auto nodes = engine::ParseJson(text.str());
        ASSERT_TRUE(nodes && nodes->is_array());
        const std::string bar = "HomeScreen/Content/CurrencyBar/DiceContainer/DiceCount";
        std::string shown = "(none)";
        for (const auto& n : *nodes) {
            const std::string path = n.value("path", "");
            if (path.size() >= bar.size() && path.compare(path.size() - bar.size(), bar.size(), bar) == 0)
                shown = n.value("text", "");
        }
        EXPECT_EQ(shown, std::to_string(dicePaid));
    }
    // Each credited line is reported once, as earned at the match's completion.
    std::vector<std::string> reported;
    std::ifstream analytics(timing / "data" / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);) {
        auto j = engine::ParseJson(line);
        if (!j || j->value("event", "") != "resource_source") continue;
        const engine::Json& p = (*j)["params"];
        if (p.value("type", "") == "match_completed")
            reported.push_back(p.value("currency_type", "") + ":" + std::to_string(p.value("amount", 0)));
    }
    EXPECT_EQ(reported, (std::vector<std::string>{"currency_coins:20", "currency_dice:1"}));
    const int64_t window = std::chrono::duration_cast<std::chrono::microseconds>(uncut.afterMark).count();

    std::mt19937 random(20261229);
    int kills = 0, paidAtKill = 0, midTurnAtKill = 0;
    for (int i = 0; kills < 30 && i < 90; ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        fs::path dir = copyOfBase("run" + std::to_string(i));
        // The first kill comes at the mark itself, before the play button's tap.
        const std::chrono::microseconds delay(
            i == 0 ? 0 : std::uniform_int_distribution<int64_t>(0, window)(random));
        KilledRun run = StartAndKill(dir, dir / "finish.txt", dir / "mark.fifo", delay);
        ASSERT_TRUE(run.marked) << "the run did not reach the last box";
        kills += run.killed ? 1 : 0;
        const std::string when = "killed " + std::to_string(delay.count()) + " us after the mark";

        // The kill left the match either whole and unpaid, or completed and paid: never a mix.
        const Rows rows = ReadStoreRows(dir / "data" / "kestro.db");
        if (Granted(rows) == granted0) {
            ASSERT_TRUE(Saved(rows)) << when << ": unpaid, so the match must still be there to finish";
            EXPECT_EQ(StoreNumber(rows, "games_played_solo"), played0) << when;
            EXPECT_EQ(StoreNumber(rows, "coins"), coins0) << when;
            EXPECT_EQ(StoreNumber(rows, "dice"), dice0) << when;
            // A kill after the roll leaves the turn saved with its dice.
            midTurnAtKill += Saved(rows)->cr > 0 ? 1 : 0;
            std::ofstream(dir / "restart.txt")
                << ContinueScript(ChanceOpen(*Saved(rows)), Saved(rows)->cr > 0);
        } else {
            ++paidAtKill;
            expectPaidOnce(rows, when);
            std::ofstream(dir / "restart.txt") << "waitfor ModeSolo 15\nwait 1s\n";
        }
        auto again = RunGame(dir, (dir / "restart.txt").string());
        EXPECT_EQ(again.status, 0) << again.output;
        EXPECT_EQ(kestro::testing::UnexpectedUnansweredRequests(again.output), std::vector<std::string>{});
        expectPaidOnce(ReadStoreRows(dir / "data" / "kestro.db"), when + ", then restarted");
        fs::remove_all(dir);
    }
    EXPECT_GE(kills, 30) << "thirty runs must be cut short";
    RecordProperty("runs_paid_at_the_kill", paidAtKill);
    RecordProperty("runs_killed_mid_turn", midTurnAtKill);
    RecordProperty("window_us", int(window));
    fs::remove_all(base);
}

}  // namespace
}  // namespace kestro
