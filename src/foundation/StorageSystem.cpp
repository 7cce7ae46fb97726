/*
 * Loads, migrates and saves the configuration's data groups, and passes the store's errors to the
 * storage log. AttachStore keeps the open result until Initialize logs it, prepares the groups,
 * subscribes SaveAll to pause and quit, and ends in Load. Load reads the groups, migrates older
 * entries if none loaded, and writes the marker. The migrated flag forces a save there and also
 * makes loaded() true, which the first-game condition reads.
 */
#include "foundation/StorageSystem.h"

#include "foundation/GameContext.h"
#include "foundation/Systems.h"

namespace kestro {

StorageSystem::~StorageSystem() {
    // The store outlives the logging framework; its late errors must not reach a dead channel.
    if (attachedStore_) attachedStore_->onError = nullptr;
}

void StorageSystem::SaveAll() {
    if (auto* cfg = config())
        for (auto* group : cfg->gameData)
            if (group) group->Save();
}

bool StorageSystem::loaded() {
    if (migrated) return true;
    if (auto* cfg = config())
        for (auto* group : cfg->gameData)
            if (group && group->loaded) return true;
    return false;
}

engine::SqliteOpenOptions StorageSystem::StoreOpenOptions() {
    engine::SqliteOpenOptions options;
    options.cleanExitKey = AppKillDetection::KeyFor(AppKillDetection::Event::quit);
    return options;
}

// The old store's handler is removed before the pointer is replaced, so a store no longer attached
// stops reporting here. A null store only detaches.
void StorageSystem::AttachStore(const engine::SqliteOpenResult& result, engine::SqliteKeyValueStore* store) {
    storeOpen_ = result;
    if (attachedStore_) attachedStore_->onError = nullptr;
    attachedStore_ = store;
    if (store) {
        LogUtils& logging = Context().logging;
        store->onError = [&logging](const std::string& message) {
            logging.Storage().Log(message, LogSeverity::Error);
        };
    }
}

void StorageSystem::LogStoreOpen() {
    if (!storeOpen_) return;
    using Status = engine::SqliteOpenResult::Status;
    LogSeverity severity = LogSeverity::Info;
    switch (storeOpen_->status) {
        case Status::Opened:
        case Status::Created:
            severity = LogSeverity::Info;
            break;
        case Status::MovedAside:
            severity = LogSeverity::Warning;
            break;
        case Status::Failed:
            severity = LogSeverity::Error;
            break;
    }
    std::string message = storeOpen_->message;
    if (storeOpen_->status == Status::Failed) message += "; progress is kept in memory only for this run";
    Context().logging.Storage().Log(message, severity);
    // Clearing the result keeps a repeated Initialize from logging the same opening twice.
    storeOpen_.reset();
}

void StorageSystem::Initialize() {
    migrated = false;
    QuellorySystem::Initialize();
    LogStoreOpen();
    auto* cfg = config();
    if (!cfg) {
        Context().logging.Storage().Log(
            "Missing configuration " + configName() + "; nothing is loaded or saved", LogSeverity::Error);
        MarkInitialized(SystemInitializationStatus::Error);
        return;
    }
    for (auto* group : cfg->gameData) {
        if (!group) continue;
        // A storage system already set on the group is kept.
        if (!group->_storageSystem) group->_storageSystem = this;
        group->Initialize();
    }
    // Guards against a second Initialize subscribing again.
    if (!appEventsSubscribed_) {
        appEventsSubscribed_ = true;
        auto& facade = Context().facade;
        pauseSub_ = facade.Subscribe(AppSubsystemEvents::PauseChanged, [this](bool paused) {
            if (paused) SaveAll();
        });
        quitSub_ = facade.Subscribe(AppSubsystemEvents::Quit, [this] { SaveAll(); });
    }
    Load();
}

void StorageSystem::Load() {
    auto& ctx = Context();
    auto& log = ctx.logging.Storage();
    log.Log("Loading storage...", LogSeverity::Info);
    auto* cfg = config();
    std::vector<QuelloryGameData*> groups;
    if (cfg)
        for (auto* group : cfg->gameData)
            if (group) groups.push_back(group);

    bool anyLoaded = false;
    for (auto* group : groups) {
        // Each group is loaded even after one has succeeded, but a single success is enough to
        // rule out migration for all of them.
        if (group->Load())
            anyLoaded = true;
        else
            log.Log("NOT loaded data [" + group->name + "]...", LogSeverity::Info);
    }

    // The older entries stay in the store, so the migration runs only while the store is not yet in
    // our use: once the marker is set, a later start would otherwise put the older values back over
    // what the player has since earned or spent.
    if (!anyLoaded && _prefsMigrationCondition && _prefsMigrationCondition())
        for (auto* group : groups) group->MigrateLegacyEntries();

    MarkInitialized(SystemInitializationStatus::Ok);

    // Migrated values are written out at once, without waiting for a pause or quit to save them.
    if (migrated)
        for (auto* group : groups) group->ForceSave();

    // Set after the migration and its save, so a run that stops earlier does not leave the marker
    // behind without them.
    ctx.store.Set(MarkerKey, MarkerValue);
    if (!ctx.store.Flush()) log.Log("Writing the storage marker failed", LogSeverity::Error);
}

bool Condition_IsFirstGame::IsValid() const {
    // Counts as a first game when no group has loaded and nothing was migrated; _isNot reverses
    // the answer.
    bool firstGame = !_storageSystem->loaded();
    return _isNot ? !firstGame : firstGame;
}

bool Condition_Migration::IsValid() const {
    // Tested before Context() is used; an unregistered condition answers false. Either older key
    // is enough.
    if (!IsRegistered()) return false;
    auto& store = Context().store;
    return store.HasKey("Coins") || store.HasKey("NumTimesOpened");
}

}  // namespace kestro
