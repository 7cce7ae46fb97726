#pragma once
// Observable, optionally persisted variable assets.
//
//   auto& coins = registry.Create<IntVariable>("PlayerData_Coins");
//   coins.key = "coins"; coins._defaultValue = 100;
//   auto sub = coins.Subscribe([&] { Show(coins.Value()); });
//   coins.SetValue(120);   // marked dirty; listeners run in the dispatcher's next drain
//
// Every write queues its own notification (no equality test). ForceSerialize notifies at once.
// The storage system saves dirty variables as their serializer's text and loads them at start.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Asset.h"
#include "foundation/Logging.h"
#include "foundation/Serializers.h"
#include "foundation/Subscription.h"

namespace kestro {

namespace engine {
class KeyValueStore;
}

// Reads a value stored under an older key or layout.
class LegacyMigrator : public Asset {
  public:
    virtual std::optional<std::string> Read(engine::KeyValueStore& store, const std::string& key) const;
};

// The storage interface of a persisted variable.
class ISerialized {
  public:
    virtual ~ISerialized() = default;
    virtual const std::string& Key() const = 0;
    virtual const std::string& CloudStorageKey() = 0;
    virtual std::string Serialized_Save() = 0;
    virtual void Serialized_Load(const std::string& text) = 0;
    virtual const std::string& Serialized() const = 0;
    virtual void SetDefaultValue() = 0;
    virtual bool NeedsMigration() = 0;
    virtual void Migrate() = 0;
    virtual bool isDirty() const = 0;
    virtual void ForceSerialize() = 0;
};

// Untyped part of every variable: key, dirty flag, stored text, listeners.
class VariableBase : public Asset, public ISerialized {
  public:
    std::string key;
    std::string _fileId = "systems";
    std::string _cloudStorageKey;
    Optional<LegacyMigrator> _migrator{"_migrator"};
    std::string _migrationKey;
    bool _langSpecific = false;
    // Languages whose per-language legacy keys are checked ("{key}_{lang}").
    std::vector<std::string> migrationLanguages;

    [[nodiscard]] Subscription Subscribe(std::function<void()> callback) {
        return _onValueChanged.Add(std::move(callback));
    }
    // Raised after every save of this variable.
    [[nodiscard]] Subscription SubscribeOnSave(std::function<void()> callback) {
        return onSave.Add(std::move(callback));
    }
    // For inspection views (developer menu).
    std::function<void()> OnDisplayValueChanged;
    virtual std::string DisplayValue() const = 0;
    virtual std::string DisplayDefaultValue() const = 0;

    const std::string& Key() const override { return key; }
    const std::string& CloudStorageKey() override;
    std::string Serialized_Save() override;
    void Serialized_Load(const std::string& text) override;
    const std::string& Serialized() const override { return _serialized; }
    bool isDirty() const override { return _isDirty; }
    void SetDirty() { _isDirty = true; }
    void SetIsDirty(bool dirty) { _isDirty = dirty; }
    void ForceSerialize() override;
    bool NeedsMigration() override;
    void Migrate() override {}
    // Loads a text read from the store as Serialized_Load does, but leaves the change notification to
    // the caller (a group's load queues one for all its members). True when it is to be sent: the value
    // was read and someone (an inspection view, a listener beyond the caller's own `ownListeners`)
    // would hear it.
    bool LoadStoredText(std::string_view text, size_t ownListeners = 0);
    // The change notification of a loaded value, now.
    void NotifyLoaded() { NotifyNow(); }
    virtual void Serialize() = 0;
    // Reads the stored text into the value, queueing the change notification.
    void Deserialize();
    virtual void OverrideDefaultValue(const std::string&) {}
    virtual std::string GetSerializedDefaultValue() const = 0;

    bool IsPlayerData() const { return name.rfind("PlayerData_", 0) == 0; }
    size_t ListenerCount() const { return _onValueChanged.Size(); }

    void OnEnable() override { SetDefaultValue(); }

