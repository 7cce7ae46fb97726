/*
 * Fetches remote settings at start-up, optionally loads a tester's preset, then applies audience
 * overrides to the configurable objects. Initialize starts a fetch that ends either by answer or
 * by time-out, whichever settles it first. An answer leads through activation and the preset to
 * the initialization report; only then is attribution subscribed, and each attribution state runs
 * the override sync. The sync takes each object's override document from the preset or the service
 * and loads the first entry whose timing and conditions fit. Work that arrives from outside is
 * moved to the main thread and checked against an attempt number.
 */
#include "foundation/RemoteConfigSystem.h"

#include <cctype>

#include "engine/EngineLog.h"
#include "engine/JsonRecord.h"
#include "foundation/Analytics.h"
#include "foundation/GameContext.h"

namespace kestro {

const GamesManagerCommands GamesManagerCommands::IsQADevice("IsQADevice");
// The subsystem recognises a command by the address of these objects, so a second object with the
// same text would not be recognised.
const RemoteConfigCommands RemoteConfigCommands::SetExpressionVariable("SetExpressionVariable");
const RemoteConfigCommands RemoteConfigCommands::GetExpressionVariable("GetExpressionVariable");
const RemoteConfigCommands RemoteConfigCommands::AttributionUpdated("AttributionUpdated");
FacadeEvent<AttributionState> AttributionEvents::StateUpdated("AttributionStateUpdated");

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const char* FetchStatusName(engine::FetchStatus status) {
    switch (status) {
        case engine::FetchStatus::Pending:
            return "Pending";
        case engine::FetchStatus::Failure:
            return "Failure";
        case engine::FetchStatus::Success:
            return "Success";
    }
    return "Pending";
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty search text is found at every position, so the loop would not end. Stepping by the
    // length of the new text keeps inserted text from being searched again.
    if (from.empty()) return text;
    for (size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size())
        text.replace(pos, from.size(), to);
    return text;
}

// A missing or null member leaves `out` as it was.
template <class J>
void ReadText(const J& j, const char* member, std::string& out) {
    auto it = j.find(member);
    if (it == j.end() || it->is_null()) return;
    out = it->template get<std::string>();  // a wrong type refuses the whole record
}

// An unset expression reads as no flag; any other text as a stored bool does.
std::optional<bool> FlagFromText(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return CustomSerializer_Bool::Deserialize(text);
}

ExceptionInfo Problem(std::string type, std::string message) {
    ExceptionInfo info;
    info.type = std::move(type);
    info.message = std::move(message);
    return info;
}

}  // namespace

const char* AttributionStateName(AttributionState state) {
    switch (state) {
        case AttributionState::Preliminary:
            return "Preliminary";
        case AttributionState::Final:
            return "Final";
        case AttributionState::Updated:
            return "Updated";
    }
    return "Preliminary";
}

std::string DefaultRemoteConfigPath() {
    return std::string(KESTRO_CONTENT_DIR) + "/remote-config.json";
}

// ---- records ----

KESTRO_JSON_RECORD(AttributionRecord, network, campaign, site_id)
KESTRO_JSON_RECORD(ConfigOverrideCondition, name, network, campaign, site_id, oldIsPayToEarnUser,
                   is_movarin_installed, is_movarin_user)
KESTRO_JSON_RECORD(ConfigOverrideConditionDB, conditions)

// ---- conditions ----

bool ConfigOverrideCondition::PatternMatches(std::string_view patternText, std::string_view actualText) {
    // Matching ignores case and looks for containment. The pattern "alpha|beta" accepts
    // "MyBeta_2": the whole pattern is not in "mybeta_2", nor is "alpha", but "beta" is. An empty
    // pattern or "*" sets no limit and also accepts an empty value.
    if (patternText.empty() || patternText == "*") return true;
    if (actualText.empty()) return false;
    std::string pattern = Lower(patternText), actual = Lower(actualText);
    // The whole pattern is tried first, bars included, so a value that itself contains "a|b"
    // matches too.
    if (actual.find(pattern) != std::string::npos) return true;
    if (pattern.find('|') == std::string::npos) return false;
    size_t start = 0;
    while (true) {
        size_t bar = pattern.find('|', start);
        // For the last piece the length is npos, which makes substr take the rest of the text.
        std::string_view piece =
            std::string_view(pattern).substr(start, bar == std::string::npos ? bar : bar - start);
        // An empty piece ("a||b", a trailing "|") would be contained in every value: it matches nothing.
        if (!piece.empty() && actual.find(piece) != std::string::npos) return true;
        if (bar == std::string::npos) return false;
        start = bar + 1;
    }
}

