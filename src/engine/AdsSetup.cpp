/*
 * Builds an AdsSetup from JSON by starting at the defaults and overwriting what the document
 * validly gives. The Read helpers for members share one contract: an absent member keeps the
 * caller's value and counts as success, while a refused value returns false and leaves the output
 * alone. Problems have two grades: text that is not a JSON object, or units that are not a list,
 * ends the parse with an error, but a bad member or unit costs only a warning. The file loader
 * wraps the parser and turns every failure into the defaults, so its caller always gets a setup.
 */
#include "engine/AdsSetup.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/EngineLog.h"
#include "engine/Json.h"

namespace kestro::engine {

namespace {

// The words match exactly, case included. This helper writes its own warnings, so the parser can
// ignore the result and carry on with the default outcome.
bool ReadOutcome(const Json& doc, const char* key, AdShowOutcome& out, std::vector<std::string>& warnings) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_string()) {
        warnings.push_back(std::string(key) + " is not a text");
        return false;
    }
    const std::string& v = it->get_ref<const std::string&>();
    if (v == "placeholder")
        out = AdShowOutcome::Placeholder;
    else if (v == "reward")
        out = AdShowOutcome::Reward;
    else if (v == "closed_early")
        out = AdShowOutcome::ClosedEarly;
    else if (v == "unavailable")
        out = AdShowOutcome::Unavailable;
    else {
        warnings.push_back(std::string(key) + ": unknown outcome");
        return false;
    }
    return true;
}

// A finite, non-negative number member; absent keeps `out`.
bool ReadNumber(const Json& doc, const char* key, double& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_number()) return false;
    double v = it->get<double>();
    // NaN compares false with 0, so the sign test alone would let it through.
    if (!std::isfinite(v) || v < 0) return false;
    out = v;
    return true;
}

bool ReadBool(const Json& doc, const char* key, bool& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

std::optional<AdUnitSetup> ReadUnit(const Json& u, std::string& why) {
    if (!u.is_object()) {
        why = "a unit is not an object";
        return std::nullopt;
    }
    AdUnitSetup setup;
    auto id = u.find("id");
    auto format = u.find("format");
    // The id is checked first because the later messages quote it to name the unit.
    if (id == u.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
        why = "a unit has no id";
        return std::nullopt;
    }
    setup.unit.id = id->get<std::string>();
    std::string f = format != u.end() && format->is_string() ? format->get<std::string>() : "";
    if (f == "interstitial")
        setup.unit.format = AdFormat::Interstitial;
    else if (f == "rewarded")
        setup.unit.format = AdFormat::Rewarded;
    else {
        why = "unit " + QuoteForLog(setup.unit.id) + " has no known format";
        return std::nullopt;
    }
    setup.state = {true, 0.01, "placeholder"};
    // ReadNumber refuses negatives, so -1 can only mean the member was absent; a given 0 is still
    // stored.
    double lastRevenue = -1;
    // The first mistyped member stops the reading, and the half-filled unit is dropped whole.
    if (!ReadBool(u, "high_value", setup.unit.is_high_cpm) || !ReadBool(u, "loaded", setup.state.loaded) ||
        !ReadNumber(u, "revenue", setup.state.revenue) || !ReadNumber(u, "last_load_revenue", lastRevenue)) {
        why = "unit " + QuoteForLog(setup.unit.id) + " has a mistyped member";
        return std::nullopt;
    }
    if (lastRevenue >= 0) setup.state.lastLoadRevenue = lastRevenue;
    if (auto n = u.find("network"); n != u.end()) {
        if (!n->is_string()) {
            why = "unit " + QuoteForLog(setup.unit.id) + " has a mistyped member";
            return std::nullopt;
        }
        setup.state.network = n->get<std::string>();
    }
    return setup;
}

}  // namespace

AdsSetup AdsSetup::Default() {
    AdsSetup s;
    s.units.push_back(
        {AdUnit{"desktop_interstitial", AdFormat::Interstitial, false}, {true, 0.01, "placeholder"}});
    s.units.push_back({AdUnit{"desktop_rewarded", AdFormat::Rewarded, false}, {true, 0.01, "placeholder"}});
    return s;
}

std::optional<AdsSetup> ParseAdsSetup(std::string_view text, std::string* error,
                                      std::vector<std::string>* warnings) {
    std::vector<std::string> ignored;
    // Messages are appended to the caller's list without clearing it; a null list sends them to a
    // local one.
    std::vector<std::string>& warn = warnings ? *warnings : ignored;
    std::optional<Json> doc = ParseJson(text, error);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        if (error) *error = "the ads setup is not a JSON object";
        return std::nullopt;
    }
    AdsSetup setup = AdsSetup::Default();
    // ReadNumber stores the value before the upper limit is tested: 7200 is already in the setup
    // when it is refused, hence the reset to 5. Exactly 3600 is accepted.
    if (!ReadNumber(*doc, "seconds", setup.seconds) || setup.seconds > 3600) {
        warn.push_back("seconds is not a number of seconds up to an hour");
        setup.seconds = 5;
    }
    ReadOutcome(*doc, "interstitial", setup.interstitial, warn);
    ReadOutcome(*doc, "rewarded", setup.rewarded, warn);
    auto units = doc->find("units");
    // Without this member the two default units stay, whereas an empty list leaves a setup with no
    // units.
    if (units == doc->end()) return setup;
    if (!units->is_array()) {
        if (error) *error = "units is not a list";
        return std::nullopt;
    }
    setup.units.clear();
    for (const Json& u : *units) {
        std::string why;
        if (auto unit = ReadUnit(u, why))
            setup.units.push_back(std::move(*unit));
        else
            warn.push_back(why);
    }
    return setup;
}

AdsSetup LoadAdsSetupFile(const std::string& path, EngineLog* log) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (log) log->Warning("ads setup " + QuoteForLog(path) + " cannot be read: the default units");
        return AdsSetup::Default();
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::vector<std::string> warnings;
    std::optional<AdsSetup> setup = ParseAdsSetup(text.str(), &error, &warnings);
    // Logged before the failure check, so that warnings gathered ahead of a fatal error, such as
    // bad seconds followed by units that are not a list, still appear.
    if (log)
        for (const std::string& w : warnings) log->Warning("ads setup " + QuoteForLog(path) + ": " + w);
    if (!setup) {
        if (log)
            log->Warning("ads setup " + QuoteForLog(path) + " is not used (" + error +
                         "): the default units");
        return AdsSetup::Default();
    }
    return *setup;
}

}  // namespace kestro::engine
