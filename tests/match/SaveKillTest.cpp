// Kills the game at random moments while it plays matches against the computer opponent, and checks
// what every restart finds: either the match as of its last roll (the save of that roll may still be
// in its frame, so the one before is accepted too) that continues cleanly, or, killed before the
// first roll, no saved match. A crash or a record that cannot be read fails the test.
//
// The child runs the real content over an SQLite file and, after every state it saves, appends that
// record's text to a side file (fsync'd), so the parent knows which records may be in the store.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "dice/BotPlayer.h"
#include "dice/CombinationsUtility.h"
#include "dice/DiceBehavior.h"
#include "dice/DiceContent.h"
#include "dice/DiceRollSystem.h"
#include "engine/AppLifecycle.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/TempDir.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/FoundationContent.h"
#include "foundation/GameContext.h"
#include "foundation/StorageSystem.h"
#include "match/GameModeBot.h"
#include "match/GameOnStore.h"
#include "match/GameplayHandler.h"
#include "match/MatchContent.h"
#include "match/SaveSystem.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;
using testing::GameOnStore;
using testing::TempDir;
using Serializer = CustomSerializer_JSON<MatchData>;

const std::string kRecordKey = std::string(save_keys::SavedMatchPrefix) + match_mode_names::Bot;

// ---------------------------------------------------------------------------------------------------
// The child

// Appends one line per saved state to the side file: its kind (R after a roll, C after a commit, P
// after a change of player, D after the match ended) and the record's text.
class StateLog {
  public:
    StateLog(const std::string& file, std::string initial) : last_(std::move(initial)) {
        fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
        if (fd_ < 0) ::_exit(6);
    }
    void Note(char kind, const MatchDataVariable& record) {
        std::string text = Serializer::Serialize(record.Value());
        if (text == last_) return;
        last_ = text;
        std::string line = std::string(1, kind) + " " + text + "\n";
        if (::write(fd_, line.data(), line.size()) != ssize_t(line.size()) || ::fsync(fd_) != 0) ::_exit(7);
    }

  private:
    int fd_ = -1;
    std::string last_;
};

// The local player: rolls, holds toward the evaluation's target, and scores the best category, one
// action every few frames (a player's taps are never in consecutive frames).
class LocalPlayer {
  public:
    explicit LocalPlayer(GameOnStore& game)
        : game_(game),
          opponent_(game.registry->Get<BotPlayer>(match_assets::BotPlayer)),
          selection_(
              game.registry->Get<ScoreCalculationChangedEvent>(match_assets::OnScoreCalculationChanged)) {}

    void Act() {
        DiceRollSystem& rolls = *game_.rolls;
        std::vector<ScoreCalculationBase*> open = rolls.AvailableScoreCalculations();
        if (open.empty()) return;
        if (rolls.CurrentRoll() == 0) {
            rolls.Roll();
            return;
        }
        if (rolls.CurrentRoll() < rolls.MaxRolls) {
            DiceCombinationData target =
                CombinationsUtility::CalculateNextCombinationToPlay(rolls, open, 0.5f, 1, 0);
            std::vector<DiceBehavior*> hold = opponent_.GetLockingDice(target);
            int held = 0;
            for (DiceBehavior* die : rolls.Dices) {
                bool wanted = std::find(hold.begin(), hold.end(), die) != hold.end();
                if (wanted != die->IsLocked()) die->ToggleLock(wanted);
                held += wanted ? 1 : 0;
            }
            if (held < kDiceCount) {
                rolls.Roll();
                return;
            }
        }
        selection_.Invoke(CombinationsUtility::GetMaximumScore(open));
        game_.hub->PlayScore();
    }

  private:
    GameOnStore& game_;
    BotPlayer& opponent_;
    ScoreCalculationChangedEvent& selection_;
};

