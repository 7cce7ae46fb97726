/*
 * Turns remote config text into typed variable values. RemoteConfigText fetches the text, the
 * ParseRemote functions convert it and explain a failure in `why`, and the ApplyRemote methods
 * write the result or log the problem. Integers and floats fall back to the default on bad text,
 * while a boolean takes any text and reads what it does not recognise as false.
 */
#include "foundation/ConfigurableVariables.h"

#include <climits>
#include <cmath>

#include "engine/EngineLog.h"
#include "engine/JsonRecord.h"
#include "foundation/GameContext.h"

namespace kestro {

// The result is also empty when the asset is not registered or the context has no remote config
// service. Registration is tested first because the context is reached through it.
std::optional<std::string> RemoteConfigText(const Asset& asset, const std::string& key) {
    if (!asset.IsRegistered()) return std::nullopt;
    auto* service = asset.Context().remoteConfig;
    if (!service) return std::nullopt;
    return service->GetValue(key);
}

namespace {
// One line on the "RemoteConfig" channel about a value that came from remote config.
void LogRemoteValue(const Asset& asset, const char* what, const std::string& key, const std::string& text,
                    const std::string& problem, const std::string& outcome) {
    // An unregistered asset has its bad value dropped without a log line, since the log is reached
    // through the context.
    if (!asset.IsRegistered()) return;
    std::string line = std::string(what) + " for " + key + " (" + asset.name + ") " + problem + ": " +
                       engine::QuoteForLog(text) + outcome;
    // The lambda holds its own copy of the line, so it does not depend on this function's local.
    asset.Context().logging.RemoteConfig().Log([line] { return line; }, LogSeverity::Error);
}
}  // namespace

// This and the functions below only write the log line. What it says is kept is up to the caller:
// ApplyParsed calls SetDefaultValue right after this one.
void LogBadRemoteValue(const Asset& asset, const std::string& key, const std::string& text,
                       const std::string& why) {
    LogRemoteValue(asset, "Remote value", key, text, "cannot be used", " (" + why + "); keeping the default");
}

void LogBadRemoteValueKeepingLast(const Asset& asset, const std::string& key, const std::string& text,
                                  const std::string& why) {
    LogRemoteValue(asset, "Remote value", key, text, "cannot be used", " (" + why + "); keeping the last good value");
}

void LogBadOverrideValue(const Asset& asset, const std::string& key, const std::string& text,
                         const std::string& why) {
    LogRemoteValue(asset, "Override value", key, text, "cannot be used",
                   " (" + why + "); keeping the current value");
}

void LogUnrecognisedBool(const Asset& asset, const std::string& key, const std::string& text,
                         const std::string& why) {
    // No "keeping" clause here, because the text is still used, as false.
    LogRemoteValue(asset, "Remote value", key, text, "is not a boolean", " (" + why + ")");
}

bool ParseRemoteInt(const std::string& text, int& out, std::string& why) {
    // Parsing into 64 bits lets a number that is too large be told from text that is no number:
    // 3000000000 parses, then fails the range test against 2147483647.
    int64_t wide = 0;
    if (!TryParseInt64(text, wide)) {
        why = "not an integer";
        return false;
    }
    if (wide < INT_MIN || wide > INT_MAX) {
        // Wrapping would turn a large value into a nonsense one.
        why = "out of the 32-bit range";
        return false;
    }
    out = int(wide);
    return true;
}

bool ParseRemoteBool(const std::string& text, bool& out, std::string& why) {
    // The stored-text rule: "true" in any letter case, everything else false.
    out = CustomSerializer_Bool::Deserialize(text);
    // `out` is already set by now, so a false return still leaves a usable value. The integer and
    // float parsers leave `out` untouched when they fail.
    if (CustomSerializer_Bool::IsBoolText(text)) return true;
    why = "neither true nor false; read as false";
    return false;
}

bool ParseRemoteFloat(const std::string& text, float& out, std::string& why) {
    double v = 0;
    if (!TryParseDouble(text, v)) {
        why = "not a number";
        return false;
    }
    // Narrowing past the float range would give an infinity.
    if (!std::isfinite(v) || !std::isfinite(float(v))) {
        // 1e39 ends up here: it is finite as a double but above the largest float, about 3.4e38.
        why = "out of the float range";
        return false;
    }
    out = float(v);
    return true;
}

namespace {
// Writes a parsed remote text through Value, or logs and restores the default.
template <class Var, class T>
void ApplyParsed(Var& variable, const std::string& text,
                 bool (*parse)(const std::string&, T&, std::string&)) {
    T value{};
    std::string why;
    // On failure the variable goes back to its default, not to the value it held before, so an
    // earlier good remote value is lost.
    if (!parse(text, value, why)) {
        LogBadRemoteValue(variable, variable.key, text, why);
        variable.SetDefaultValue();
        return;
    }
    variable.SetValue(value);
}
}  // namespace

void IntVariable_Configurable::ApplyRemote(const std::string& text) {
    ApplyParsed(*this, text, ParseRemoteInt);
}
// Does not go through ApplyParsed, which would restore the default on unrecognised text. Here
// "yes" is logged and then written as false, even if the default is true.
void BoolVariable_Configurable::ApplyRemote(const std::string& text) {
    bool value = false;
    std::string why;
    if (!ParseRemoteBool(text, value, why)) LogUnrecognisedBool(*this, key, text, why);
    SetValue(value);
}

void BoolVariable_Configurable::LoadOverride(const std::string& text) {
    bool value = false;
    std::string why;
    if (!ParseRemoteBool(text, value, why)) LogUnrecognisedBool(*this, key, text, why);
    // Loads the raw text, not `value`: the parse above serves just to log text that is neither
    // true nor false.
    Serialized_Load(text);
}
void FloatVariable_Configurable::ApplyRemote(const std::string& text) {
    ApplyParsed(*this, text, ParseRemoteFloat);
}

KESTRO_JSON_RECORD(EndpointsConfigData, privacyPolicyURL, termsAndConditionsURL, contactURL, contactEmail,
                   gameStatesURL, logEventURL, logURL, qaDevicesURL, listPresetsURL, getPresetURL,
                   socialSystemURL, accountRecoveryURL, userFeedbackCollectorURL, recordRevenueURL,
                   recordGameLoadingURL, waterfallTrackingURL, gdprHeaderImageURL, subscriptionCenterAndroid)

}  // namespace kestro
