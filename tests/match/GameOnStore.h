#pragma once
// The game over a store file, for the tests of what a match leaves in the store and what a restart
// finds there: the real foundation, dice and match content on an SQLite file, started up to the loaded
// storage, with the errors of the match, the store and the variables collected.
#include <memory>
#include <string>
#include <vector>

#include "dice/DiceContent.h"
#include "dice/DiceRollSystem.h"
#include "engine/AppLifecycle.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/SqliteKeyValueStore.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/FoundationContent.h"
#include "foundation/GameContext.h"
#include "foundation/StorageSystem.h"
#include "match/GameModeBot.h"
#include "match/GameplayHandler.h"
#include "match/MatchContent.h"
#include "match/SaveSystem.h"

namespace kestro::testing {

// The game over a store file: foundation, dice and match content, started up to the loaded storage.
struct GameOnStore {
    engine::FrameLoop loop;
    engine::ManualClock clock;
    engine::Random random;
    engine::EngineLog engineLog;
    engine::RecordingCrashReporter crash;
    std::unique_ptr<engine::SqliteKeyValueStore> store;
    engine::SqliteOpenResult opened;
    engine::AppLifecycle lifecycle;
    std::unique_ptr<GameContext> ctx;
    std::unique_ptr<AssetRegistry> registry;
    std::vector<LogData> errors;
    Subscription sink;

    SaveSystem* save = nullptr;
    GameplayHandler* hub = nullptr;
    GameModeBot* bot = nullptr;
    DiceRollSystem* rolls = nullptr;
    MatchDataVariable* record = nullptr;

    GameOnStore(const std::string& file, uint64_t seed, bool showOpponentRolls) : random(seed) {
        auto o = engine::SqliteKeyValueStore::Open(file, clock);
        opened = o.result;
        store = std::move(o.store);
        if (!store) return;
        ctx = std::make_unique<GameContext>(loop, clock, random, engineLog, crash, *store, lifecycle);
        registry = std::make_unique<AssetRegistry>(*ctx);
        ctx->logging.EnsureInstanceExists();
        sink = ctx->logging.AddSink([this](const LogData& d) {
            // The match, the store and the variables; the desktop's missing audio and asset services aside.
            if (d.severity < LogSeverity::Error ||
                (d.channel != "Kestro" && d.channel != "Storage" && d.channel != "Core"))
                return;
            LogData copy = d;
            copy.GetMessage();
            errors.push_back(std::move(copy));
        });
        FoundationContentOptions options;
        options.storeOpen = &opened;
        options.sqliteStore = store.get();
        options.localizationFolder = std::string(KESTRO_CONTENT_DIR) + "/localization";
        CreateFoundationContent(*registry, options);
        CreateDiceContent(*registry);
        CreateMatchContent(*registry);
        save = &registry->Get<SaveSystem>(match_assets::SaveSystem);
        hub = &registry->Get<GameplayHandler>(match_assets::GameplayHandler);
        bot = &registry->Get<GameModeBot>(match_assets::GameModeBot);
        rolls = &registry->Get<DiceRollSystem>(dice_assets::DiceRollSystem);
        record = save->SaveVariable(bot);
        ctx->dispatcher.Attach();
        registry->EnableAll();
        registry->Get<BoolVariable_Configurable>(match_assets::ShowOpponentRollsBot)
            .SetValue(showOpponentRolls);
        registry->Get<SimpleEvent>(assets::MainInit).Invoke();
        auto& storage = registry->Get<StorageSystem>(assets::StorageSystem);
        for (int i = 0; i < 10 && !storage.Initialized(); ++i) loop.Frames(1);
    }
    ~GameOnStore() {
        if (registry) registry->DisableAll();
    }

    bool Started() const {
        return store && registry && registry->Get<StorageSystem>(assets::StorageSystem).Initialized();
    }
    // Starts the bot mode as the mode button does: continuing its saved match when there is one.
    void StartMatch(bool continueSaved) {
        if (continueSaved) save->Load();
        registry->Get<GameModeBaseEvent>(match_assets::OnGameModeStartGame).Invoke(bot);
        registry->Get<SimpleEventOrdered>(match_assets::OnGameplayStarted).Invoke();
    }
};

}  // namespace kestro::testing
