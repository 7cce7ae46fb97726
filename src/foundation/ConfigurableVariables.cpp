#include "foundation/ConfigurableVariables.h"

#include <climits>
#include <cmath>

#include "engine/EngineLog.h"
#include "engine/JsonRecord.h"
#include "foundation/GameContext.h"

namespace kestro {

std::optional<std::string> RemoteConfigText(const Asset& asset, const std::string& key) {
    if (!asset.IsRegistered()) return std::nullopt;
    auto* service = asset.Context().remoteConfig;
    if (!service) return std::nullopt;
    return service->GetValue(key);
}

void LogBadRemoteValue(const Asset& asset, const std::string& key, const std::string& text,
                       const std::string& why) {
    if (!asset.IsRegistered()) return;
    std::string line = "Remote value for " + key + " (" + asset.name +
                       ") cannot be used: " + engine::QuoteForLog(text) + " (" + why +
                       "); keeping the default";
    asset.Context().logging.RemoteConfig().Log([line] { return line; }, LogSeverity::Error);
}

void LogBadOverrideValue(const Asset& asset, const std::string& key, const std::string& text,
                         const std::string& why) {
    if (!asset.IsRegistered()) return;
    std::string line = "Override value for " + key + " (" + asset.name +
                       ") cannot be used: " + engine::QuoteForLog(text) + " (" + why +
                       "); keeping the current value";
    asset.Context().logging.RemoteConfig().Log([line] { return line; }, LogSeverity::Error);
}

bool ParseRemoteInt(const std::string& text, int& out, std::string& why) {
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
    std::string lower;
    for (char c : text) lower.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "true" || lower == "1")
        out = true;
    else if (lower == "false" || lower == "0")
        out = false;
    else {
        why = "not a boolean";
        return false;
    }
    return true;
}

bool ParseRemoteFloat(const std::string& text, float& out, std::string& why) {
    double v = 0;
    if (!TryParseDouble(text, v)) {
        why = "not a number";
        return false;
    }
    // Narrowing past the float range would give an infinity.
    if (!std::isfinite(v) || !std::isfinite(float(v))) {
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
void BoolVariable_Configurable::ApplyRemote(const std::string& text) {
    ApplyParsed(*this, text, ParseRemoteBool);
}
void FloatVariable_Configurable::ApplyRemote(const std::string& text) {
    ApplyParsed(*this, text, ParseRemoteFloat);
}

KESTRO_JSON_RECORD(EndpointsConfigData, privacyPolicyURL, termsAndConditionsURL, contactURL, contactEmail,
                   gameStatesURL, logEventURL, logURL, qaDevicesURL, listPresetsURL, getPresetURL,
                   socialSystemURL, accountRecoveryURL, userFeedbackCollectorURL, recordRevenueURL,
                   recordGameLoadingURL, waterfallTrackingURL, gdprHeaderImageURL, subscriptionCenterAndroid)

}  // namespace kestro
