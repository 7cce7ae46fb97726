// Kills the real game at random moments of a whole run of play and checks what every restart finds.
//
// The run: boot, the home screen, a match in each mode in turn (solo, against the opponent, pass and
// play, three cards), each to its end, then the next start. A killed match is continued by the next
// start, as a player would: the script of that start is written from the saved record, so it taps the
// continue offer and then plays only the boxes still open. Every start is one process of the game
// binary (--headless --script), killed with SIGKILL after a random, seeded delay; a start that reaches
// the end of its script first exits by itself and the run goes on with the next mode.
//
// After each stop the store is opened read-only with SQLite and checked: it opens and passes SQLite's
// own check; the game's open accepts it without moving it aside; every row seen before is still there;
// the counters never go back (and a match played to the end counts exactly once); a saved match is one
// the game can continue. At the next start of that mode the continue offer must be there, and the board
// it restores shows every box of the record.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/TempDir.h"
#include "match/MatchContent.h"
#include "match/SaveSystem.h"
#include "match/SavedMatch.h"
#include "support/TutorialDoneDataDir.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using Rows = std::map<std::string, std::string>;

struct Mode {
    const char* name;    // the mode's name in its stored keys
    const char* button;  // the home screen's button
    const char* board;   // the match screen's board
    const char* script;  // the new match, played to its end (tests/e2e/<script>.txt)
    int localPlayers;    // the players whose boxes the script taps (the opponent plays its own)
};

const Mode kModes[] = {
    {match_mode_names::Solo, "ModeSolo", "SoloBoard", "match_solo", 1},
    {match_mode_names::Bot, "ModeBot", "VersusBoard", "match_bot", 1},
    {match_mode_names::Local, "ModeLocal", "VersusBoard", "match_local", 2},
    {match_mode_names::Triples, "ModeTriples", "TriplesBoard", "match_triples", 1},
};

// Counters the run may only raise.
bool IsCounter(const std::string& key) {
    for (const char* prefix : {"games_played_", "games_won_"})
        if (key.rfind(prefix, 0) == 0) return true;
    for (const char* name : {"highest_score", "multi_kestro", "upper_section_bonuses", "current_level"})
        if (key == name) return true;
    return false;
}

// Rows the game removes by design: the previous run's lifecycle stamps, read once at start.
bool MayVanish(const std::string& key) {
    return key.rfind("AppKillDetection.Timestamp_", 0) == 0;
}

std::string RecordKey(const Mode& mode) {
    return std::string(save_keys::SavedMatchPrefix) + mode.name;
}

// The store as the kill left it, through SQLite alone (nothing of the game's store code); nullopt when
// there is no file yet. Fails the test when it does not open, does not pass the check or cannot be read.
std::optional<Rows> ReadStore(const std::string& file) {
    if (!fs::exists(file)) return std::nullopt;
    sqlite3* db = nullptr;
    Rows rows;
    auto fail = [&](const std::string& what) {
        ADD_FAILURE() << what << ": " << (db ? sqlite3_errmsg(db) : "no handle");
        sqlite3_close(db);
        return std::optional<Rows>(Rows{});
    };
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return fail("the store does not open");
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
        return fail("the store cannot be checked");
    std::string verdict;
    while (sqlite3_step(check) == SQLITE_ROW)
        verdict += reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    EXPECT_EQ(verdict, "ok") << "the store is damaged";
    sqlite3_stmt* all = nullptr;
    // A file the kill left empty has no table yet.
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &all, nullptr) != SQLITE_OK) {
        if (std::string(sqlite3_errmsg(db)).find("no such table") != std::string::npos) {
            sqlite3_close(db);
            return Rows{};
        }
        return fail("the rows cannot be read");
    }
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(all, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
    EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(all);
    sqlite3_close(db);
    return rows;
}

int64_t Counter(const Rows& rows, const std::string& key) {
    auto it = rows.find(key);
    if (it == rows.end()) return 0;
    try {
        return std::stoll(it->second);
    } catch (...) {
        ADD_FAILURE() << key << " holds no number: " << it->second;
        return 0;
    }
}

