#pragma once
// A group of persisted variables that loads them from the key-value store at start and writes its
// dirty members back at most once per frame: after any member changes (when `_saveOnChange`) or when
// its save event is raised. Every save is one batch ended by one store flush, i.e. one transaction.
//
//   auto& group = registry.Create<QuelloryGameData>("GameData_Player");
//   group._storageSystem = &storage;
//   group.dataVariables = {&coins, &level};
//   group.saveEvents = &registry.Get<SimpleEvent>("Event_SaveNow");
//   config.gameData.push_back(&group);
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/FrameLoop.h"
#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

namespace engine {
class KeyValueStore;
}
class StorageSystem;
class QuelloryGameData;

// The storage system's configuration asset ("GameConfig_Storage").
class QuelloryGameConfig_Storage : public Asset {
  public:
    bool useKeyValueStore = true;
    std::vector<QuelloryGameData*> gameData;
};

class QuelloryGameData : public Asset {
  public:
    Required<StorageSystem> _storageSystem{"_storageSystem"};
    std::vector<VariableBase*> dataVariables;
    std::string fileId;
    Required<SimpleEvent> saveEvents{"saveEvents"};
    bool _saveOnChange = true;
    bool loaded = false;
    bool migrated = false;
    bool _shouldSave = false;
    int _saveCount = 0;

    ~QuelloryGameData() override;
    void OnEnable() override;
    void OnDisable() override;

    // Starts the per-frame routine that runs a pending save (called by the storage system).
    void Initialize();
    void SetForSave() { _shouldSave = true; }
    // Writes the dirty members and flushes; waits (stays pending) until the storage system has reported.
    void Save();
    // Writes every member, dirty or not, and flushes.
    void ForceSave();
    bool Load();
    // The group as one record: each member's key and the text the store holds for it. Built on demand
    // from the store, which already holds every text once.
    std::unordered_map<std::string, std::string> Record() const;
    void MigrateLegacyEntries();

  private:
    void SubscribeAll();
    bool KeyValueLoad();
    void Write(VariableBase& member);
    void FlushStore();
    engine::KeyValueStore& Store() const;

    SubscriptionBag subscriptions_;
    // What the subscriptions were made for.
    struct SubscribedTo {
        SimpleEvent* saveEvents = nullptr;
        bool saveOnChange = false;
        std::vector<VariableBase*> members;
        bool operator==(const SubscribedTo&) const = default;
    } subscribedTo_;
    engine::TimerHandle saveRoutine_;
    bool flushFailing_ = false;
    // The load's notifications are being delivered (they ask for no save).
    bool hearingLoad_ = false;
    bool enabled_ = false;
};

}  // namespace kestro
