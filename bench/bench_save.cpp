// Saving the match after a roll: the record built from the dice and both cards, and the frame's
// store commit on a real database file, beside the same commit done with SQLite alone. Half-filled
// cards stand for a match in its middle.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "BenchContext.h"
#include "dice/DiceContent.h"
#include "dice/DiceRollSystem.h"
#include "engine/Clock.h"
#include "engine/SqliteKeyValueStore.h"
#include "foundation/FoundationContent.h"
#include "foundation/GameContext.h"
#include "foundation/GameData.h"
#include "foundation/StorageSystem.h"
#include "match/GameModeBase.h"
#include "match/MatchContent.h"
#include "match/SaveSystem.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

using bench::BenchDir;

// The game's content over a store file, a match of `modeAsset` started, its cards half filled.
struct SaveWorld {
    engine::FrameLoop loop;
    engine::ManualClock clock;
    engine::Random random{1};
    engine::EngineLog engineLog;
    engine::RecordingCrashReporter crash;
    engine::AppLifecycle lifecycle;
    engine::SqliteOpenResult opened;
    std::unique_ptr<engine::SqliteKeyValueStore> store;
    std::unique_ptr<GameContext> ctx;
    std::unique_ptr<AssetRegistry> registry;
    SaveSystem* save = nullptr;
    DiceRollSystem* rolls = nullptr;
    QuelloryGameData* playerData = nullptr;

    SaveWorld(const std::string& file, const char* modeAsset) {
        engineLog.SetWriter([](engine::EngineLogLevel, std::string_view) {});
        auto o = engine::SqliteKeyValueStore::Open(file, clock);
        opened = o.result;
        store = std::move(o.store);
        ctx = std::make_unique<GameContext>(loop, clock, random, engineLog, crash, *store, lifecycle);
        registry = std::make_unique<AssetRegistry>(*ctx);
        FoundationContentOptions options;
        options.storeOpen = &opened;
        options.sqliteStore = store.get();
        CreateFoundationContent(*registry, options);
        CreateDiceContent(*registry);
        CreateMatchContent(*registry);
        ctx->dispatcher.Attach();
        registry->EnableAll();
        registry->Get<SimpleEvent>(assets::MainInit).Invoke();
        loop.Frames(3);
        save = &registry->Get<SaveSystem>(match_assets::SaveSystem);
        rolls = &registry->Get<DiceRollSystem>(dice_assets::DiceRollSystem);
        playerData = &registry->Get<QuelloryGameData>(assets::PlayerData);

        auto& mode = registry->Get<GameModeBase>(modeAsset);
        registry->Get<GameModeBaseEvent>(match_assets::OnGameModeStartGame).Invoke(&mode);
        registry->Get<SimpleEventOrdered>(match_assets::OnGameplayStarted).Invoke();
        loop.Frames(1);
        for (PlayerBase& player : mode.PlayerScores) {
            int i = 0;
            for (auto& [key, value] : player.playerScoreCard.ScoreData)
                // Two-digit values a category can really score (a restore refuses more than 50).
                if (i++ % 2 == 0 && key.diceCombinationType != DiceCombinationType::Bonus)
                    value = 10 + i % 40;
        }
    }
    ~SaveWorld() { registry->DisableAll(); }

    // One roll of fixed faces (the save hears it), its notification, and the frame's commit.
    void RollAndCommit(int n) {
        const std::array<int, 5> faces = {1 + n % 6, 2, 3, 4, 1 + (n / 6) % 6};
        rolls->SetCurrentRoll(1);
        rolls->Roll(std::span<const int>(faces), false);
        ctx->dispatcher.Update();
        playerData->Save();
    }
};

void RollSaveAndCommit(benchmark::State& state, const char* modeAsset) {
    BenchDir dir;
    SaveWorld w((dir.path / "kestro.db").string(), modeAsset);
    w.RollAndCommit(0);
    if (!w.save->IsGamemodeSaved(&w.registry->Get<GameModeBase>(modeAsset)))
        state.SkipWithError("nothing saved");
    int n = 0;
    for (auto _ : state) w.RollAndCommit(++n);
    MatchDataVariable* record = w.save->SaveVariable(&w.registry->Get<GameModeBase>(modeAsset));
    state.counters["record_bytes"] = double(record->Serialized().size());
    if (record->_turn) state.counters["turn_bytes"] = double(record->_turn->Serialized().size());
}