// Every filter that is set must hold; an unset one is passed over.
bool ConfigOverrideCondition::IsValid(const AttributionRecord& attribution, bool isPayToEarnUser,
                                      std::optional<bool> movarinInstalled,
                                      std::optional<bool> movarinUser) const {
    if (!PatternMatches(network, attribution.network)) return false;
    if (!PatternMatches(campaign, attribution.campaign)) return false;
    if (!PatternMatches(site_id, attribution.site_id)) return false;
    if (oldIsPayToEarnUser && *oldIsPayToEarnUser != isPayToEarnUser) return false;
    // Both sides are optional. If the condition asks for true or false and the device's flag is
    // unknown, they differ and the condition fails, even when it asks for false.
    if (is_movarin_installed && movarinInstalled != is_movarin_installed) return false;
    if (is_movarin_user && movarinUser != is_movarin_user) return false;
    return true;
}

const ConfigOverrideCondition* ConfigOverrideConditionsVariable::GetCondition(
    const std::string& conditionName) const {
    // If two conditions share a name, the first in the table wins.
    for (auto& c : Value().conditions)
        if (c.name == conditionName) return &c;
    return nullptr;
}

void ConfigOverrideConditionsVariable::Sync() {
    auto text = RemoteConfigText(*this, ConfigName());
    if (!text || text->empty()) return;  // the table stays as it is
    ApplyRemote(*text);
}

// ---- override document ----

std::string ConfigOverride::ConfigText() const {
    // A string is handed on without its JSON quotes, so "abc" gives abc, while an object or number
    // is written as compact JSON. Null gives empty text.
    if (config.is_null()) return {};
    if (config.is_string()) return config.get<std::string>();
    return engine::DumpCompact(config);
}

