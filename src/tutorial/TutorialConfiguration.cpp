/*
 * Turns remote text into the tutorial's tuning values and refuses text it cannot use. Enabling the
 * configuration loads its default, reads the remote text and subscribes to the fetch event, which
 * makes it read again. Sync ignores missing or empty text, Apply parses into a copy, and SetValue
 * stores the result and tells the listeners. The switch and the destination run a remote text and
 * an override through the same ApplyRemote check.
 */
#include "tutorial/TutorialConfiguration.h"

#include <cmath>

#include "engine/Json.h"
#include "foundation/GameContext.h"

namespace kestro {

bool ParseTutorialConfiguration(const std::string& text, TutorialConfiguration& out, std::string& why,
                                std::string& clamped) {
    auto doc = engine::ParseJson(text, &why);
    if (!doc || !doc->is_object()) {
        if (why.empty()) why = "not a JSON object";
        return false;
    }
    // Parsing fills a copy, so a false return leaves `out` untouched and a member absent from the
    // JSON keeps its incoming value.
    TutorialConfiguration value = out;
    // A flag of another type, such as 1 or "true", rejects the whole text, including a valid delay
    // beside it.
    for (const char* flag : {"showBonusStepHighlight", "flashierBoardHighlight"})
        if (doc->contains(flag) && !(*doc)[flag].is_boolean()) {
            why = std::string(flag) + " is not true or false";
            return false;
        }
    value.showBonusStepHighlight = doc->value("showBonusStepHighlight", value.showBonusStepHighlight);
    value.flashierBoardHighlight = doc->value("flashierBoardHighlight", value.flashierBoardHighlight);
    if (doc->contains("handAppearDelay")) {
        const engine::Json& d = (*doc)["handAppearDelay"];
        // A delay of another type, such as "3", becomes NaN and falls into the first branch, so it
        // ends as 0 while the flags still apply.
        double seconds = d.is_number() ? d.get<double>() : std::nan("");
        // A hand that never shows, or shows before the moment it explains, helps no one.
        if (!std::isfinite(seconds)) {
            clamped = "handAppearDelay " + d.dump() + " is not a number; 0 s is used";
            seconds = 0;
        } else if (seconds < 0) {
            clamped = "handAppearDelay " + d.dump() + " is negative; 0 s is used";
            seconds = 0;
        } else if (seconds > TutorialConfiguration::kMaxHandAppearDelay) {
            clamped = "handAppearDelay " + d.dump() + " is above 10 s; 10 s is used";
            seconds = TutorialConfiguration::kMaxHandAppearDelay;
        }
        value.handAppearDelay = float(seconds);
    }
    out = value;
    return true;
}

void TutorialConfiguration_Configurable::SetValue(const TutorialConfiguration& value) {
    value_ = value;
    onChanged.Raise();
}

void TutorialConfiguration_Configurable::OnEnable() {
    // The default goes in first, because Sync leaves the value alone when there is no text.
    SetDefaultValue();
    Sync();
    if (_onFetch) fetchSub_ = _onFetch->Subscribe([this](const bool&) { Sync(); });
}

void TutorialConfiguration_Configurable::OnDisable() {
    fetchSub_.Reset();
}

void TutorialConfiguration_Configurable::Sync() {
    auto text = RemoteConfigText(*this, key);
    // An empty text keeps what the tutorial has, not the designer's default.
    if (!text || text->empty()) return;
    Apply(*text);
}

void TutorialConfiguration_Configurable::Apply(const std::string& text) {
    // Starting from the current value makes a partial text a patch: {"handAppearDelay": 3} changes
    // the delay and keeps both flags.
    TutorialConfiguration parsed = value_;
    std::string why, clamped;
    if (!ParseTutorialConfiguration(text, parsed, why, clamped)) {
        LogBadOverrideValue(*this, key, text, why);
        return;
    }
    // A clamped delay is still applied below; only the warning depends on being registered.
    if (!clamped.empty() && IsRegistered())
        Context().logging.RemoteConfig().Log("Remote value for " + key + " (" + name + "): " + clamped,
                                             LogSeverity::Warning);
    SetValue(parsed);
}

void TutorialSwitch_Configurable::Sync() {
    auto text = RemoteConfigText(*this, ConfigName());
    if (!text || text->empty()) return;
    ApplyRemote(*text);
}

void TutorialSwitch_Configurable::ApplyRemote(const std::string& text) {
    bool value = false;
    std::string why;
    if (!ParseRemoteBool(text, value, why)) {
        LogBadOverrideValue(*this, ConfigName(), text, why);
        return;
    }
    SetValue(value);
}

bool TutorialDestination_Configurable::IsKnown(const std::string& text) {
    // The comparison is exact, so "Home" is refused.
    return text == "opponent" || text == "bot" || text == "home";
}

void TutorialDestination_Configurable::Sync() {
    auto text = RemoteConfigText(*this, ConfigName());
    if (!text || text->empty()) return;
    ApplyRemote(*text);
}

void TutorialDestination_Configurable::ApplyRemote(const std::string& text) {
    if (!IsKnown(text)) {
        LogBadOverrideValue(*this, ConfigName(), text, "not \"opponent\", \"bot\" or \"home\"");
        return;
    }
    SetValue(text);
}

}  // namespace kestro
