#pragma once
// The remote-config system: at start it fetches the remote document (10 s at most), activates it and
// raises the shared fetch-finished event, which makes every configurable variable sync. Once the
// install attribution is known it applies audience overrides: a document stored under a variable's key
// followed by "_generic_override" lists overrides whose conditions (install network, campaign, site id,
// pay-to-earn and rewards-app flags) pick the value for this player.
//
//   auto& rc = CreateRemoteConfigAssets(registry, initializer, onFetch);  // config, conditions, record
//   rc.Config().objects = {&maxRolls, &dailyReward};                      // variables with overrides
//   rc.httpGet = httpGet; rc._endpoints = &endpoints; rc._appId = "...";   // test presets only
//   facade.Notify(AttributionEvents::StateUpdated, AttributionState::Final);   // from the attribution
//   service
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/RemoteConfigSources.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/Facade.h"
#include "foundation/Systems.h"

namespace kestro {

enum class AttributionState { Preliminary = 0, Final = 1, Updated = 2 };
const char* AttributionStateName(AttributionState state);

// What the install-attribution service knows of where the player came from.
struct AttributionRecord {
    std::string network;
    std::string campaign;
    std::string site_id;
};
void to_json(engine::OrderedJson& j, const AttributionRecord& r);
void from_json(const engine::OrderedJson& j, AttributionRecord& r);
class AttributionDataVariable : public JsonVariable<AttributionRecord> {};

// Raised by the attribution service on the command bus; payload: AttributionState.
struct AttributionEvents {
    static FacadeEvent<AttributionState> StateUpdated;
};

// Whether this device is one of the developers' test devices (no receiver: it is not).
KESTRO_COMMAND_GROUP(GamesManagerCommands)
static const GamesManagerCommands IsQADevice;
KESTRO_END_COMMAND_GROUP

// Served by the remote-config system's subsystem.
//   SetExpressionVariable  payload std::pair<std::string, std::string> (name, value)
//   GetExpressionVariable  payload std::string (name); result std::string, empty when unset
//   AttributionUpdated     payload AttributionState
KESTRO_COMMAND_GROUP(RemoteConfigCommands)
static const RemoteConfigCommands SetExpressionVariable;
static const RemoteConfigCommands GetExpressionVariable;
static const RemoteConfigCommands AttributionUpdated;
KESTRO_END_COMMAND_GROUP

// One audience: every pattern and flag that is set must match.
struct ConfigOverrideCondition {
    std::string name;
    std::string network;
    std::string campaign;
    std::string site_id;
    std::optional<bool> oldIsPayToEarnUser;
    std::optional<bool> is_movarin_installed;
    std::optional<bool> is_movarin_user;

    bool IsValid(const AttributionRecord& attribution, bool isPayToEarnUser,
                 std::optional<bool> movarinInstalled, std::optional<bool> movarinUser) const;
    // Empty or "*" matches anything; otherwise, case-insensitively, the actual value contains the pattern
    // or (with "|") any one of its non-empty pieces. An empty actual value fails a real pattern.
    static bool PatternMatches(std::string_view pattern, std::string_view actual);
};
struct ConfigOverrideConditionDB {
    std::vector<ConfigOverrideCondition> conditions;
};
void to_json(engine::OrderedJson& j, const ConfigOverrideCondition& c);
void from_json(const engine::OrderedJson& j, ConfigOverrideCondition& c);
void to_json(engine::OrderedJson& j, const ConfigOverrideConditionDB& db);
void from_json(const engine::OrderedJson& j, ConfigOverrideConditionDB& db);

// The condition table, itself read from remote config; an empty remote text keeps the current table.
class ConfigOverrideConditionsVariable : public Configurable<JsonVariable<ConfigOverrideConditionDB>> {
  public:
    // The first condition named exactly `name`, or null.
    const ConfigOverrideCondition* GetCondition(const std::string& name) const;
    void Sync() override;

