/*
 * Turns two remote JSON texts into settings records. Each reader works on a copy of the defaults
 * and overwrites what the document usably provides, while refusals are collected as text in
 * `problems` for the caller to log. The small Read helpers share one pattern: an absent member is
 * passed over silently, an unusable one adds a problem, and in both cases `out` stays untouched.
 */
#include "monetisation/AdSystemConfig.h"

#include <cmath>
#include <limits>

#include "engine/EngineLog.h"
#include "engine/Json.h"

namespace kestro {

namespace {

using engine::Json;

// Gives a document only when its top level is an object, so the callers can look up members
// without testing the type again.
std::optional<Json> ReadObject(std::string_view text, const char* what, std::vector<std::string>& problems) {
    std::string error;
    std::optional<Json> doc = engine::ParseJson(text, &error);
    if (!doc) {
        problems.push_back(std::string(what) + " is not JSON: " + error);
        return std::nullopt;
    }
    if (!doc->is_object()) {
        problems.push_back(std::string(what) + " is not a JSON object");
        return std::nullopt;
    }
    return doc;
}

// A whole, non-negative number that fits an int; absent keeps `out`.
void ReadCount(const Json& doc, const char* key, int& out, std::vector<std::string>& problems) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    // A float with no fraction passes as well: 3.0 is read as 3, while 2.5 is refused.
    if (it->is_number_integer() || it->is_number_unsigned() ||
        (it->is_number_float() && std::isfinite(it->get<double>()) &&
         it->get<double>() == std::floor(it->get<double>()))) {
        double v = it->get<double>();
        // The range is tested before the cast, because converting a double that does not fit an
        // int is undefined. 2147483647 passes, 2147483648 does not.
        if (v >= 0 && v <= double(std::numeric_limits<int>::max())) {
            out = int(v);
            return;
        }
    }
    problems.push_back(std::string(key) + " is not a whole number of 0 or more; its default stays");
}

// Unlike a count, a time may have a fraction: 2.5 is kept. The upper bound is 1e9, and a negative
// or non-finite value is refused.
void ReadSeconds(const Json& doc, const char* key, float& out, std::vector<std::string>& problems) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (it->is_number()) {
        double v = it->get<double>();
        if (std::isfinite(v) && v >= 0 && v <= 1e9) {
            out = float(v);
            return;
        }
    }
    problems.push_back(std::string(key) + " is not a number of seconds of 0 or more; its default stays");
}

void ReadFlag(const Json& doc, const char* key, bool& out, std::vector<std::string>& problems) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    // Only a JSON boolean counts; 1 or the text "true" is reported and changes nothing.
    if (it->is_boolean()) {
        out = it->get<bool>();
        return;
    }
    problems.push_back(std::string(key) + " is not true or false; its default stays");
}

std::string Lower(std::string s) {
    // Changes ASCII letters only, independent of the locale; other bytes pass through.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

}  // namespace

AdSystemConfig ReadAdSystemConfig(std::string_view text, const AdSystemConfig& defaults,
                                  std::vector<std::string>& problems) {
    AdSystemConfig c = defaults;
    std::optional<Json> doc = ReadObject(text, "the ads configuration", problems);
    if (!doc) return c;
    ReadFlag(*doc, "ads_disabled", c.ads_disabled, problems);
    ReadCount(*doc, "interstitial_start", c.interstitial_start, problems);
    ReadCount(*doc, "interstitial_session_start", c.interstitial_session_start, problems);
    ReadCount(*doc, "interstitial_time_start", c.interstitial_time_start, problems);
    ReadSeconds(*doc, "min_time_between_ads", c.min_time_between_ads, problems);
    ReadCount(*doc, "ad_break_postad_exclusion_time", c.ad_break_postad_exclusion_time, problems);
    ReadCount(*doc, "ad_high_cpm_force_impressions", c.ad_high_cpm_force_impressions, problems);
    ReadCount(*doc, "ad_high_cpm_start", c.ad_high_cpm_start, problems);
    return c;
}

DynamicAllocationConfig ReadDynamicAllocation(std::string_view text, const DynamicAllocationConfig& defaults,
                                              std::vector<std::string>& problems) {
    std::optional<Json> doc = ReadObject(text, "the dynamic allocation", problems);
    if (!doc) return defaults;
    DynamicAllocationConfig c = defaults;
    // Read before the settings, so the switch still takes effect when the list is absent or
    // mistyped.
    ReadFlag(*doc, "enabled", c.enabled, problems);
    auto settings = doc->find("settings");
    if (settings == doc->end()) return c;
    if (!settings->is_array()) {
        problems.push_back("settings is not a list; the default settings stay");
        return c;
    }
    // A list that is present replaces the default settings as a whole and is not merged with them;
    // an empty list therefore leaves no settings.
    c.settings.clear();
    for (const Json& s : *settings) {
        auto id = s.is_object() ? s.find("ad_unit_id") : s.end();
        // The order of the tests matters: the iterator is looked at only for an object that has
        // the member, and the text only once it is known to be a string.
        if (!s.is_object() || id == s.end() || !id->is_string() ||
            id->get_ref<const std::string&>().empty()) {
            problems.push_back("a setting without an ad unit id is left out");
            continue;
        }
        DynamicAllocationSettings d;
        d.ad_unit_id = id->get<std::string>();
        // Problems of this one setting are gathered apart, because any of them drops the whole
        // setting: an impression_start of -1 removes the unit instead of letting it run from 0.
        std::vector<std::string> own;
        ReadCount(s, "impression_start", d.impression_start, own);
        // The exclusion list is optional; without it no network is excluded for the unit.
        if (auto ex = s.find("network_exclusion"); ex != s.end()) {
            if (!ex->is_array())
                own.push_back("network_exclusion is not a list");
            else
                for (const Json& n : *ex) {
                    if (n.is_string())
                        d.network_exclusion.push_back(Lower(n.get<std::string>()));
                    else
                        own.push_back("network_exclusion holds a non-text");
                }
        }
        if (!own.empty()) {
            for (auto& why : own)
                problems.push_back("setting of " + engine::QuoteForLog(d.ad_unit_id) + ": " + why +
                                   "; left out");
            continue;
        }
        c.settings.push_back(std::move(d));
    }
    return c;
}

}  // namespace kestro
