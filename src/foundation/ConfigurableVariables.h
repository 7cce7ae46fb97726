#pragma once
// Remote-configurable variables: a variable whose designer default can be replaced by the remote-config
// value under its key. It syncs when enabled and again after every fetch (the shared fetch-finished
// event). An empty or absent remote text restores the default silently.
//
//   auto& maxRolls = registry.Create<IntVariable_Configurable>("MaxRolls");
//   maxRolls.key = "max_rolls"; maxRolls._defaultValue = 3;
//   maxRolls._onFetch = &registry.Get<BoolEvent>("OnRemoteConfigFetched");
#include <string>
#include <vector>

#include "foundation/Events.h"
#include "foundation/Variables.h"

namespace kestro {

class IConfigurable {
  public:
    virtual ~IConfigurable() = default;
    virtual BoolEvent* OnFetch() const = 0;
    virtual void SetOnFetch(BoolEvent* event) = 0;
    virtual const std::string& ConfigName() const = 0;
    virtual void SetDefaultValue() = 0;
    virtual void Sync() = 0;
    // Loads an audience override's text through the variable's serializer.
    virtual void LoadOverride(const std::string& text) = 0;
    virtual const std::string& AssetName() const = 0;
};

// Reads the remote text of `key` from the context's remote-config service.
std::optional<std::string> RemoteConfigText(const Asset& asset, const std::string& key);
// Logs a remote value that cannot be used, on the "RemoteConfig" channel.
void LogBadRemoteValue(const Asset& asset, const std::string& key, const std::string& text,
                       const std::string& why);
// The same for a variable that keeps its last good value instead of its default.
void LogBadRemoteValueKeepingLast(const Asset& asset, const std::string& key, const std::string& text,
                                  const std::string& why);
// The same for an audience override, which leaves the current value in place.
void LogBadOverrideValue(const Asset& asset, const std::string& key, const std::string& text,
                         const std::string& why);

// A remote or override text for a bool that is neither "true" nor "false" (it still reads as false).
void LogUnrecognisedBool(const Asset& asset, const std::string& key, const std::string& text,
                         const std::string& why);

// Remote texts of the scalar variables; false (with why) when the text cannot be used as it stands.
// A bool reads as the stored texts do ("true" in any letter case; anything else false): `out` is set
// either way, and false is returned for a text that is not "false" either, so the caller can log it.
bool ParseRemoteInt(const std::string& text, int& out, std::string& why);
bool ParseRemoteBool(const std::string& text, bool& out, std::string& why);
bool ParseRemoteFloat(const std::string& text, float& out, std::string& why);

template <class Base>
class Configurable : public Base, public IConfigurable {
  public:
    Required<BoolEvent> _onFetch{"_onFetch"};

    BoolEvent* OnFetch() const override { return _onFetch; }
    void SetOnFetch(BoolEvent* event) override { _onFetch = event; }
    const std::string& ConfigName() const override { return this->key; }
    const std::string& AssetName() const override { return this->name; }
    void SetDefaultValue() override { Base::SetDefaultValue(); }
    void LoadOverride(const std::string& text) override {
        std::string why;
        if (!AcceptsOverride(text, why)) {
            // The serializer would read a bad number as 0 without a word; keep what the player has.
            LogBadOverrideValue(*this, ConfigName(), text, why);
            return;
        }
        this->Serialized_Load(text);
    }

    void OnEnable() override {
        Base::OnEnable();
        Sync();
        if (_onFetch) fetchSub_ = _onFetch->Subscribe([this](const bool&) { Sync(); });
    }
    void OnDisable() override {
        fetchSub_.Reset();
        Base::OnDisable();
    }
    void Sync() override {
        auto text = RemoteConfigText(*this, ConfigName());
        if (!text || text->empty()) {
            SetDefaultValue();
            return;
        }
        ApplyRemote(*text);
    }

  protected:
    // Writes the remote text through Value; the default applies when the text cannot be used.
    virtual void ApplyRemote(const std::string& text) = 0;
    // Whether an override text can be loaded through the serializer without silently becoming 0.
    virtual bool AcceptsOverride(const std::string& /*text*/, std::string& /*why*/) const { return true; }

  private:
    Subscription fetchSub_;
};

class IntVariable_Configurable : public Configurable<IntVariable> {
  protected:
    void ApplyRemote(const std::string& text) override;
    bool AcceptsOverride(const std::string& text, std::string& why) const override {
        int parsed{};
        return ParseRemoteInt(text, parsed, why);
    }
};
class BoolVariable_Configurable : public Configurable<BoolVariable> {
  public:
    // Any text loads, as the stored texts read; one that is not a boolean is logged.
    void LoadOverride(const std::string& text) override;