// The saved match of a mode, when the store holds one; a record that is there but cannot be continued
// fails the test (the game wrote it itself).
std::optional<RestorableMatch> SavedMatch(const Rows& rows, const Mode& mode) {
    auto it = rows.find(RecordKey(mode));
    if (it == rows.end()) return std::nullopt;
    // The record's key with its turn laid over it, as a restart loads it.
    auto turn = rows.find(RecordKey(mode) + save_keys::TurnSuffix);
    MatchData data;
    try {
        std::string why;
        data = ReadStoredRecord(it->second, turn == rows.end() ? "" : turn->second, &why);
        EXPECT_EQ(why, "") << "the stored turn is not the record's: " << turn->second;
    } catch (const std::exception& e) {
        ADD_FAILURE() << RecordKey(mode) << " cannot be read (" << e.what() << "): " << it->second;
        return std::nullopt;
    }
    if (!data.HasMatch()) return std::nullopt;
    std::string why;
    auto match = ReadSavedMatch(data, 1000, &why);
    EXPECT_TRUE(match) << RecordKey(mode) << " cannot be continued (" << why << "): " << it->second;
    return match;
}

std::string CellPath(const Mode& mode, int player, int column, DiceCombinationType type) {
    return std::string(mode.board) + "/P" + std::to_string(player) + "C" + std::to_string(column) + "/" +
           std::string(DiceCombinationData::combinationKeys[type]);
}

// The open boxes of one player's card, in the order the match scripts fill them: category by category,
// each across the columns.
std::vector<std::string> OpenCells(const Mode& mode, const RestorableMatch& match, int player) {
    std::vector<std::string> cells;
    const ScoreCard& card = match.cards[size_t(player)];
    for (int type = 0; type < int(DiceCombinationType::Bonus); ++type)
        for (int column = 0; column < 3; ++column)
            if (const int* v = card.ScoreData.Find(DiceCombinationData(type, column)); v && *v < 0)
                cells.push_back(CellPath(mode, player, column, DiceCombinationType(type)));
    return cells;
}

// The start that continues a saved match: take the offer, write the restored board, play what is open.
std::string ContinueScript(const Mode& mode, const RestorableMatch& match, const std::string& dumpFile) {
    std::ostringstream s;
    s << "waitfor " << mode.button << " 15\nwait 0.8s\ntap " << mode.button << "\n"
      << "waitfor ContinueButton 5\nwait 0.5s\ntap ContinueButton\n"
      // The board is read a second after it shows and again once the versus intro of the opponent
      // modes is over; each dump replaces the last whole. Restored dice that show five of a kind are
      // celebrated again, holding input for 2.6 s.
      << "waitfor " << mode.board << "/P0C0/Total 10\nwait 1s\ndump " << dumpFile << "\nwait 2.5s\ndump "
      << dumpFile << "\n";
    std::vector<std::vector<std::string>> open;
    for (int p = 0; p < mode.localPlayers; ++p) open.push_back(OpenCells(mode, match, p));
    std::vector<size_t> next(open.size(), 0);
    // Turns go round from the player the record names; the opponent's turns play themselves.
    int player = match.currentPlayer;
    bool midTurn = match.roll > 0;
    for (;;) {
        bool any = false;
        for (size_t p = 0; p < open.size(); ++p) any = any || next[p] < open[p].size();
        if (!any) break;
        if (player < mode.localPlayers && next[size_t(player)] < open[size_t(player)].size()) {
            // A five-of-a-kind holds input through its celebration, 2.6 s from its roll, the opponent's too.
            if (!midTurn) s << "waitfor FirstRollButton 30\nwait 2.7s\ntap FirstRollButton\nwait 2.7s\n";
            s << "tap " << open[size_t(player)][next[size_t(player)]++] << "\ntap PlayButton\nwait 1.8s\n";
        }
        midTurn = false;
        player = (player + 1) % int(match.cards.size());
    }
    // The results screen comes first; its home button leads home once usable.
    s << "waitfor-usable ResultsHome 40\ntap ResultsHome\n";
    s << "waitfor " << mode.button << " 40\nwait 0.5s\nexpect-not FirstRollButton\n";
    return s.str();
}

