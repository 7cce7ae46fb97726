// Saving the match after a roll: the record built from the dice and both cards, and the frame's
// store commit on a real database file. Half-filled cards stand for a match in its middle.
#include <benchmark/benchmark.h>

#include "BenchContext.h"
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>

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
                if (i++ % 2 == 0 && key.diceCombinationType != DiceCombinationType::Bonus) value = 10 + i % 40;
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
    state.counters["record_bytes"] =
        double(w.save->SaveVariable(&w.registry->Get<GameModeBase>(modeAsset))->Serialized().size());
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

}  // namespace
}  // namespace kestro