  protected:
    // Reads the stored text into the value without notifying; false when it was empty (absent) or could
    // not be read (the default is then restored and the failure logged).
    virtual bool ReadSerialized() = 0;
    // Queues the change notification for the dispatcher's next drain.
    void QueueNotification();
    void NotifyNow();
    // Logs a text that could not be read and restores the default.
    void FailLoad(const std::string& text, const ExceptionInfo& error);
    std::optional<std::string> MigrationSource();

    ListenerList<> _onValueChanged;
    ListenerList<> onSave;
    bool _isDirty = false;
    std::string _serialized;
};

template <class T, class S>
class ReactiveVariable_CustomSerialized : public VariableBase {
  public:
    using ValueType = T;
    T _defaultValue{};

    const T& Value() const { return _value; }
    void SetValue(T value) {
        _value = std::move(value);
        _isDirty = true;
        QueueNotification();
    }
    // In-place access for records and lists; call ForceSerialize afterwards.
    T& MutableValue() { return _value; }

    void Serialize() override {
        _serialized = S::Serialize(_value);
        _isDirty = false;
    }
    bool ReadSerialized() override {
        if (_serialized.empty()) return false;  // an empty text counts as absent
        try {
            _value = S::Deserialize(_serialized);
            return true;
        } catch (const std::exception& e) {
            FailLoad(_serialized, ExceptionInfo::From(e));
            return false;
        }
    }
    void SetDefaultValue() override {
        _serialized = S::Serialize(_defaultValue);
        try {
            _value = S::Deserialize(_serialized);
        } catch (const std::exception&) {
            _value = _defaultValue;
        }
    }
    std::string GetSerializedDefaultValue() const override { return S::Serialize(_defaultValue); }
    std::string DisplayValue() const override { return S::Serialize(_value); }
    std::string DisplayDefaultValue() const override { return S::Serialize(_defaultValue); }

  protected:
    T _value{};
};

// Variables whose legacy entry is read through the migrator and written to Value.
template <class T, class S>
class MigratableVariable : public ReactiveVariable_CustomSerialized<T, S> {
  public:
    void Migrate() override {
        if (auto text = this->MigrationSource()) this->SetValue(S::Deserialize(*text));
    }
};

class BoolVariable : public MigratableVariable<bool, CustomSerializer_Bool> {};
class IntVariable : public MigratableVariable<int, CustomSerializer_Int> {};
class LongVariable : public ReactiveVariable_CustomSerialized<int64_t, CustomSerializer_Long> {};
class FloatVariable : public ReactiveVariable_CustomSerialized<float, CustomSerializer_Float> {};
class DoubleVariable : public ReactiveVariable_CustomSerialized<double, CustomSerializer_Double> {};
class StringVariable : public MigratableVariable<std::string, CustomSerializer_String> {};
class DateTimeVariable : public MigratableVariable<DateTime, CustomSerializer_DateTime> {};
class DateTimeListVariable
    : public ReactiveVariable_CustomSerialized<std::vector<DateTime>, CustomSerializer_DateTimeList> {};

class ListVariable_String
    : public ReactiveVariable_CustomSerialized<std::vector<std::string>, CustomSerializer_ListString> {
  public:
    void Add(const std::string& item);
    void Remove(const std::string& item);
    void RemoveAt(size_t index);
    void OnEnable() override;
};

// A record variable stored as compact field-ordered JSON.
template <class T>
class JsonVariable : public ReactiveVariable_CustomSerialized<T, CustomSerializer_JSON<T>> {};
// A general JSON value (dictionaries and lists).
template <class T>
class JsonGeneralVariable : public ReactiveVariable_CustomSerialized<T, CustomSerializer_JSONGeneral<T>> {};

// The non-persisted variant: listeners run at once.
template <class T>
class ReactiveVariable : public Asset {
  public:
    T val{};
    const T& Value() const { return val; }
    void SetValue(T value) {
        val = std::move(value);
        onValueChanged.Raise();
    }
    operator const T&() const { return val; }
    [[nodiscard]] Subscription Subscribe(std::function<void()> fn) {
        return onValueChanged.Add(std::move(fn));
    }

  private:
    ListenerList<> onValueChanged;
};

}  // namespace kestro