// Every box the record holds is on the restored board with its value; the turn that goes on may fill
// one more.
// False when the dump cannot tell: the kill cut it short, the versus intro still covers the board (it
// shows the restored boxes once the match goes on), or the opponent's last box ended the match.
bool ExpectBoardShows(const Mode& mode, const RestorableMatch& match, const std::string& dump) {
    auto nodes = engine::Json::parse(dump, nullptr, false);
    if (nodes.is_discarded() || !nodes.is_array()) return false;
    // Covered by the versus intro, or a match the opponent ended at once: the results show instead.
    for (const auto& n : nodes) {
        const std::string path = n.value("path", "");
        if (path.rfind("VersusCanvas/", 0) == 0 || path.rfind("ResultsCanvas/", 0) == 0) return false;
    }
    std::map<std::string, std::string> shown;
    for (const auto& n : nodes)
        if (n.contains("text") && n["text"].is_string()) shown[n["path"].get<std::string>()] = n["text"];
    // The text under a cell's node, matched on the end of the full path.
    auto textAt = [&](const std::string& cell, const std::string& part) -> std::optional<std::string> {
        const std::string tail = "/" + cell + "/" + part;
        for (const auto& [path, text] : shown)
            if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
                return text;
        return std::nullopt;
    };
    int extra = 0;
    for (size_t p = 0; p < match.cards.size(); ++p)
        for (const auto& [key, value] : match.cards[p].ScoreData) {
            if (key.diceCombinationType == DiceCombinationType::Bonus) continue;
            const std::string cell = CellPath(mode, int(p), key.combinationIndex, key.diceCombinationType);
            // The opponent's scored boxes keep the preview look, live as restored.
            auto text = textAt(cell, "Played/Value");
            if (!text && int(p) >= mode.localPlayers) text = textAt(cell, "Preview");
            if (value >= 0) {
                EXPECT_EQ(text.value_or("(open)"), std::to_string(value)) << cell << " as restored";
            } else if (int(p) < mode.localPlayers && text) {
                ++extra;
            }
        }
    EXPECT_LE(extra, 1) << "the restored board shows boxes the record does not hold";
    return true;
}

struct Start {
    bool killed = false;
    int exitCode = 0;
    std::string output;
};