// Target: at most 1 ms per roll, commit included.
void BM_SaveAfterRoll_Bot(benchmark::State& state) {
    RollSaveAndCommit(state, match_assets::GameModeBot);
}
BENCHMARK(BM_SaveAfterRoll_Bot)->Unit(benchmark::kMicrosecond);

// The largest record: one player with three columns.
void BM_SaveAfterRoll_Triples(benchmark::State& state) {
    RollSaveAndCommit(state, match_assets::GameModeTriples);
}
BENCHMARK(BM_SaveAfterRoll_Triples)->Unit(benchmark::kMicrosecond);

// The record alone (dice, both cards, players text), without the roll or the commit.
void BM_BuildRecord_Bot(benchmark::State& state) {
    BenchDir dir;
    SaveWorld w((dir.path / "kestro.db").string(), match_assets::GameModeBot);
    w.RollAndCommit(0);
    for (auto _ : state) {
        w.save->Save();
        w.ctx->dispatcher.Update();
    }
}
BENCHMARK(BM_BuildRecord_Bot)->Unit(benchmark::kMicrosecond);

// What one roll's frame wrote to the store: the rows whose text changed, after a first roll.
std::map<std::string, std::string> RowsChangedByARoll(SaveWorld& w) {
    auto rows = [&w] {
        std::map<std::string, std::string> all;
        for (const std::string& key : w.store->Keys()) all[key] = w.store->Get(key).value_or("");
        return all;
    };
    w.RollAndCommit(0);
    const auto before = rows();
    w.RollAndCommit(1);
    std::map<std::string, std::string> changed;
    for (auto& [key, value] : rows())
        if (auto it = before.find(key); it == before.end() || it->second != value) changed[key] = value;
    return changed;
}

// The roll's commit with SQLite alone: the same rows replaced by texts of the same sizes in one
// transaction, on a file opened as the store opens its own (exclusive lock, write-ahead log, normal
// sync, the same table) and holding the same rows.
void RawCommitOfARoll(benchmark::State& state, const char* modeAsset) {
    BenchDir dir;
    std::map<std::string, std::string> all, changed;
    {
        SaveWorld w((dir.path / "game.db").string(), modeAsset);
        changed = RowsChangedByARoll(w);
        for (const std::string& key : w.store->Keys()) all[key] = w.store->Get(key).value_or("");
    }
    sqlite3* db = nullptr;
    const std::string file = (dir.path / "raw.db").string();
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    for (const char* sql :
         {"PRAGMA locking_mode=EXCLUSIVE", "PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
          "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID"})
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_stmt *set = nullptr, *begin = nullptr, *commit = nullptr;
    sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", -1,
                       SQLITE_PREPARE_PERSISTENT, &set, nullptr);
    sqlite3_prepare_v3(db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin, nullptr);
    sqlite3_prepare_v3(db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit, nullptr);
    auto step = [](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE;
    };
    auto write = [&](const std::map<std::string, std::string>& rows) {
        bool ok = step(begin);
        for (const auto& [key, value] : rows) {
            sqlite3_bind_text(set, 1, key.data(), int(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(set, 2, value.data(), int(value.size()), SQLITE_STATIC);
            ok = step(set) && ok;
        }
        return step(commit) && ok;
    };
    if (!write(all)) state.SkipWithError("the raw file cannot be filled");
    size_t bytes = 0;
    for (const auto& [key, value] : changed) bytes += value.size();
    int n = 0;
    for (auto _ : state) {
        // A new face each time, as a roll brings.
        ++n;
        for (auto& [key, value] : changed)
            if (!value.empty()) value[value.size() / 2] = char('1' + n % 6);
        if (!write(changed)) state.SkipWithError("a raw commit failed");
    }
    state.counters["rows"] = double(changed.size());
    state.counters["bytes"] = double(bytes);
    for (sqlite3_stmt* stmt : {set, begin, commit}) sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
}

// The target's yardstick for BM_SaveAfterRoll_Bot.
void BM_RawCommitOfARoll_Bot(benchmark::State& state) {
    RawCommitOfARoll(state, match_assets::GameModeBot);
}
BENCHMARK(BM_RawCommitOfARoll_Bot)->Unit(benchmark::kMicrosecond);

void BM_RawCommitOfARoll_Triples(benchmark::State& state) {
    RawCommitOfARoll(state, match_assets::GameModeTriples);
}
BENCHMARK(BM_RawCommitOfARoll_Triples)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestro
