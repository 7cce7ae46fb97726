#include "foundation/ConfigurableVariables.h"

#include <climits>

#include "foundation/GameContext.h"

namespace kestro {

std::optional<std::string> RemoteConfigText(const Asset& asset, const std::string& key) {
    if (!asset.IsRegistered()) return std::nullopt;
    auto* service = asset.Context().remoteConfig;
    if (!service) return std::nullopt;
    return service->GetValue(key);
}

void LogBadRemoteValue(const Asset& asset, const std::string& key, const std::string& text, const std::string& why) {
    if (!asset.IsRegistered()) return;
    std::string line = "Remote value for " + key + " (" + asset.name + ") cannot be used: \"" + text.substr(0, 200) +
                       "\" (" + why + "); keeping the default";
    asset.Context().logging.RemoteConfig().Log([line] { return line; }, LogSeverity::Error);
}

void IntVariable_Configurable::ApplyRemote(const std::string& text) {
    int64_t wide = 0;
    if (!TryParseInt64(text, wide)) {
        LogBadRemoteValue(*this, key, text, "not an integer");
        SetDefaultValue();
        return;
    }
    if (wide < INT_MIN || wide > INT_MAX) {
        // Wrapping would turn a large value into a nonsense one.
        LogBadRemoteValue(*this, key, text, "out of the 32-bit range");
        SetDefaultValue();
        return;
    }
    SetValue(int(wide));
}

void BoolVariable_Configurable::ApplyRemote(const std::string& text) {
    std::string lower;
    for (char c : text) lower.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "true" || lower == "1") SetValue(true);
    else if (lower == "false" || lower == "0") SetValue(false);
    else {
        LogBadRemoteValue(*this, key, text, "not a boolean");
        SetDefaultValue();
    }
}

void FloatVariable_Configurable::ApplyRemote(const std::string& text) {
    double v = 0;
    if (!TryParseDouble(text, v)) {
        LogBadRemoteValue(*this, key, text, "not a number");
        SetDefaultValue();
        return;
    }
    SetValue(float(v));
}

}  // namespace kestro
