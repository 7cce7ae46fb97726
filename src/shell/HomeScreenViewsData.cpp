/*
 * Converts the home arrival record to and from JSON and guards the live value against bad remote
 * text. Both the remote update and the override check go through ReadViews, so they accept exactly
 * the same texts. The readers throw on a bad member, and ReadViews turns that into false with a
 * reason.
 */
#include "shell/HomeScreenViewsData.h"

#include <algorithm>
#include <limits>

namespace kestro {

void to_json(engine::OrderedJson& j, const HomeScreenViewsData& d) {
    j = engine::OrderedJson::object();
    j["IsEnabled"] = d.IsEnabled;
    j["LimitPerSession"] = d.LimitPerSession;
    j["ViewPriorities"] = engine::OrderedJson::object();
    for (const auto& [id, priority] : d.ViewPriorities) j["ViewPriorities"][id] = priority;
}

namespace {
int32_t ReadInt32(const engine::OrderedJson& v, const std::string& what) {
    // A fraction such as 1.5 is refused here instead of being cut to 1.
    if (!v.is_number_integer()) throw SerializationError(what + " is not a whole number");
    const int64_t n = v.get<int64_t>();
    // Checked in 64 bits before narrowing: 3000000000 would not fit an int32_t and is refused, not
    // wrapped to a negative priority.
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        throw SerializationError(what + " is out of range");
    return int32_t(n);
}
}  // namespace

void from_json(const engine::OrderedJson& j, HomeScreenViewsData& d) {
    if (!j.is_object()) throw SerializationError("the record is not an object");
    // Starts from the defaults, so a member missing from the text never keeps a value from an
    // earlier record.
    d = {};
    if (auto it = j.find("IsEnabled"); it != j.end()) {
        if (!it->is_boolean()) throw SerializationError("IsEnabled is not a boolean");
        d.IsEnabled = it->get<bool>();
    }
    if (auto it = j.find("LimitPerSession"); it != j.end())
        d.LimitPerSession = std::max<int32_t>(0, ReadInt32(*it, "LimitPerSession"));
    // Null counts as a missing map here, while a null IsEnabled or LimitPerSession throws.
    if (auto it = j.find("ViewPriorities"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw SerializationError("ViewPriorities is not an object");
        for (auto entry = it->begin(); entry != it->end(); ++entry)
            d.ViewPriorities[entry.key()] = ReadInt32(entry.value(), "the priority of " + entry.key());
    }
}

namespace {
bool ReadViews(const std::string& text, HomeScreenViewsData& out, std::string& why) {
    try {
        out = CustomSerializer_JSON<HomeScreenViewsData>::Deserialize(text);
        return true;
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
}
}  // namespace

void HomeScreenViewsPriorities_Configurable::ApplyRemote(const std::string& text) {
    // Parsed into a local, so the current record is replaced only after the whole text has been
    // read.
    HomeScreenViewsData value;
    std::string why;
    if (!ReadViews(text, value, why)) {
        // The arrival queue keeps the order and gate it had rather than fall back mid-run.
        LogBadRemoteValueKeepingLast(*this, key, text, why);
        return;
    }
    SetValue(std::move(value));
}

bool HomeScreenViewsPriorities_Configurable::AcceptsOverride(const std::string& text, std::string& why) const {
    HomeScreenViewsData value;
    return ReadViews(text, value, why);
}

}  // namespace kestro