// One start of the game on the data folder, killed after `delay` unless it ends first.
Start RunStart(const std::string& dir, const std::string& script, uint64_t seed,
               std::chrono::microseconds delay) {
    const std::string log = dir + "/start.log";
    // Many matches end on this folder, so the player's level comes to the results screen's free-dice
    // offer, whose popup the scripts do not answer: it is switched off.
    const std::string remote = dir + "/no-results-offer.json";
    if (!fs::exists(remote))
        std::ofstream(remote) << R"({"results_free_dice": {"active": false}, )"
                              << R"("results_free_dice_high_cpm": {"active": false}})";
    pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::chdir(dir.c_str()) != 0) ::_exit(120);
        std::FILE* out = std::freopen(log.c_str(), "w", stdout);
        if (!out || ::dup2(::fileno(stdout), 2) < 0) ::_exit(121);
        const std::string seedText = std::to_string(seed);
        ::execl(KESTRO_BINARY, KESTRO_BINARY, "--headless", "--seed", seedText.c_str(), "--data-dir", "data",
                "--remote-config", remote.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(122);
    }
    Start start;
    if (child < 0) {
        start.exitCode = -1;
        return start;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + delay;
    pid_t done = 0;
    while ((done = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    start.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    start.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    start.output = TempDir::Read(log);
    return start;
}

// A start of the game that is stopped by `signal` in a commit's animation: its script scores chance,
// lets three frames pass (the commit's save reaches the store in the next one), then writes its board
// to one pipe and opens a second one that no one reads, where it stays with the hand-over still to
// come. A close (SIGTERM) opens the second pipe once the signal is sent, so the game quits at its
// next frame as a closed window does. Fails the test when the game stops before it gets there.
void StopInCommitAnimation(const TempDir& dir, const Mode& mode, int signal, uint64_t seed) {
    kestro::testing::TutorialDoneDataDir(dir.File("data"));
    const std::string board = dir.File("board.fifo"), parked = dir.File("parked.fifo");
    for (const std::string& fifo : {board, parked}) {
        std::filesystem::remove(fifo);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << fifo;
    }
    const std::string script = dir.File("commit.txt");
    std::ofstream(script) << "waitfor " << mode.button << " 15\nwait 0.8s\ntap " << mode.button
                          << "\nwaitfor FirstRollButton 30\ntap FirstRollButton\nwait 2.7s\ntap "
                          << CellPath(mode, 0, 0, DiceCombinationType::Chance)
                          << "\ntap PlayButton\nwait 3f\ndump " << board << "\ndump " << parked
                          << "\nwait 60s\n";
    const int reader = ::open(board.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::chdir(dir.Path().c_str()) != 0) ::_exit(120);
        std::FILE* out = std::freopen(dir.File("commit.log").c_str(), "w", stdout);
        if (!out || ::dup2(::fileno(stdout), 2) < 0) ::_exit(121);
        const std::string seedText = std::to_string(seed);
        ::execl(KESTRO_BINARY, KESTRO_BINARY, "--headless", "--seed", seedText.c_str(), "--data-dir", "data",
                "--script", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(122);
    }
    ASSERT_GT(child, 0);
    // The board's pipe gives its end once the game has written it and gone on to the parked one.
    bool written = false, ended = false;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!written && !ended && std::chrono::steady_clock::now() < deadline) {
        pollfd fd{reader, POLLIN, 0};
        if (::poll(&fd, 1, 20) > 0) {
            char bytes[4096];
            ssize_t n = ::read(reader, bytes, sizeof bytes);
            written = n == 0 && (fd.revents & POLLHUP);
        }
        ended = ::waitpid(child, &status, WNOHANG) == child;
    }
    ::close(reader);
    if (!written) {
        if (!ended) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
        FAIL() << "the start did not reach the commit's animation:\n"
               << TempDir::Read(dir.File("commit.log"));
    }
    ::kill(child, signal);
    if (signal != SIGKILL) {
        const int unpark = ::open(parked.c_str(), O_RDONLY);
        char bytes[4096];
        while (unpark >= 0 && ::read(unpark, bytes, sizeof bytes) > 0) {
        }
        if (unpark >= 0) ::close(unpark);
    }
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (signal == SIGKILL)
        EXPECT_TRUE(WIFSIGNALED(status)) << TempDir::Read(dir.File("commit.log"));
    else
        EXPECT_TRUE(WIFEXITED(status)) << "a close is a clean quit\n"
                                       << TempDir::Read(dir.File("commit.log"));
}

// A box scored just before the game is killed or closed is in the store, and a continue shows it,
// with the next turn to begin, in every mode.
TEST(PlayKillE2E, AStopInTheCommitsAnimationKeepsTheScoredBox) {
    uint64_t seed = 1;
    for (const Mode& mode : kModes)
        for (int signal : {SIGKILL, SIGTERM}) {
            SCOPED_TRACE(std::string(mode.name) + (signal == SIGKILL ? ", killed" : ", closed"));
            TempDir dir;
            StopInCommitAnimation(dir, mode, signal, seed++);
            if (::testing::Test::HasFatalFailure()) return;
            const std::optional<Rows> rows = ReadStore(dir.File("data/kestro.db"));
            ASSERT_TRUE(rows) << "no store";
            const std::optional<RestorableMatch> saved = SavedMatch(*rows, mode);
            ASSERT_TRUE(saved) << "no match to continue";
            const int* chance =
                saved->cards[0].ScoreData.Find(DiceCombinationData(DiceCombinationType::Chance, 0));
            ASSERT_NE(chance, nullptr);
            EXPECT_GE(*chance, 5) << "the scored box is open again";
            EXPECT_EQ(saved->faces, (DiceFaces{})) << "the scored dice came back";
            EXPECT_EQ(saved->roll, 0);
            EXPECT_EQ(saved->currentPlayer, int(1 % saved->cards.size())) << "not the next player to move";

            const std::string dump = dir.File("continued.json");
            std::ofstream(dir.File("continue.txt"))
                << "waitfor " << mode.button << " 15\nwait 0.8s\ntap " << mode.button
                << "\nwaitfor ContinueButton 5\nwait 0.5s\ntap ContinueButton\nwaitfor " << mode.board
                << "/P0C0/Total 10\nwait 1s\ndump " << dump << "\n";
            const Start start =
                RunStart(dir.Path().string(), dir.File("continue.txt"), seed++, std::chrono::seconds(120));
            ASSERT_EQ(start.exitCode, 0) << start.output;
            EXPECT_TRUE(ExpectBoardShows(mode, *saved, TempDir::Read(dump))) << "the dump shows no board";
            auto chanceShown = engine::Json::parse(TempDir::Read(dump), nullptr, false);
            bool played = false;
            const std::string cell = CellPath(mode, 0, 0, DiceCombinationType::Chance) + "/Played/Value";
            for (const auto& n : chanceShown)
                if (n.is_object() && n.value("path", "").ends_with(cell) &&
                    n.value("text", "") == std::to_string(*chance))
                    played = true;
            EXPECT_TRUE(played) << "the continued board does not show the scored box";
        }
}

TEST(PlayKillE2E, EveryRestartFindsTheStoreWholeAndTheMatchToContinue) {
    TempDir dir;
    const std::string data = kestro::testing::TutorialDoneDataDir(dir.File("data"));
    const std::string file = data + "/kestro.db";
    std::mt19937 rng(20261229);
    constexpr int kKills = 100;

    // The first start plays its match to the end uncut; its length sets the scale of the kill moments,
    // so a slower build (sanitizers, a loaded machine) still gets its starts into the matches. A kill
    // lands within half a match's time: most fall in a start and the turns it continues, and one just
    // before a match's end is as likely as any other once only a few boxes are left.
    std::chrono::microseconds matchTime{0};
    std::uniform_int_distribution<int64_t> delayMicros;
    size_t modeIndex = 0;
    int kills = 0, starts = 0, continued = 0, boardsChecked = 0, matchesEnded = 0, sinceEnd = 0;
    int endedIn[std::size(kModes)] = {};
    const auto began = std::chrono::steady_clock::now();

    auto everyModeEnded = [&] {
        for (int n : endedIn)
            if (n == 0) return false;
        return true;
    };
    Rows seen = ReadStore(file).value_or(Rows{});
    while ((kills < kKills || !everyModeEnded()) && starts < kKills * 3) {
        const Mode& mode = kModes[modeIndex];
        SCOPED_TRACE("start " + std::to_string(starts) + " (" + mode.name + "), kill " +
                     std::to_string(kills));
        ++starts;
        const std::optional<RestorableMatch> saved = SavedMatch(seen, mode);
        const std::string dumpFile = dir.File("restored.json");
        fs::remove(dumpFile);
        std::string script = std::string(KESTRO_TESTS_DIR) + "/e2e/" + mode.script + ".txt";
        if (saved) {
            script = dir.File("continue.txt");
            std::ofstream(script) << ContinueScript(mode, *saved, dumpFile);
            ++continued;
        }
        const auto startBegan = std::chrono::steady_clock::now();
        const Start start =
            RunStart(dir.Path().string(), script, 100 + uint64_t(starts),
                     starts == 1 ? std::chrono::seconds(120) : std::chrono::microseconds(delayMicros(rng)));
        // The machine got slower than when the scale was set (other work, a sanitizer): the starts barely
        // get past the continue offer, so let them run longer.
        if (++sinceEnd % 40 == 0)
            delayMicros = std::uniform_int_distribution<int64_t>(0, delayMicros.max() * 3 / 2);
        if (starts == 1) {
            matchTime = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - startBegan);
            delayMicros = std::uniform_int_distribution<int64_t>(0, matchTime.count() / 2);
        }
        if (!start.killed) {
            ASSERT_EQ(start.exitCode, 0) << "the start did not play its script to the end:\n" << start.output;
        }
        kills += start.killed ? 1 : 0;

        const std::optional<Rows> rows = ReadStore(file);
        if (::testing::Test::HasFailure()) return;
        if (!rows) {
            ASSERT_TRUE(seen.empty()) << "the store is gone";
            continue;
        }
        {
            engine::ManualClock clock;
            auto opened = engine::SqliteKeyValueStore::Open(file, clock);
            ASSERT_TRUE(opened.store) << opened.result.message;
            ASSERT_NE(opened.result.status, engine::SqliteOpenResult::Status::MovedAside)
                << opened.result.message;
        }
        for (const auto& [key, value] : seen) {
            if (MayVanish(key)) continue;
            EXPECT_TRUE(rows->count(key)) << "the committed row " << key << " is lost";
            if (IsCounter(key)) {
                EXPECT_GE(Counter(*rows, key), Counter(seen, key)) << key << " went back";
            }
        }
        const std::string played = std::string("games_played_") + mode.name;
        const int64_t gamesBefore = Counter(seen, played), gamesAfter = Counter(*rows, played);
        EXPECT_LE(gamesAfter, gamesBefore + 1) << "one start counted more than one match";
        for (const Mode& other : kModes) {
            if (&other == &mode) continue;
            for (const std::string& key : {RecordKey(other), RecordKey(other) + save_keys::TurnSuffix})
                EXPECT_EQ(rows->count(key) ? rows->at(key) : "", seen.count(key) ? seen.at(key) : "")
                    << "a mode not played changed its saved match";
            const std::string otherPlayed = std::string("games_played_") + other.name;
            EXPECT_EQ(Counter(*rows, otherPlayed), Counter(seen, otherPlayed)) << "a mode not played counted";
        }
        const std::optional<RestorableMatch> left = SavedMatch(*rows, mode);
        if (!start.killed) {
            // Played to the end: counted once, nothing left to continue, and on to the next mode.
            EXPECT_EQ(gamesAfter, gamesBefore + 1) << "the match played to its end was not counted once";
            EXPECT_FALSE(left) << "the match played to its end is still offered";
            ++matchesEnded;
            sinceEnd = 0;
            ++endedIn[modeIndex];
            modeIndex = (modeIndex + 1) % std::size(kModes);
        }
        if (saved && fs::exists(dumpFile) && ExpectBoardShows(mode, *saved, TempDir::Read(dumpFile)))
            ++boardsChecked;
        if (::testing::Test::HasFailure()) return;
        seen = *rows;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_GE(kills, kKills);
    // The kills must have landed in matches that were then continued, and every mode reached its end.
    EXPECT_GT(continued, kKills / 4);
    EXPECT_GT(boardsChecked, kKills / 10);
    for (size_t m = 0; m < std::size(kModes); ++m)
        EXPECT_GT(endedIn[m], 0) << kModes[m].name << " never ended";
    std::printf(
        "[ PlayKill ] %d kills in %d starts, %.1f s (uncut match %.2f s): %d continued, %d restored boards "
        "checked, %d matches "
        "ended\n",
        kills, starts, seconds, double(matchTime.count()) / 1e6, continued, boardsChecked, matchesEnded);
}

}  // namespace
}  // namespace kestro
