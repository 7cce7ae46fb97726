#pragma once
// The text forms of stored values: how every persisted entry is written and read back.
//   Bool      "True" / "False"; reads "true"/"false" in any case, anything else as false
//   Int/Long  decimal; anything else reads as 0
//   Float     shortest round-trip text with "."; reads "." or "," so a change of locale keeps the value
//   String    the text itself
//   DateTime  "MM/dd/yyyy HH:mm:ss", no time zone; years 1970 to 9999 only
//   ListString "a,b," (every item followed by a comma); empty pieces are dropped when read
//   JSON      compact JSON of the record (members in declaration order)
// Deserialize throws SerializationError only where a bad text must restore the default with a log.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

namespace kestro {

class SerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Seconds since 1970-01-01 UTC; the default date converts to 0.
struct DateTime {
    int64_t unixSeconds = 0;
    auto operator<=>(const DateTime&) const = default;
    static DateTime FromUnix(int64_t s) { return DateTime{s}; }
    std::string ToIso8601() const;                          // "2026-01-31T12:00:00"
    static bool TryParseIso8601(std::string_view text, DateTime& out);
};

struct CustomSerializer_Bool {
    static std::string Serialize(bool v) { return v ? "True" : "False"; }
    static bool Deserialize(std::string_view text);
    // Whether the text is "true" or "false" in any letter case (any other text reads as false).
    static bool IsBoolText(std::string_view text);
};
struct CustomSerializer_Int {
    static std::string Serialize(int v) { return std::to_string(v); }
    static int Deserialize(std::string_view text);
};
struct CustomSerializer_Long {
    static std::string Serialize(int64_t v) { return std::to_string(v); }
    static int64_t Deserialize(std::string_view text);
};
struct CustomSerializer_Float {
    static std::string Serialize(float v);
    static float Deserialize(std::string_view text);
};
struct CustomSerializer_Double {
    static std::string Serialize(double v);
    static double Deserialize(std::string_view text);
};
struct CustomSerializer_String {
    static std::string Serialize(const std::string& v) { return v; }
    static std::string Deserialize(std::string_view text) { return std::string(text); }
};
struct CustomSerializer_DateTime {
    static std::string Serialize(const DateTime& v);
    static DateTime Deserialize(std::string_view text);  // throws on a text that is not a date
};
struct CustomSerializer_ListString {
    static std::string Serialize(const std::vector<std::string>& v);
    static std::vector<std::string> Deserialize(std::string_view text);
};
// Records with to_json/from_json for nlohmann's ordered_json (field order kept).
template <class T>
struct CustomSerializer_JSON {
    static std::string Serialize(const T& v) { return engine::DumpCompact(engine::OrderedJson(v)); }
    static T Deserialize(std::string_view text) {
        std::string error;
        auto j = engine::ParseOrderedJson(text, &error);
        if (!j) throw SerializationError(error);
        try {
            return j->template get<T>();
        } catch (const std::exception& e) {
            throw SerializationError(e.what());
        }
    }
};
// General values: dictionaries and lists allowed.
template <class T>
struct CustomSerializer_JSONGeneral {
    static std::string Serialize(const T& v) { return engine::DumpCompact(engine::Json(v)); }
    static T Deserialize(std::string_view text) {
        std::string error;
        auto j = engine::ParseJson(text, &error);
        if (!j) throw SerializationError(error);
        try {
            return j->template get<T>();
        } catch (const std::exception& e) {
            throw SerializationError(e.what());
        }
    }
};

// A list of dates as a JSON array of ISO 8601 texts.
struct CustomSerializer_DateTimeList {
    static std::string Serialize(const std::vector<DateTime>& v);
    static std::vector<DateTime> Deserialize(std::string_view text);
};

// Number texts shared with remote configuration.
bool TryParseInt64(std::string_view text, int64_t& out);
bool TryParseDouble(std::string_view text, double& out);  // "." or "," as the decimal mark
std::string FormatDouble(double v);
std::string FormatFloat(float v);

}  // namespace kestro
