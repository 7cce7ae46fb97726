#include "foundation/FoundationContent.h"

#include "foundation/Analytics.h"
#include "foundation/Events.h"
#include "foundation/GameData.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/StorageSystem.h"
#include "foundation/Systems.h"
#include "foundation/TimeController.h"
#include "foundation/TimeUpdater.h"

namespace kestro {

void CreateFoundationContent(AssetRegistry& registry, const FoundationContentOptions& options) {
    auto& mainInit = registry.Create<SimpleEvent>(assets::MainInit);
    auto& mainDone = registry.Create<SimpleEvent>(assets::MainInitHandled);
    auto& lazyInit = registry.Create<SimpleEvent>(assets::LazyInit);
    auto& lazyDone = registry.Create<SimpleEvent>(assets::LazyInitHandled);
    registry.Create<BoolEvent>(assets::OnRemoteConfigFetched);
    auto& onPause = registry.Create<BoolEvent>(assets::OnAppPause);

    auto& loadingTime = registry.Create<LoadingTime>(assets::LoadingTime);
    loadingTime._onPause = &onPause;

    auto& init = registry.Create<QuelloryAutoInitializer>(assets::AutoInitializer);
    init._mainInit = &mainInit;
    init._mainInitHandled = &mainDone;
    init._lazyInit = &lazyInit;
    init._lazyInitHandled = &lazyDone;
    init.loadingTime = &loadingTime;

    if (options.analytics) {
        engine::AnalyticsSink* sink = options.analytics;
        init.AddSubsystem("Analytics", [sink] { return std::make_unique<AnalyticsSubsystem>(*sink); });
    }

    auto& deps = registry.Create<ServiceDependenciesFixer>("ServiceDependenciesFixer");
    init.AddSystem(deps);

    // Storage: one group for the player's state, saved at most once a frame when a member changes.
    auto& storage = registry.Create<StorageSystem>(assets::StorageSystem);
    if (options.storeOpen) storage.AttachStore(*options.storeOpen, options.sqliteStore);
    auto& storageConfig = registry.Create<QuelloryGameConfig_Storage>(storage.configName());
    auto& player = registry.Create<QuelloryGameData>(assets::PlayerData);
    player._storageSystem = &storage;
    player.fileId = "systems";
    player.saveEvents = &registry.Create<SimpleEvent>(assets::SaveNow);
    storageConfig.gameData.push_back(&player);
    init.AddSystem(storage);

    // Input blocking by named processes.
    auto& processesInit = registry.Create<SimpleEvent>(assets::ProcessesInit);
    auto& processes = registry.Create<ProcessesVariable>(assets::Processes);
    processes._whenToInitialize = &processesInit;

    // The game clock and its debug offset.
    auto& offset = registry.Create<TimeOffsetVariable>(assets::TimeOffset);
    offset.key = "time_offset";
    Persist(registry, offset);
    auto& clock = registry.Create<TimeController>(assets::TimeController);
    clock._mainTimeOffset = &offset;
    registry.Create<TimeUpdater>(assets::TimeUpdater);
}

void Persist(AssetRegistry& registry, VariableBase& variable) {
    registry.Get<QuelloryGameData>(assets::PlayerData).dataVariables.push_back(&variable);
}

}  // namespace kestro
