#pragma once
// Field-based records written and read by naming their members once, in a .cpp beside their declared
// to_json/from_json:
//
//   struct Entry { std::vector<int> gameNumber; std::optional<bool> paid; };
//   void to_json(engine::OrderedJson& j, const Entry& e);          // in the header
//   void from_json(const engine::OrderedJson& j, Entry& e);
//   KESTRO_JSON_RECORD(Entry, gameNumber, paid)                     // in the .cpp
//
// Members are written in the order named, into OrderedJson, as the stored texts have them; an empty
// std::optional is left out. Reading starts from a default record: a missing or null member keeps its
// default; a member of the wrong type, or a text that is not an object, throws (nlohmann's type_error or
// std::invalid_argument) and leaves the target untouched. The parse that asked for the record catches it
// (CustomSerializer_JSON). An integer member, or an integer in a list, that is not a whole number
// within its type also throws. Range checks beyond the type are the reader's, after the read.
//
// It is nlohmann's NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT expansion with those two rules: that
// macro writes only into nlohmann::json here (members sorted by name) and refuses a null member.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Json.h"

namespace kestro::engine::json_record {

template <class T>
void Write(OrderedJson& j, const char* member, const T& value) {
    j[member] = value;
}
template <class T>
void Write(OrderedJson& j, const char* member, const std::optional<T>& value) {
    if (value) j[member] = *value;
}

// One value into its member's type; integers (also inside lists) only through the checked conversion.
template <class T>
void ReadValue(const OrderedJson& value, const char* /*member*/, T& out) {
    value.get_to(out);
}
template <JsonIntegerType T>
void ReadValue(const OrderedJson& value, const char* member, T& out) {
    std::string why;
    auto number = JsonToInteger<T>(value, &why);
    if (!number) throw std::invalid_argument(std::string("\"") + member + "\": " + why);
    out = *number;
}
template <class T>
void ReadValue(const OrderedJson& value, const char* member, std::vector<T>& out) {
    if (!value.is_array()) throw std::invalid_argument(std::string("\"") + member + "\" is not a list");
    std::vector<T> read;
    read.reserve(value.size());
    for (const auto& item : value) ReadValue(item, member, read.emplace_back());
    out = std::move(read);
}

template <class T>
void Read(const OrderedJson& j, const char* member, T& out) {
    auto it = j.find(member);
    if (it != j.end() && !it->is_null()) ReadValue(*it, member, out);
}
template <class T>
void Read(const OrderedJson& j, const char* member, std::optional<T>& out) {
    auto it = j.find(member);
    if (it == j.end() || it->is_null()) return;
    T value{};
    ReadValue(*it, member, value);
    out = std::move(value);
}

inline void RequireObject(const OrderedJson& j, const char* type) {
    if (!j.is_object()) throw std::invalid_argument(std::string(type) + " is not a JSON object");
}

}  // namespace kestro::engine::json_record

#define KESTRO_JSON_RECORD_WRITE(member) ::kestro::engine::json_record::Write(j, #member, record.member);
#define KESTRO_JSON_RECORD_READ(member) ::kestro::engine::json_record::Read(j, #member, read.member);

#define KESTRO_JSON_RECORD(Type, ...)                                                    \
    void to_json(::kestro::engine::OrderedJson& j, const Type& record) {                 \
        j = ::kestro::engine::OrderedJson::object();                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KESTRO_JSON_RECORD_WRITE, __VA_ARGS__)) \
    }                                                                                    \
    void from_json(const ::kestro::engine::OrderedJson& j, Type& out) {                  \
        ::kestro::engine::json_record::RequireObject(j, #Type);                          \
        Type read;                                                                       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KESTRO_JSON_RECORD_READ, __VA_ARGS__))  \
        out = std::move(read);                                                           \
    }
