#pragma once
// The storage system: at start it loads every persisted variable of its groups from the key-value
// store, runs the legacy migration when its condition holds, reports, and then sets the marker entry
// that tells later runs from the first one. Groups save themselves afterwards (see GameData.h).
//
//   auto& storage = registry.Create<StorageSystem>("StorageSystem");
//   storage.AttachStore(opened.result, opened.store.get());   // logs how the store file was opened
//   auto& config = registry.Create<QuelloryGameConfig_Storage>("GameConfig_Storage");
//   config.gameData = {&playerData, &settingsData};
//   initializer.AddSystem(storage);
#include <functional>
#include <optional>
#include <string>

#include "engine/SqliteKeyValueStore.h"
#include "foundation/GameData.h"
#include "foundation/Systems.h"

namespace kestro {

class StorageSystem : public QuellorySystem_Configurable<QuelloryGameConfig_Storage> {
  public:
    // The entry whose value "true" records that the store is in use.
    static constexpr const char* MarkerKey = "QuelloryStorage_InUse";
    static constexpr const char* MarkerValue = "true";

    // Whether legacy entries are migrated (a condition asset's IsValid; unset: never).
    std::function<bool()> _prefsMigrationCondition;
    std::string _commitHash;
    Required<IntVariable> _currentLevel{"_currentLevel"};
    bool migrated = false;

    ~StorageSystem() override;
    std::string configName() const override { return "GameConfig_Storage"; }

    // Any group found the marker when it loaded, or the legacy migration ran.
    bool loaded();

    void Initialize() override;
    void Load();
    // Saves the dirty members of every group now. Also run when the app goes to the background or
    // quits, since no later frame may come to run a pending save.
    void SaveAll();

    // How the game opens its store file: the quit's timestamp, which a run that ends cleanly leaves
    // behind, spares the next start the full check of the file.
    static engine::SqliteOpenOptions StoreOpenOptions();

    // Remembers how the store file was opened, to log it on the storage channel when the system starts,
    // and sends the store's runtime errors to that channel. `store` may be null (memory fallback).
    void AttachStore(const engine::SqliteOpenResult& result, engine::SqliteKeyValueStore* store);

  private:
    void LogStoreOpen();
    std::optional<engine::SqliteOpenResult> storeOpen_;
    engine::SqliteKeyValueStore* attachedStore_ = nullptr;
    bool appEventsSubscribed_ = false;
    Subscription pauseSub_, quitSub_;
};

// Valid on the first run on this device (the storage system has not loaded); inverted by `_isNot`.
class Condition_IsFirstGame : public Asset {
  public:
    Required<StorageSystem> _storageSystem{"_storageSystem"};
    bool _isNot = false;
    bool IsValid() const;
};

// Valid when the store holds an entry of the older game layout.
class Condition_Migration : public Asset {
  public:
    bool IsValid() const;
};

}  // namespace kestro