  protected:
    void ApplyRemote(const std::string& text) override;
};
class FloatVariable_Configurable : public Configurable<FloatVariable> {
  protected:
    void ApplyRemote(const std::string& text) override;
    bool AcceptsOverride(const std::string& text, std::string& why) const override {
        float parsed{};
        return ParseRemoteFloat(text, parsed, why);
    }
};
class StringVariable_Configurable : public Configurable<StringVariable> {
  protected:
    void ApplyRemote(const std::string& text) override { SetValue(text); }
};

// Arrays are JSON arrays in remote config.
template <class T>
class ArrayVariable
    : public ReactiveVariable_CustomSerialized<std::vector<T>, CustomSerializer_JSONGeneral<std::vector<T>>> {
};

template <class T>
class ArrayVariable_Configurable : public Configurable<ArrayVariable<T>> {
  protected:
    void ApplyRemote(const std::string& text) override {
        try {
            this->SetValue(CustomSerializer_JSONGeneral<std::vector<T>>::Deserialize(text));
        } catch (const std::exception& e) {
            LogBadRemoteValue(*this, this->key, text, e.what());
            this->SetDefaultValue();
        }
    }
};
using IntArrayVariable_Configurable = ArrayVariable_Configurable<int>;
using FloatArrayVariable_Configurable = ArrayVariable_Configurable<float>;
using StringArrayVariable_Configurable = ArrayVariable_Configurable<std::string>;

// A text variable that also keeps the text read as a record of type T (field-ordered JSON).
template <class T>
class JSONVariable_Configurable : public Configurable<StringVariable> {
  public:
    T objectValue{};
    T _defaultObject{};

    void SetDefaultValue() override {
        StringVariable::SetDefaultValue();
        ReadObject(Value(), false);
    }
    // The record follows an override's text as it follows the remote one.
    void LoadOverride(const std::string& text) override {
        Serialized_Load(text);
        ReadObject(Value(), true);
    }

  protected:
    void ApplyRemote(const std::string& text) override {
        SetValue(text);
        ReadObject(text, true);
    }
    void ReadObject(const std::string& text, bool log) {
        if (text.empty()) {
            objectValue = _defaultObject;
            return;
        }
        try {
            objectValue = CustomSerializer_JSON<T>::Deserialize(text);
        } catch (const std::exception& e) {
            if (log) LogBadRemoteValue(*this, key, text, e.what());
            objectValue = _defaultObject;
        }
    }
};

// A record variable whose remote text is read as its record (field-ordered JSON) and checked; a bad
// remote text keeps the default, a bad override text the current value, both logged.
template <class T>
class RecordVariable_Configurable : public Configurable<JsonVariable<T>> {
  protected:
    // Range checks beyond the JSON types (a negative amount, a zero interval).
    virtual bool Check(const T& /*value*/, std::string& /*why*/) const { return true; }

    void ApplyRemote(const std::string& text) override {
        T value{};
        std::string why;
        if (!ReadRecord(text, value, why)) {
            LogBadRemoteValue(*this, this->key, text, why);
            this->SetDefaultValue();
            return;
        }
        this->SetValue(std::move(value));
    }
    bool AcceptsOverride(const std::string& text, std::string& why) const override {
        T value{};
        return ReadRecord(text, value, why);
    }

  private:
    bool ReadRecord(const std::string& text, T& out, std::string& why) const {
        try {
            out = CustomSerializer_JSON<T>::Deserialize(text);
        } catch (const std::exception& e) {
            why = e.what();
            return false;
        }
        return Check(out, why);
    }
};

// The service addresses of the game's back end, one remote-config record.
struct EndpointsConfigData {
    std::string privacyPolicyURL;
    std::string termsAndConditionsURL;
    std::string contactURL;
    std::string contactEmail;
    std::string gameStatesURL;
    std::string logEventURL;
    std::string logURL;
    std::string qaDevicesURL;
    std::string listPresetsURL;
    std::string getPresetURL;
    std::string socialSystemURL;
    std::string accountRecoveryURL;
    std::string userFeedbackCollectorURL;
    std::string recordRevenueURL;
    std::string recordGameLoadingURL;
    std::string waterfallTrackingURL;
    std::string gdprHeaderImageURL;
    std::string subscriptionCenterAndroid;
};
void to_json(engine::OrderedJson& j, const EndpointsConfigData& d);
// Absent members keep their empty text; a member of the wrong type fails the whole record.
void from_json(const engine::OrderedJson& j, EndpointsConfigData& d);

class EndpointsConfigVariable : public RecordVariable_Configurable<EndpointsConfigData> {
  public:
    const std::string& PrivacyPolicyURL() const { return Value().privacyPolicyURL; }
};

}  // namespace kestro
