// Storage costs on a real database file: one frame's save of 100 dirty variables (one transaction),
// loading 1,000 persisted variables at start, opening the store file and loading its variables at start
// (beside the same file opened and read into memory with SQLite alone), and salvaging a damaged store.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "BenchContext.h"
#include "engine/Clock.h"
#include "engine/SqliteKeyValueStore.h"
#include "foundation/GameContext.h"
#include "foundation/StorageSystem.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

using bench::BenchDir;

// The game's storage over a file: a context, one group of `count` variables, the storage system.
struct StorageWorld {
    engine::FrameLoop loop;
    engine::ManualClock clock;
    engine::Random random{1};
    engine::EngineLog engineLog;
    engine::RecordingCrashReporter crash;
    engine::AppLifecycle lifecycle;
    std::unique_ptr<engine::SqliteKeyValueStore> store;
    std::unique_ptr<GameContext> ctx;
    std::unique_ptr<AssetRegistry> registry;
    QuelloryGameData* group = nullptr;
    StorageSystem* storage = nullptr;
    std::vector<IntVariable*> ints;
    std::vector<StringVariable*> strings;

    StorageWorld(const std::string& file, int count)
        : StorageWorld(std::move(engine::SqliteKeyValueStore::Open(file, engine::ManualClock()).store),
                       count) {}
    StorageWorld(std::unique_ptr<engine::SqliteKeyValueStore> opened, int count) : store(std::move(opened)) {
        engineLog.SetWriter([](engine::EngineLogLevel, std::string_view) {});
        ctx = std::make_unique<GameContext>(loop, clock, random, engineLog, crash, *store, lifecycle);
        ctx->dispatcher.Attach();
        registry = std::make_unique<AssetRegistry>(*ctx);
        group = &registry->Create<QuelloryGameData>("GameData_Bench");
        auto& config = registry->Create<QuelloryGameConfig_Storage>("GameConfig_Storage");
        storage = &registry->Create<StorageSystem>("StorageSystem");
        group->_storageSystem = storage;
        config.gameData = {group};
        for (int i = 0; i < count; ++i) {
            std::string n = std::to_string(i);
            if (i % 2 == 0) {
                auto& v = registry->Create<IntVariable>("PlayerData_Int" + n);
                v.key = "int_" + n;
                ints.push_back(&v);
                group->dataVariables.push_back(&v);
            } else {
                auto& v = registry->Create<StringVariable>("PlayerData_String" + n);
                v.key = "string_" + n;
                strings.push_back(&v);
                group->dataVariables.push_back(&v);
            }
        }
        registry->EnableAll();
    }
    ~StorageWorld() {
        registry.reset();
        ctx.reset();
    }
    // The store alone, for a benchmark that times its closing but not the game's teardown.
    std::unique_ptr<engine::SqliteKeyValueStore> TakeStore() {
        registry.reset();
        ctx.reset();
        return std::move(store);
    }
    void Start() {
        storage->Initialize();
        loop.Frames(1);
    }
};

// Writes to 100 variables, then the frame that notifies their listeners and saves them in one batch.
void BM_FrameSavingHundredDirtyVariables(benchmark::State& state) {
    BenchDir dir;
    StorageWorld world((dir.path / "kestro.db").string(), 100);
    world.Start();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (auto* v : world.ints) v->SetValue(round);
        for (auto* v : world.strings) v->SetValue("player text " + std::to_string(round));
        world.loop.Frames(1);
    }
    if (world.group->dataVariables[0]->isDirty()) state.SkipWithError("the frame did not save");
}
BENCHMARK(BM_FrameSavingHundredDirtyVariables)->Unit(benchmark::kMillisecond);

// The start-up load: every group member read from the store file and deserialized.
void BM_LoadThousandVariables(benchmark::State& state) {
    BenchDir dir;
    const std::string file = (dir.path / "kestro.db").string();
    {
        StorageWorld first(file, 1000);
        first.Start();
        for (auto* v : first.ints) v->SetValue(12345);
        for (auto* v : first.strings) v->SetValue("a stored text of moderate length");
        first.loop.Frames(1);
    }
    StorageWorld world(file, 1000);
    for (auto _ : state) {
        if (!world.group->Load()) state.SkipWithError("the store was not in use");
        state.PauseTiming();
        world.ctx->dispatcher.Update();  // the load's queued notifications belong to the next frame
        state.ResumeTiming();
    }
    if (world.ints[0]->Value() != 12345) state.SkipWithError("values were not loaded");
}
BENCHMARK(BM_LoadThousandVariables)->Unit(benchmark::kMillisecond);

// The entry a run that quit cleanly leaves behind: the next start finds it.
const std::string kCleanQuitKey = StorageSystem::StoreOpenOptions().cleanExitKey;

// How the game opens its store file.
engine::SqliteKeyValueStore::Opened OpenAsTheGame(const std::string& file, const engine::Clock& clock) {
    return engine::SqliteKeyValueStore::Open(file, clock, StorageSystem::StoreOpenOptions());
}

// A store file of `rows` entries "key_<i>", each a text of moderate length (numbered: ending in i), as
// a run that quit cleanly leaves it.
void FillStore(const std::string& file, engine::ManualClock& clock, int rows, bool numbered) {
    auto opened = engine::SqliteKeyValueStore::Open(file, clock);
    for (int i = 0; i < rows; ++i)
        opened.store->Set("key_" + std::to_string(i),
                          "a stored text of moderate length" + (numbered ? " " + std::to_string(i) : ""));
    opened.store->Set(kCleanQuitKey, "1767225600");
    opened.store->Flush();
}

