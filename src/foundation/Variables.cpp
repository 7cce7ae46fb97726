/*
 * Moves a variable between its value, its stored text and its listeners. Saving serializes a dirty
 * value, which clears the flag, and raises onSave; loading runs the other way through
 * ReadSerialized, where unreadable text brings back the default. Queued notifications carry no
 * value, so listeners read whatever is current when they run.
 */
#include "foundation/Variables.h"

#include "engine/EngineLog.h"
#include "foundation/GameContext.h"

namespace kestro {

std::optional<std::string> LegacyMigrator::Read(engine::KeyValueStore& store, const std::string& key) const {
    return store.Get(key);
}

// Derived on first use and then kept, so a later change of key is not followed; a name set
// beforehand wins. The prefix is removed wherever it occurs: "PlayerData_Coins" gives "Coins".
const std::string& VariableBase::CloudStorageKey() {
    if (_cloudStorageKey.empty()) {
        std::string k = key;
        const std::string prefix = "PlayerData_";
        for (size_t pos; (pos = k.find(prefix)) != std::string::npos;) k.erase(pos, prefix.size());
        _cloudStorageKey = k;
    }
    return _cloudStorageKey;
}

std::string VariableBase::Serialized_Save() {
    // A clean variable returns its existing text, so an edit through MutableValue is missed unless
    // the variable is marked dirty.
    if (_isDirty) Serialize();
    onSave.Raise();
    return _serialized;
}

void VariableBase::Serialized_Load(const std::string& text) {
    _serialized = text;
    Deserialize();
}

void VariableBase::Deserialize() {
    if (!ReadSerialized()) return;
    // As a write of the value would: listeners that run at once still see it dirty.
    _isDirty = true;
    QueueNotification();
    _isDirty = false;
}

bool VariableBase::LoadStoredText(std::string_view text, size_t ownListeners) {
    _serialized.assign(text);
    if (!ReadSerialized()) return false;
    _isDirty = false;
    return _onValueChanged.Size() > ownListeners || OnDisplayValueChanged;
}

void VariableBase::NotifyNow() {
    _onValueChanged.Raise();
    if (OnDisplayValueChanged) OnDisplayValueChanged();
}

// No text is written here; the dirty flag makes the next Serialized_Save do it.
void VariableBase::ForceSerialize() {
    _isDirty = true;
    NotifyNow();
}

// Two writes before a drain, 1 and then 2, call the listeners twice, and both calls read 2.
void VariableBase::QueueNotification() {
    if (!IsRegistered()) {  // a free-standing variable (tests of the serializers) notifies at once
        NotifyNow();
        return;
    }
    // The dispatcher drains its queue only once it exists, so early writes wait for it.
    Context().dispatcher.RunOnMain([this] { NotifyNow(); });
}

void VariableBase::FailLoad(const std::string& text, const ExceptionInfo& error) {
    if (IsRegistered()) {
        // As an exception on the core channel: the crash reporter hears of it, and the engine log only
        // while the channel is open for errors.
        std::string message = "Error deserializing " + name + " with value " + engine::QuoteForLog(text) +
                              " and default value " + GetSerializedDefaultValue() + " with exception " +
                              error.message + " and stacktrace " + error.stackTrace;
        Context().logging.Core().Exception(error, LogSeverity::Error, message);
    }
    // This overwrites _serialized, which `text` may refer to, so the message has to be built
    // before it.
    SetDefaultValue();
    _isDirty = false;
}

std::optional<std::string> VariableBase::MigrationSource() {
    if (!_migrator || !IsRegistered()) return std::nullopt;
    auto& store = Context().store;
    if (!_langSpecific) return _migrator->Read(store, _migrationKey);
    // The first language in list order that has an entry wins.
    for (auto& lang : migrationLanguages)
        if (auto v = _migrator->Read(store, _migrationKey + "_" + lang)) return v;
    return std::nullopt;
}

bool VariableBase::NeedsMigration() {
    if (!_migrator || !IsRegistered()) return false;
    auto& store = Context().store;
    if (!_langSpecific) return store.HasKey(_migrationKey);
    for (auto& lang : migrationLanguages)
        if (store.HasKey(_migrationKey + "_" + lang)) return true;
    return false;
}

// Unlike SetValue, the list edits run the listeners before returning.
void ListVariable_String::Add(const std::string& item) {
    _value.push_back(item);
    _isDirty = true;
    _onValueChanged.Raise();
}

// Removes the first equal item only; an absent one still marks the list dirty and notifies.
void ListVariable_String::Remove(const std::string& item) {
    auto it = std::find(_value.begin(), _value.end(), item);
    if (it != _value.end()) _value.erase(it);
    _isDirty = true;
    _onValueChanged.Raise();
}

void ListVariable_String::RemoveAt(size_t index) {
    if (index < _value.size()) _value.erase(_value.begin() + long(index));
    _isDirty = true;
    _onValueChanged.Raise();
}

void ListVariable_String::OnEnable() {
    SetDefaultValue();
    // SetValue marks the list dirty and queues a notification; Serialize then clears the flag, so
    // enabling ends clean, with the value read back from its own text.
    SetValue(_defaultValue);
    Serialize();
    _value = CustomSerializer_ListString::Deserialize(_serialized);
}

}  // namespace kestro