// Plays bot matches frame by frame until killed; a saved match is continued first. Exit codes other
// than the kill report a fault the parent names.
[[noreturn]] void PlayUntilKilled(const std::string& file, const std::string& sideFile, uint64_t seed,
                                  int ready) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that does not wait for the ready byte closes its end: the write may then fail, harmlessly.
    ::signal(SIGPIPE, SIG_IGN);
    GameOnStore game(file, seed, /*showOpponentRolls=*/true);
    if (!game.Started()) ::_exit(2);
    const bool saved = game.save->IsGamemodeSaved(game.bot);
    // A record the game wrote itself must always be usable.
    if (game.record->Value().HasMatch() && !saved) ::_exit(5);
    StateLog log(sideFile, Serializer::Serialize(game.record->Value()));

    SubscriptionBag subs;
    bool matchOver = false;
    subs += game.registry->Get<SimpleEvent>(dice_assets::OnDiceRoll).Subscribe([&] {
        log.Note('R', *game.record);
    });
    subs += game.registry->Get<IntEvent>(match_assets::OnCurrentPlayerChanged).Subscribe([&](const int&) {
        log.Note('P', *game.record);
    });
    subs += game.registry->Get<SimpleEvent>(match_assets::OnTurnPassed).Subscribe([&] {
        log.Note('C', *game.record);
    });
    subs += game.registry->Get<SimpleEvent>(match_assets::OnMatchCompleted).Subscribe([&] {
        log.Note('D', *game.record);
        matchOver = true;
    });
    auto& inputBlocked = game.registry->Get<IntVariable>(match_assets::InputBlocked);
    auto& currentPlayer = game.registry->Get<IntVariable>(match_assets::CurrentPlayerIndex);
    LocalPlayer player(game);
    int wait = 0;
    game.loop.EveryFrame([&] {
        if (game.save->LoadingInProgress || game.hub->GameplayStartPending()) return;
        if (++wait < 3) return;
        if (matchOver) {
            matchOver = false;
            game.StartMatch(false);
        } else if (game.bot->isInitialized && currentPlayer.Value() == 0 && inputBlocked.Value() == 0 &&
                   !game.bot->HandOverPending()) {
            player.Act();
        }
        wait = 0;
    });

    game.StartMatch(saved);
    if (::write(ready, "r", 1) != 1 && errno != EPIPE) ::_exit(4);
    for (;;) {
        game.loop.Frames(1);
        if (game.errors.empty()) continue;
        // An error was logged: the run is not clean.
        for (const LogData& e : game.errors)
            std::fprintf(stderr, "%s: %s\n", e.channel.c_str(), e.GetMessage().c_str());
        ::_exit(8);
    }
}

// ---------------------------------------------------------------------------------------------------
// The parent

struct LoggedState {
    char kind;
    std::string text;
};

// Whole lines only: the kill may cut the last one.
std::vector<LoggedState> ReadStates(const std::string& sideFile) {
    std::vector<LoggedState> states;
    std::string bytes = TempDir::Read(sideFile);
    size_t pos = 0;
    for (size_t end; (end = bytes.find('\n', pos)) != std::string::npos; pos = end + 1)
        if (end - pos > 2) states.push_back({bytes[pos], bytes.substr(pos + 2, end - pos - 2)});
    return states;
}

std::optional<std::string> StoredRecord(const std::string& file) {
    engine::ManualClock clock;
    auto opened = engine::SqliteKeyValueStore::Open(file, clock);
    if (!opened.store) {
        ADD_FAILURE() << "the store does not open: " << opened.result.message;
        return std::nullopt;
    }
    EXPECT_NE(opened.result.status, engine::SqliteOpenResult::Status::MovedAside) << opened.result.message;
    // The record's key with its turn laid over it: the record as a restart loads it.
    auto record = opened.store->Get(kRecordKey);
    auto turn = opened.store->Get(kRecordKey + save_keys::TurnSuffix);
    if (!record || !turn) return record;
    std::string why;
    try {
        MatchData data = ReadStoredRecord(*record, *turn, &why);
        EXPECT_EQ(why, "") << "the stored turn is not the record's: " << *turn;
        return Serializer::Serialize(data);
    } catch (const std::exception&) {
        return record;  // judged as it is below
    }
}

// Restarts the game on a copy of the store and continues the saved match, if any: it must come back
// exactly as stored and play on without an error.
void ExpectContinues(const std::string& file, const TempDir& dir, const std::string& storedText) {
    const std::string copy = dir.File("check.db");
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(copy + suffix);
        if (fs::exists(file + suffix)) fs::copy_file(file + suffix, copy + suffix);
    }
    GameOnStore game(copy, 7, /*showOpponentRolls=*/false);
    ASSERT_TRUE(game.Started()) << game.opened.message;
    if (!storedText.empty()) {
        ASSERT_EQ(Serializer::Serialize(game.record->Value()), storedText)
            << "the storage did not load the record";
    } else {
        ASSERT_FALSE(game.record->Value().HasMatch());
    }
    auto expected = ReadSavedMatch(game.record->Value(), game.save->MaxStoredRoll());
    ASSERT_EQ(game.save->IsGamemodeSaved(game.bot), expected.has_value());
    if (!expected) return;

    DiceFaces placed{};
    SubscriptionBag subs;
    for (DiceBehavior* die : game.rolls->Dices)
        subs += die->OnDiceValueSet.Add(
            [&placed, die](const int& face) { placed[size_t(die->DiceIndex())] = face; });
    game.StartMatch(true);
    game.loop.Frames(2);
    EXPECT_FALSE(game.save->LoadingInProgress);
    EXPECT_EQ(placed, expected->faces);
    EXPECT_EQ(game.registry->Get<IntVariable>(match_assets::CurrentPlayerIndex).Value(),
              expected->currentPlayer);
    ASSERT_EQ(game.bot->PlayerScores.size(), expected->cards.size());
    for (size_t p = 0; p < expected->cards.size(); ++p)
        for (const auto& [key, value] : expected->cards[p].ScoreData)
            EXPECT_EQ(game.bot->GetPlayerScore(int(p), key), value)
                << "player " << p << " " << key.ToString();
    // The opponent, when it is its turn, finishes that turn from the restored state.
    game.loop.Advance(3.0);
    for (const LogData& e : game.errors) ADD_FAILURE() << e.channel << ": " << e.GetMessage();
}

TEST(SaveKillTest, EveryRestartContinuesTheLastRollOrHasNoMatch) {
    TempDir dir;
    const std::string file = dir.File("kestro.db");
    const std::string sideFile = dir.File("states.log");
    std::mt19937 rng(20260107);
    std::uniform_int_distribution<int> sleepMicros(0, 150000);
    constexpr int kKills = 60;
    std::string before;  // the record in the store when the run began ("" = none)
    int continued = 0, rollsSeen = 0, matchesEnded = 0, lagged = 0;
    const auto began = std::chrono::steady_clock::now();

    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // Now and then from no file at all, killed without waiting, so start-up and the first roll are hit.
        const bool fresh = kill % 12 == 0;
        if (fresh) {
            for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file + suffix);
            before.clear();
        }
        fs::remove(sideFile);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            PlayUntilKilled(file, sideFile, 1000 + uint64_t(kill), ready[1]);
        }
        ::close(ready[1]);
        char byte;
        if (!fresh) (void)!::read(ready[0], &byte, 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(fresh ? sleepMicros(rng) / 10 : sleepMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the game stopped by itself with "
            << (WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status));

        // Which records may be in the store: the one before the run or any logged since, but never
        // one older than the roll before the last roll.
        std::vector<LoggedState> states = ReadStates(sideFile);
        std::vector<std::string> candidates = {before};
        size_t oldest = 0;
        std::vector<size_t> rollsAt;
        for (const LoggedState& s : states) {
            candidates.push_back(s.text);
            if (s.kind == 'R') rollsAt.push_back(candidates.size() - 1);
            matchesEnded += s.kind == 'D' ? 1 : 0;
        }
        rollsSeen += int(rollsAt.size());
        if (rollsAt.size() >= 2) oldest = rollsAt[rollsAt.size() - 2];

        const std::string stored = StoredRecord(file).value_or("");
        auto found = std::find(candidates.rbegin(), candidates.rend(), stored);
        ASSERT_NE(found, candidates.rend()) << "the store holds a record the game never saved: " << stored;
        const size_t index = size_t(candidates.rend() - found) - 1;
        EXPECT_GE(index, oldest) << "the store lost the last rolls: it holds state " << index << " of "
                                 << candidates.size() - 1;
        lagged += index + 1 < candidates.size() ? 1 : 0;
        if (!stored.empty()) {
            MatchData data;
            ASSERT_NO_THROW(data = Serializer::Deserialize(stored)) << stored;
            if (data.HasMatch()) {
                std::string why;
                ASSERT_TRUE(ReadSavedMatch(data, 1000, &why)) << why << ": " << stored;
                ++continued;
            }
        }
        ExpectContinues(file, dir, stored);
        if (::testing::Test::HasFatalFailure()) return;
        before = stored;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // The runs must have got into the matches, or the test proves nothing.
    EXPECT_GT(rollsSeen, 200);
    EXPECT_GT(continued, kKills / 2);
    std::printf(
        "[ SaveKill ] %d kills in %.1f s: %d rolls saved, %d restarts with a match, %d matches ended, "
        "%d restarts one state behind\n",
        kKills, seconds, rollsSeen, continued, matchesEnded, lagged);
}

}  // namespace
}  // namespace kestro