// Opening the file at start: WAL set-up, the checks of the file, statements, every row read.
void OpenStore(benchmark::State& state, int rows) {
    BenchDir dir;
    const std::string file = (dir.path / "kestro.db").string();
    engine::ManualClock clock;
    FillStore(file, clock, rows, false);
    for (auto _ : state) {
        auto opened = OpenAsTheGame(file, clock);
        if (!opened.store) state.SkipWithError("the store did not open");
        benchmark::DoNotOptimize(opened.store.get());
    }
}
void BM_OpenStoreOfThousandEntries(benchmark::State& state) {
    OpenStore(state, 1000);
}
BENCHMARK(BM_OpenStoreOfThousandEntries)->Unit(benchmark::kMillisecond);
void BM_OpenStoreOfHundredThousandEntries(benchmark::State& state) {
    OpenStore(state, 100000);
}
BENCHMARK(BM_OpenStoreOfHundredThousandEntries)->Unit(benchmark::kMillisecond);

// The start as the game runs it: the store file opened, the storage system loading every variable of
// a group of `count` from it, and the first frame, which delivers what the load notifies. Building the
// variables and tearing the game down are not timed; closing the store is.
void OpenAndLoadVariables(benchmark::State& state, int count) {
    BenchDir dir;
    const std::string file = (dir.path / "kestro.db").string();
    engine::ManualClock clock;
    {
        StorageWorld first(file, count);
        first.Start();
        for (auto* v : first.ints) v->SetValue(12345);
        for (auto* v : first.strings) v->SetValue("a stored text of moderate length");
        first.loop.Frames(1);
        first.store->Set(kCleanQuitKey, "1767225600");
        first.store->Flush();
    }
    for (auto _ : state) {
        auto opened = OpenAsTheGame(file, clock);
        state.PauseTiming();
        auto world = std::make_unique<StorageWorld>(std::move(opened.store), count);
        state.ResumeTiming();
        world->storage->Initialize();
        world->loop.Frames(1);
        state.PauseTiming();
        if (world->ints.back()->Value() != 12345) state.SkipWithError("values were not loaded");
        auto store = world->TakeStore();
        world.reset();
        state.ResumeTiming();
        store.reset();
    }
}
void BM_OpenAndLoadThousandVariables(benchmark::State& state) {
    OpenAndLoadVariables(state, 1000);
}
BENCHMARK(BM_OpenAndLoadThousandVariables)->Unit(benchmark::kMillisecond);
void BM_OpenAndLoadHundredThousandVariables(benchmark::State& state) {
    OpenAndLoadVariables(state, 100000);
}
BENCHMARK(BM_OpenAndLoadHundredThousandVariables)->Unit(benchmark::kMillisecond);

// The same file opened with SQLite alone, as a program that owns it would (exclusive, its WAL), every
// row read into memory, and closed: the floor the two benchmarks above are measured against.
void OpenWithSqliteAlone(benchmark::State& state, int rows) {
    BenchDir dir;
    const std::string file = (dir.path / "kestro.db").string();
    engine::ManualClock clock;
    FillStore(file, clock, rows, false);
    size_t read = 0;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        std::vector<std::pair<std::string, std::string>> all;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            all.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                         size_t(sqlite3_column_bytes(stmt, 0))),
                             std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                                         size_t(sqlite3_column_bytes(stmt, 1))));
        sqlite3_finalize(stmt);
        sqlite3_close_v2(db);
        read = all.size();
        benchmark::DoNotOptimize(all.data());
    }
    if (read != size_t(rows) + 1) state.SkipWithError("not every row was read");
}
void BM_OpenThousandEntriesWithSqliteAlone(benchmark::State& state) {
    OpenWithSqliteAlone(state, 1000);
}
BENCHMARK(BM_OpenThousandEntriesWithSqliteAlone)->Unit(benchmark::kMillisecond);
void BM_OpenHundredThousandEntriesWithSqliteAlone(benchmark::State& state) {
    OpenWithSqliteAlone(state, 100000);
}
BENCHMARK(BM_OpenHundredThousandEntriesWithSqliteAlone)->Unit(benchmark::kMillisecond);

// A 10,000-row store with one page of garbage in the middle: opening it moves it aside, reads every row
// still readable and writes them into the new store.
void BM_SalvageTenThousandRowsWithABadPage(benchmark::State& state) {
    BenchDir dir;
    const std::string file = (dir.path / "kestro.db").string();
    engine::ManualClock clock;
    FillStore(file, clock, 10000, true);
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const size_t page = 4096, bad = bytes.size() / page / 2;
    std::fill(bytes.begin() + long(bad * page), bytes.begin() + long((bad + 1) * page), '\xA5');
    int64_t saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        for (auto& e : fs::directory_iterator(dir.path)) fs::remove(e.path(), ec);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        state.ResumeTiming();
        auto opened = engine::SqliteKeyValueStore::Open(file, clock);
        if (opened.result.status != engine::SqliteOpenResult::Status::MovedAside)
            state.SkipWithError("not salvaged");
        saved = opened.result.rowsSalvaged;
        state.PauseTiming();
        opened.store.reset();
        state.ResumeTiming();
    }
    state.counters["rows_saved"] = double(saved);
}
BENCHMARK(BM_SalvageTenThousandRowsWithABadPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestro
