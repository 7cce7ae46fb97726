#include "foundation/GameData.h"

#include "foundation/GameContext.h"
#include "foundation/StorageSystem.h"

namespace kestro {

QuelloryGameData::~QuelloryGameData() {
    if (saveRoutine_ && IsRegistered()) Context().loop.Cancel(saveRoutine_);
}

engine::KeyValueStore& QuelloryGameData::Store() const {
    return Context().store;
}

void QuelloryGameData::OnEnable() {
    enabled_ = true;
    SubscribeAll();
}

void QuelloryGameData::SubscribeAll() {
    subscriptions_.Clear();
    if (saveEvents) subscriptions_ += saveEvents->Subscribe([this] { Save(); });
    if (_saveOnChange)
        for (auto* member : dataVariables)
            if (member)
                subscriptions_ += member->Subscribe([this] {
                    if (!hearingLoad_) SetForSave();
                });
    subscribedTo_ = {saveEvents.get(), _saveOnChange, dataVariables};
}

void QuelloryGameData::OnDisable() {
    subscriptions_.Clear();
    subscribedTo_ = {};
}

void QuelloryGameData::Initialize() {
    // Members added after the group was enabled are heard from now on too; when nothing changed, the
    // subscriptions stand (renewing one per member costs more than the whole load).
    if (enabled_ && !(subscribedTo_ == SubscribedTo{saveEvents.get(), _saveOnChange, dataVariables}))
        SubscribeAll();
    auto& loop = Context().loop;
    loop.Cancel(saveRoutine_);
    // Late in the frame, so every change notified or forced earlier in the frame joins one save.
    saveRoutine_ = loop.EveryFrame(
        [this] {
            if (!_shouldSave) return;
            _shouldSave = false;
            Save();
        },
        &Life(), engine::FramePhase::LateUpdate);
}

void QuelloryGameData::Write(VariableBase& member) {
    Store().Set(member.Key(), member.Serialized_Save());
}

void QuelloryGameData::FlushStore() {
    ++_saveCount;
    if (Store().Flush()) {
        if (flushFailing_)
            Context().logging.Storage().Log("Saving [" + name + "] works again", LogSeverity::Info);
        flushFailing_ = false;
        return;
    }
    // The store keeps the unwritten batch; try again next frame, and say so once per run of failures.
    _shouldSave = true;
    if (!flushFailing_)
        Context().logging.Storage().Log("Saving [" + name + "] failed; retrying every frame",
                                        LogSeverity::Error);
    flushFailing_ = true;
}

void QuelloryGameData::Save() {
    if (!_storageSystem->Initialized()) {
        _shouldSave = true;  // saves wait until the loaded values are in place
        return;
    }
    for (auto* member : dataVariables)
        if (member && member->isDirty()) Write(*member);
    FlushStore();
}

void QuelloryGameData::ForceSave() {
    for (auto* member : dataVariables)
        if (member) Write(*member);
    FlushStore();
}

bool QuelloryGameData::Load() {
    auto* config = _storageSystem->config();
    if (config && config->useKeyValueStore) loaded = KeyValueLoad();
    return loaded;
}

bool QuelloryGameData::KeyValueLoad() {
    auto& store = Store();
    if (!store.HasKey(StorageSystem::MarkerKey)) {
        for (auto* member : dataVariables)
            if (member) member->SetDefaultValue();
        return false;
    }
    // Each member's text goes from the store into the member without a copy between; the members that
    // anyone besides this group listens to are notified together, in member order, in the dispatcher's
    // next drain. The group's own listener would only hear that a clean member needs no save.
    const size_t own = subscribedTo_.saveOnChange && subscribedTo_.members == dataVariables ? 1 : 0;
    std::vector<VariableBase*> heard;
    for (auto* member : dataVariables) {
        if (!member) continue;
        try {
            auto text = store.View(member->Key());
            if (!text) continue;
            if (!member->LoadStoredText(*text, own)) continue;
            if (member->IsRegistered())
                heard.push_back(member);
            else
                member->NotifyLoaded();  // a free-standing variable notifies at once
        } catch (const std::exception& e) {
            Context().logging.Storage().Exception(e, LogSeverity::Error,
                                                  "Loading " + member->name + " failed");
        }
    }
    // What was just loaded is what the store holds: its notifications ask for no save. A change that a
    // listener makes at once while hearing them is still saved (one written through the dispatcher is
    // heard later, as any write is).
    if (!heard.empty())
        Context().dispatcher.RunOnMain([this, heard = std::move(heard)] {
            {
                hearingLoad_ = true;
                struct Heard {
                    bool& flag;
                    ~Heard() { flag = false; }
                } heardAll{hearingLoad_};
                for (auto* member : heard) member->NotifyLoaded();
            }
            for (auto* member : dataVariables)
                if (member && member->isDirty()) {
                    SetForSave();
                    break;
                }
        });
    return true;
}

std::unordered_map<std::string, std::string> QuelloryGameData::Record() const {
    std::unordered_map<std::string, std::string> record;
    auto& store = Store();
    for (auto* member : dataVariables)
        if (member)
            if (auto text = store.View(member->Key()))
                record.insert_or_assign(member->Key(), std::string(*text));
    return record;
}

void QuelloryGameData::MigrateLegacyEntries() {
    migrated = true;
    _storageSystem->migrated = true;
    for (auto* member : dataVariables) {
        if (!member) continue;
        try {
            if (member->NeedsMigration()) member->Migrate();
        } catch (const std::exception& e) {
            Context().logging.Storage().Exception(e, LogSeverity::Error,
                                                  "Migrating " + member->name + " failed");
        }
    }
}

}  // namespace kestro