// Returns false with the reason in `why`. `out` is replaced only after the whole text has been
// read, so a failure halfway leaves it untouched.
bool ConfigOverrideDocument::Parse(std::string_view text, ConfigOverrideDocument& out, std::string& why) {
    auto doc = engine::ParseJson(text, &why);
    if (!doc) return false;
    try {
        if (!doc->is_object()) throw SerializationError("the override document is not a JSON object");
        ConfigOverrideDocument read;
        // A missing or null list is valid and gives a document without overrides.
        if (auto list = doc->find("overrides"); list != doc->end() && !list->is_null()) {
            if (!list->is_array()) throw SerializationError("\"overrides\" is not an array");
            for (auto& item : *list) {
                if (!item.is_object()) throw SerializationError("an override is not a JSON object");
                ConfigOverride o;
                ReadText(item, "name", o.name);
                ReadText(item, "timing", o.timing);
                if (auto conds = item.find("conditions"); conds != item.end() && !conds->is_null()) {
                    if (!conds->is_array()) throw SerializationError("\"conditions\" is not an array");
                    // A name that is not a string throws here, and the catch below refuses the
                    // whole document rather than that one override.
                    for (auto& c : *conds) o.conditions.push_back(c.get<std::string>());
                }
                // Any JSON type is accepted here; ConfigText turns it into text when the override
                // is used.
                if (auto config = item.find("config"); config != item.end()) o.config = *config;
                read.overrides.push_back(std::move(o));
            }
        }
        out = std::move(read);
        return true;
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
}

// ---- the command-bus subsystem ----

namespace {
// Turns bus commands into calls on the system. Parameters come as std::any, and the pointer form
// of any_cast gives null for another type, so a wrongly typed payload is ignored instead of
// throwing. It holds a plain reference, so the system must outlive it.
class RemoteConfigSubsystem final : public Subsystem {
  public:
    explicit RemoteConfigSubsystem(RemoteConfigSystem& system) : system_(system) {}
    void AddSupportedCommandGroups() override { Commands.push_back(RemoteConfigCommands::Type()); }
    std::string ToString() const override { return "RemoteConfigSubsystem"; }
    std::any ExecuteCommand(const Command& command, const std::any& parameters) override {
        if (&command == &RemoteConfigCommands::SetExpressionVariable) {
            if (auto* p = std::any_cast<std::pair<std::string, std::string>>(&parameters))
                system_.SetExpressionVariable(p->first, p->second);
        } else if (&command == &RemoteConfigCommands::GetExpressionVariable) {
            // The type must be exactly std::string; a const char* does not match. An unset
            // variable and a wrong payload both give an empty string, so the caller can cast the
            // result to std::string either way.
            if (auto* n = std::any_cast<std::string>(&parameters))
                return system_.GetExpressionVariable(*n).value_or(std::string());
            return std::string();
        } else if (&command == &RemoteConfigCommands::AttributionUpdated) {
            if (auto* s = std::any_cast<AttributionState>(&parameters)) system_.AttributionUpdated(*s);
        }
        return {};
    }

  private:
    RemoteConfigSystem& system_;
};
}  // namespace

// ---- the system ----

RemoteConfigSystem::RemoteConfigSystem() : alive_(std::make_shared<RemoteConfigSystem*>(this)) {}

// Pending callbacks hold a weak reference to this pointer. They check both that it still exists
// and that it is not null before touching the system.
RemoteConfigSystem::~RemoteConfigSystem() {
    *alive_ = nullptr;
}

// Clearing the flag along with the subscription lets a later Initialize subscribe again.
void RemoteConfigSystem::OnDisable() {
    auto& ctx = Context();
    ctx.loop.Cancel(fetchTimeout_);
    ctx.loop.Cancel(presetTimeout_);
    attributionSub_.Reset();
    attributionSubscribed_ = false;
}

// For callers that cannot go on without the asset. SyncAllOverrides uses config() instead, because
// there a missing asset only means no work.
QuelloryGameConfig_RemoteConfig& RemoteConfigSystem::Config() {
    auto* c = config();
    if (!c) throw MissingAssetError("missing asset \"" + configName() + "\" for " + name);
    return *c;
}

std::unique_ptr<Subsystem> RemoteConfigSystem::CreateSubsystem() {
    return std::make_unique<RemoteConfigSubsystem>(*this);
}

std::string RemoteConfigSystem::LoadingSequenceId() const {
    return _initializer ? _initializer->LoadingSequenceId : std::string();
}

void RemoteConfigSystem::Initialize() {
    QuellorySystem::Initialize();
    auto& ctx = Context();
    CustomAnalyticsShortcuts::LogEvent(
        ctx.facade, "remote_config_start",
        {{"loading_sequence_id", LoadingSequenceId()}, {"blocking", _isBlocking}});
    auto* service = ctx.remoteConfig;
    // With no service there is no answer to wait for, so initialization ends at once with an
    // error, and attribution is still subscribed.
    if (!service) {
        ReportInitialized(SystemInitializationStatus::Error, "No remote-config service");
        SubscribeAttribution();
        return;
    }

    // The number ties the timer and the answer to this fetch. If fetch 1 times out and a second
    // Initialize starts fetch 2, a late answer to 1 no longer equals fetchAttempt_ and is dropped.
    uint64_t attempt = ++fetchAttempt_;
    fetchSettled_ = false;
    ctx.loop.Cancel(fetchTimeout_);
    // Armed before the request, so that an answer that comes at once finds a timer to cancel.
    fetchTimeout_ = ctx.loop.CallAfter(
        FetchTimeoutSeconds,
        [this, attempt] {
            // The timer has fired, so its handle is cleared to leave nothing stale for a later
            // Cancel.
            fetchTimeout_ = {};
            if (attempt == fetchAttempt_ && !fetchSettled_) OnFetchTimeout();
        },
        &Life());

    // The callback may run after this system is gone, so it carries a weak reference instead of
    // `this`. The dispatcher is captured by reference and must outlive the request.
    std::weak_ptr<RemoteConfigSystem*> alive = alive_;
    Dispatcher& dispatcher = ctx.dispatcher;
    // The answer may come on another thread: everything after it runs on the main thread.
    service->FetchAsync([alive, attempt, &dispatcher](bool fetched) {
        dispatcher.RunOnMain([alive, attempt, fetched] {
            auto self = alive.lock();
            if (!self || !*self) return;
            RemoteConfigSystem& system = **self;
            if (attempt != system.fetchAttempt_ || system.fetchSettled_) {
                system.Context().logging.RemoteConfig().Log(
                    "Remote config answer arrived after the time-out; it is not activated",
                    LogSeverity::Warning);
                return;
            }
            system.OnFetchDone(fetched);
        });
    });
}

// Settling first makes a later answer a no-op apart from its warning. This path neither activates
// values nor loads a preset; listeners are told false and initialization ends with an error.
void RemoteConfigSystem::OnFetchTimeout() {
    fetchSettled_ = true;
    auto& ctx = Context();
    if (_onFetch) _onFetch->Invoke(false);
    auto* service = ctx.remoteConfig;
    std::string error = std::string("FetchAsync time out. Last fetch status: ") +
                        FetchStatusName(service->LastFetchStatus()) +
                        " with reason: " + service->LastFailureReason();
    ReportInitialized(SystemInitializationStatus::Error, error);
    ReportFetchStatus();
    SubscribeAttribution();
}

void RemoteConfigSystem::OnFetchDone(bool fetched) {
    fetchSettled_ = true;
    auto& ctx = Context();
    ctx.loop.Cancel(fetchTimeout_);
    fetchTimeout_ = {};
    auto* service = ctx.remoteConfig;
    // Activation is tried even after a failed fetch, and listeners get its result, not the
    // fetch's. With fetched false and activated true they hear true, while initialization below
    // still ends with an error.
    bool activated = service->Activate();
    std::string line = std::string("fetched ") + (fetched ? "True" : "False") +
                       " Activated: " + (activated ? "True" : "False");
    ctx.logging.RemoteConfig().Log(line, LogSeverity::Info);
    if (!fetched)
        ctx.logging.RemoteConfig().Log(
            "Remote config fetch failed, keeping the current values: " + service->LastFailureReason(),
            LogSeverity::Error);
    if (_onFetch) _onFetch->Invoke(activated);
    ReportFetchStatus();
    // Initialization is reported from the continuation, so it waits for the preset. Attribution
    // comes last because its replayed state can start an override sync at once, and that sync
    // reads the preset values.
    LoadPreset([this, fetched] {
        if (fetched) {
            ReportInitialized(SystemInitializationStatus::Ok, "");
        } else {
            auto* s = Context().remoteConfig;
            // A failed fetch is not reported as a success; start-up goes on either way.
            ReportInitialized(SystemInitializationStatus::Error,
                              std::string("FetchAsync failed. Last fetch status: ") +
                                  FetchStatusName(s->LastFetchStatus()) +
                                  " with reason: " + s->LastFailureReason());
        }
        SubscribeAttribution();
    });
}

void RemoteConfigSystem::ReportFetchStatus() {
    auto& ctx = Context();
    // This only feeds analytics, so a standard exception is logged here and start-up carries on.
    try {
        auto* service = ctx.remoteConfig;
        std::vector<Parameter> params;
        switch (service->LastFetchStatus()) {
            case engine::FetchStatus::Pending:
                params.emplace_back("status", "pending");
                break;
            case engine::FetchStatus::Success:
                params.emplace_back("status", "success");
                break;
            case engine::FetchStatus::Failure:
                params.emplace_back("status", "failure");
                params.emplace_back("reason", Lower(service->LastFailureReason()));
                break;
        }
        CustomAnalyticsShortcuts::LogEvent(ctx.facade, "remote_config_fetch", std::move(params));
    } catch (const std::exception& e) {
        ctx.logging.RemoteConfig().Log(std::string("ReportFetchStatus exception: ") + e.what(),
                                       LogSeverity::Error);
    }
}

// Status and error text play separate parts: the status decides the success flag and the final
// mark, the text only whether an error line is logged. The mark is set last, after the event has
// been sent.
void RemoteConfigSystem::ReportInitialized(SystemInitializationStatus status, const std::string& error) {
    auto& ctx = Context();
    // The loading clock's reading: real seconds since the loading began, time in the background left out.
    double duration = double(LoadingNow());
    CustomAnalyticsShortcuts::LogEvent(ctx.facade, "remote_config_initialized",
                                       {{"loading_sequence_id", LoadingSequenceId()},
                                        {"success", status == SystemInitializationStatus::Ok},
                                        {"error", error},
                                        {"blocking", _isBlocking},
                                        {"net_init_duration", duration}});
    if (!error.empty()) ctx.logging.RemoteConfig().Log(error, LogSeverity::Error);
    MarkInitialized(status);
}

void RemoteConfigSystem::SubscribeAttribution() {
    // Several paths end here, and a repeated Initialize comes back too; the flag keeps one
    // subscription, so a state is not handled twice.
    if (attributionSubscribed_) return;
    attributionSubscribed_ = true;
    // With history: a state the attribution service announced before the fetch ended still counts.
    attributionSub_ = Context().facade.Subscribe(
        AttributionEvents::StateUpdated, [this](AttributionState state) { AttributionUpdated(state); }, false,
        true);
}

// ---- test presets ----

void RemoteConfigSystem::LoadPreset(std::function<void()> then) {
    // `then` carries the rest of start-up, so every early return must call it first. Otherwise
    // initialization would not be reported.
    auto& ctx = Context();
    auto& log = ctx.logging.RemoteConfig();
    auto presetName = ctx.store.Get(SavedPresetNameKey);
    if (!presetName || presetName->empty()) {
        then();
        return;
    }
    // Presets replace tuning for testers only; a stray entry on a player's device is ignored.
    if (!ctx.facade.ExecuteWithDefault<bool>(GamesManagerCommands::IsQADevice, false)) {
        log.Log("Ignoring the saved preset " + engine::QuoteForLog(*presetName) + ": not a test device",
                LogSeverity::Warning);
        then();
        return;
    }
    std::string address = _endpoints ? _endpoints->Value().getPresetURL : std::string();
    if (address.empty()) {
        log.Log(
            "No preset address is configured; ignoring the saved preset " + engine::QuoteForLog(*presetName),
            LogSeverity::Warning);
        then();
        return;
    }
    // Values are percent-encoded before they go in, so a preset named "a&b" becomes "a%26b" and
    // stays one value in the address.
    address = ReplaceAll(address, AppIdPlaceholder, engine::PercentEncode(_appId));
    address = ReplaceAll(address, PresetNamePlaceholder, engine::PercentEncode(*presetName));
    std::string why;
    // Checked after the placeholders are filled, so the test sees the address that will be
    // requested.
    if (!engine::IsAllowedAddress(address, engine::PlainHttp::Refused, &why)) {
        log.Log("Preset address " + engine::QuoteForLog(engine::AddressForLog(address)) + " refused: " + why,
                LogSeverity::Error);
        then();
        return;
    }
    if (!httpGet) {
        log.Log("No HTTP client; ignoring the saved preset " + engine::QuoteForLog(*presetName),
                LogSeverity::Warning);
        then();
        return;
    }

    uint64_t attempt = ++presetAttempt_;
    presetSettled_ = false;
    // The continuation is kept in a member because the timer and the answer each hold a copy of
    // `finish`; whichever comes first takes it.
    presetThen_ = std::move(then);
    auto finish = [this] {
        presetSettled_ = true;
        Context().loop.Cancel(presetTimeout_);
        presetTimeout_ = {};
        // Moved out and cleared before the call, since the continuation may lead to another load
        // that stores its own.
        auto next = std::move(presetThen_);
        presetThen_ = nullptr;
        if (next) next();
    };
    presetTimeout_ = ctx.loop.CallAfter(
        FetchTimeoutSeconds,
        [this, attempt, finish] {
            // The answer came first, or a newer load has begun; either way this timer has no say.
            if (attempt != presetAttempt_ || presetSettled_) return;
            Context().logging.RemoteConfig().Log("Preset download timed out", LogSeverity::Error);
            finish();
        },
        &Life());
    std::weak_ptr<RemoteConfigSystem*> alive = alive_;
    Dispatcher& dispatcher = ctx.dispatcher;
    httpGet(address, FetchTimeoutSeconds, [alive, attempt, finish, &dispatcher](bool ok, std::string body) {
        dispatcher.RunOnMain([alive, attempt, finish, ok, body = std::move(body)] {
            auto self = alive.lock();
            if (!self || !*self) return;
            RemoteConfigSystem& system = **self;
            if (attempt != system.presetAttempt_ || system.presetSettled_) return;
            // Must come before finish(), which runs the continuation that can sync overrides from
            // these values. A failed download also goes on to finish().
            system.ApplyPreset(ok, body);
            finish();
        });
    });
}

// When `ok` is false the second argument holds the reason, not a document.
void RemoteConfigSystem::ApplyPreset(bool ok, const std::string& bodyOrReason) {
    auto& log = Context().logging.RemoteConfig();
    if (!ok) {
        log.Log("Preset download failed: " + bodyOrReason, LogSeverity::Error);
        return;
    }
    // Parsed into a local map, so an unreadable document keeps the values already loaded. A
    // readable one replaces them all; nothing is merged.
    std::map<std::string, std::string> values;
    std::string why;
    if (!engine::DocumentRemoteConfig::ParseDocument(bodyOrReason, values, why)) {
        log.Log("Preset document cannot be read (" + why + "); it is ignored", LogSeverity::Error);
        return;
    }
    _presetsValues = std::move(values);
    std::string line = "Preset loaded with " + std::to_string(_presetsValues.size()) + " values";
    log.Log(line, LogSeverity::Info);
}

// ---- audience overrides ----

void RemoteConfigSystem::AttributionUpdated(AttributionState state) {
    // Stored before the sync, which reads it, and kept for later calls to SyncAllOverrides.
    _currentAttributionState = state;
    SyncAllOverrides();
}

void RemoteConfigSystem::SyncAllOverrides() {
    auto& ctx = Context();
    auto& log = ctx.logging.Core();
    // Without a state there is no telling which timings fit, so nothing is applied until the first
    // one arrives.
    if (!_currentAttributionState) {
        log.Log("Attribution not yet updated, skipping overrides sync", LogSeverity::Info);
        return;
    }
    auto* cfg = config();
    if (!cfg) {
        log.Log("No " + configName() + " asset; there are no overrides to sync", LogSeverity::Warning);
        return;
    }
    for (IConfigurable* object : cfg->objects) {
        if (!object) continue;
        std::string overrideKey = object->ConfigName() + OverrideSuffix;
        std::string text;
        // A preset entry wins over the service even when its text is empty; the object is then
        // skipped, not looked up in the service.
        if (auto preset = _presetsValues.find(overrideKey); preset != _presetsValues.end())
            text = preset->second;
        else if (ctx.remoteConfig)
            text = ctx.remoteConfig->GetValue(overrideKey).value_or(std::string());
        if (text.empty()) continue;
        SyncOverride(*object, text);
    }
}

// `known` separates a timing that does not fit now from a word that is not recognised. The
// comparison is case-sensitive, so "Final" is unknown. The Updated state fits only an empty timing
// or "combined".
bool RemoteConfigSystem::TimingFits(const std::string& timing, AttributionState state, bool& known) {
    known = true;
    if (timing.empty() || timing == "combined") return true;
    if (timing == "preliminary") return state == AttributionState::Preliminary;
    if (timing == "final") return state == AttributionState::Final;
    known = false;
    return false;
}

// Overrides are tried in document order and the first that fits ends the search, so order is
// priority. If none fits, the object is left as it is.
void RemoteConfigSystem::SyncOverride(IConfigurable& configurable, const std::string& text) {
    auto& log = Context().logging.Core();
    const std::string& key = configurable.ConfigName();
    ConfigOverrideDocument document;
    std::string why;
    if (!ConfigOverrideDocument::Parse(text, document, why)) {
        log.Exception(Problem("SerializationError", why), LogSeverity::Error,
                      "Failed to deserialize override value for " + key);
        return;
    }
    AttributionState state = _currentAttributionState.value_or(AttributionState::Preliminary);
    // Without the asset the record is empty, so only conditions whose text patterns are empty or
    // "*" can still match.
    AttributionRecord attribution = _attributionData ? _attributionData->Value() : AttributionRecord{};
    for (auto& o : document.overrides) {
        bool known = true;
        if (!TimingFits(o.timing, state, known)) {
            if (!known)
                log.Error("Unknown timing value: " + engine::QuoteForLog(o.timing) +
                          ". Expected 'preliminary', 'final', or 'combined'.");
            std::string line = "Skipping " + o.name + " override for " + o.timing +
                               " timing, current state is " + AttributionStateName(state);
            log.Log(line, LogSeverity::Info);
            continue;
        }
        // One met condition is enough, whereas inside a condition all filters must hold. With
        // conditions A (fails) and B (holds) the override applies. An override that lists no
        // conditions stays unmet.
        bool met = false;
        for (auto& conditionName : o.conditions) {
            const ConfigOverrideCondition* condition =
                _configOverrideConditionDB ? _configOverrideConditionDB->GetCondition(conditionName)
                                           : nullptr;
            if (!condition) {
                log.Error("Condition " + engine::QuoteForLog(conditionName) +
                          " not found in ConfigOverrideConditionDB");
                // An unknown name is only skipped; another condition in the list can still qualify
                // the override.
                continue;
            }
            if (condition->IsValid(attribution, _isPayToEarnUser, _isMovarinInstalled, _isMovarinUser)) {
                met = true;
                break;
            }
        }
        if (met) {
            log.Log("Conditions met for " + key + " override: " + o.name, LogSeverity::Info);
            configurable.LoadOverride(o.ConfigText());
            return;
        }
        log.Log("Conditions not met for " + key + " override: " + o.name, LogSeverity::Info);
    }
}

// ---- expression variables ----

void RemoteConfigSystem::SetExpressionVariable(const std::string& variableName, const std::string& value) {
    // Every variable is kept as text; two of them also set the flags that conditions test. Nothing
    // is synced here, so a changed flag counts from the next sync.
    _expressionVariables[variableName] = value;
    if (variableName == "is_movarin_installed")
        _isMovarinInstalled = FlagFromText(value);
    else if (variableName == "is_movarin_user")
        _isMovarinUser = FlagFromText(value);
}

// Tells an unset variable (no value) from one set to empty text; the bus command turns both into
// an empty string.
std::optional<std::string> RemoteConfigSystem::GetExpressionVariable(const std::string& variableName) const {
    auto it = _expressionVariables.find(variableName);
    if (it == _expressionVariables.end()) return std::nullopt;
    return it->second;
}

// ---- content ----

RemoteConfigSystem& CreateRemoteConfigAssets(AssetRegistry& registry, QuelloryAutoInitializer& initializer,
                                             BoolEvent& onFetch, const std::string& conditionsKey) {
    engine::ContentScope contentScope(__FILE__);
    registry.Create<QuelloryGameConfig_RemoteConfig>("GameConfig_RemoteConfig");
    auto& conditions = registry.Create<ConfigOverrideConditionsVariable>("ConfigOverrideConditions");
    conditions.key = conditionsKey;
    // The table and the system share one event: the system raises it when a fetch settles, and the
    // table holds it as its own _onFetch.
    conditions._onFetch = &onFetch;
    auto& attribution = registry.Create<AttributionDataVariable>("AttributionData");
    attribution.key = "attribution_data";
    auto& system = registry.Create<RemoteConfigSystem>("RemoteConfigSystem");
    system._onFetch = &onFetch;
    system._attributionData = &attribution;
    system._configOverrideConditionDB = &conditions;
    system._initializer = &initializer;
    // Added once its fields are wired, so the initializer receives a system that is ready to
    // start.
    initializer.AddSystem(system);
    return system;
}

}  // namespace kestro