  protected:
    void ApplyRemote(const std::string& text) override { Serialized_Load(text); }
};

// The override document under a variable's key + "_generic_override".
struct ConfigOverride {
    std::string name;
    std::vector<std::string> conditions;
    std::string timing;  // "preliminary", "final", "combined" or empty
    engine::Json config;
    // The text loaded into the variable: objects and arrays as JSON, plain values as their text.
    std::string ConfigText() const;
};
struct ConfigOverrideDocument {
    std::vector<ConfigOverride> overrides;
    // False (with why) for malformed JSON, too deep a nesting or members of the wrong type.
    static bool Parse(std::string_view text, ConfigOverrideDocument& out, std::string& why);
};

class QuelloryGameConfig_RemoteConfig : public Asset {
  public:
    // Authoring flag carried with the configuration; the override sync does not consult it, so every
    // variable in `objects` takes its audience override whatever the flag holds.
    bool dontSync = false;
    std::vector<IConfigurable*> objects;
};

class RemoteConfigSystem : public QuellorySystem_Configurable<QuelloryGameConfig_RemoteConfig>,
                           public ISubsystemCreatorGeneric {
  public:
    static constexpr double FetchTimeoutSeconds = 10.0;
    static constexpr const char* OverrideSuffix = "_generic_override";
    static constexpr const char* SavedPresetNameKey = "saved_preset_name";
    // Placeholders of the endpoint configuration's preset address.
    static constexpr const char* AppIdPlaceholder = "{appId}";
    static constexpr const char* PresetNamePlaceholder = "{presetName}";

    // Platform start conditions; the desktop start does not consult them.
    std::vector<std::function<bool()>> initConditions;
    Required<BoolEvent> _onFetch{"_onFetch"};
    Required<AttributionDataVariable> _attributionData{"_attributionData"};
    Required<ConfigOverrideConditionsVariable> _configOverrideConditionDB{"_configOverrideConditionDB"};
    bool _isPayToEarnUser = false;
    std::map<std::string, std::string> _expressionVariables;
    bool _isBlocking = false;
    std::map<std::string, std::string> _presetsValues;
    std::optional<AttributionState> _currentAttributionState;
    std::optional<bool> _isMovarinInstalled;
    std::optional<bool> _isMovarinUser;

    // Wiring of this build: where the loading sequence id comes from, and what test presets need.
    Required<QuelloryAutoInitializer> _initializer{"_initializer"};
    Optional<EndpointsConfigVariable> _endpoints{"_endpoints"};  // none: no test preset address
    std::string _appId;
    engine::HttpGetFunction httpGet;

    RemoteConfigSystem();
    ~RemoteConfigSystem() override;
    std::string configName() const override { return "GameConfig_RemoteConfig"; }
    QuelloryGameConfig_RemoteConfig& Config();

    void Initialize() override;
    void OnDisable() override;
    std::unique_ptr<Subsystem> CreateSubsystem() override;

    void AttributionUpdated(AttributionState state);
    void SyncAllOverrides();
    void SyncOverride(IConfigurable& configurable, const std::string& text);
    static bool TimingFits(const std::string& timing, AttributionState state, bool& known);

    void SetExpressionVariable(const std::string& name, const std::string& value);
    std::optional<std::string> GetExpressionVariable(const std::string& name) const;

  private:
    void OnFetchDone(bool fetched);
    void OnFetchTimeout();
    void ReportFetchStatus();
    void LoadPreset(std::function<void()> then);
    void ApplyPreset(bool ok, const std::string& bodyOrReason);
    void ReportInitialized(SystemInitializationStatus status, const std::string& error);
    void SubscribeAttribution();
    std::string LoadingSequenceId() const;

    // Cleared when the system goes, so late answers from other threads find nothing to touch.
    std::shared_ptr<RemoteConfigSystem*> alive_;
    // Each wait races its answer against a time-out; the first to arrive settles it, the other is ignored.
    uint64_t fetchAttempt_ = 0, presetAttempt_ = 0;
    bool fetchSettled_ = true, presetSettled_ = true;
    engine::TimerHandle fetchTimeout_, presetTimeout_;
    std::function<void()> presetThen_;
    bool attributionSubscribed_ = false;
    Subscription attributionSub_;
};

// Creates the remote-config system with its configuration asset, condition table and attribution record,
// and adds it to the initializer. The conditions table syncs from `conditionsKey`.
RemoteConfigSystem& CreateRemoteConfigAssets(AssetRegistry& registry, QuelloryAutoInitializer& initializer,
                                             BoolEvent& onFetch,
                                             const std::string& conditionsKey = "config_override_conditions");

// The embedded default document, content/remote-config.json.
std::string DefaultRemoteConfigPath();

}  // namespace kestro
