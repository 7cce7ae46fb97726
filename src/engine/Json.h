#pragma once
// JSON through nlohmann-json.
//   Json         general documents (dictionaries and lists)
//   OrderedJson  field-based records: members keep the order in which they were written
// Parsing never throws: it returns nullopt (with a reason) for malformed text or text nested deeper
// than the bound.
//
// Both read every JSON number that becomes an integer (get<int>, a std::vector<int64_t> member, ...)
// through JsonToInteger: a number that is not whole or lies outside the target type throws
// JsonNumberError instead of being cast, which would be undefined. Readers of outside data already
// catch what a read throws, so such a value is refused and logged like a member of the wrong type.
//   auto n = JsonToInteger<int>(item, &why);        // nullopt for 2.7, 1e20, "3", true
//   ReadJsonIntegerMember(object, "fireTime", t);   // throws std::invalid_argument naming the member
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kestro::engine {

class JsonNumberError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An integer type a JSON number may become (bool is a JSON type of its own).
template <class T>
concept JsonIntegerType = std::integral<T> && !std::same_as<T, bool>;

// The number as a T. A whole number written with a fraction or an exponent (3.0, 1.7e9) counts, -0.0
// is 0; a fraction, a non-finite value, a value outside T, or anything but a number is refused:
// nullopt, with the reason in `why`. Reads the stored number by reference: a get<> of an integer type
// would come back through the serializer below.
template <JsonIntegerType T, class J>
std::optional<T> JsonToInteger(const J& value, std::string* why = nullptr) {
    auto refuse = [&](const char* reason) -> std::optional<T> {
        if (why) *why = value.dump().substr(0, 80) + reason;
        return std::nullopt;
    };
    if (value.is_number_unsigned()) {
        const auto u = value.template get_ref<const typename J::number_unsigned_t&>();
        if (!std::in_range<T>(u)) return refuse(" is out of range");
        return T(u);
    }
    if (value.is_number_integer()) {
        const auto v = value.template get_ref<const typename J::number_integer_t&>();
        if (!std::in_range<T>(v)) return refuse(" is out of range");
        return T(v);
    }
    if (!value.is_number_float()) return refuse(" is not a number");
    const double d = value.template get_ref<const typename J::number_float_t&>();
    if (!std::isfinite(d)) return refuse(" is not a finite number");
    if (d != std::trunc(d)) return refuse(" is not a whole number");
    // 2^digits is exact in a double, so both bounds are too; the upper one is just past T's maximum.
    constexpr double kUpper = double(std::uint64_t(1) << (std::numeric_limits<T>::digits - 1)) * 2.0;
    constexpr double kLower = std::numeric_limits<T>::is_signed ? -kUpper : 0.0;
    if (!(d >= kLower && d < kUpper)) return refuse(" is out of range");
    return T(d);
}

template <class T, class SFINAE = void>
struct JsonSerializer : nlohmann::adl_serializer<T, SFINAE> {};

template <class T>
struct JsonSerializer<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    template <class BasicJson>
    static void from_json(const BasicJson& j, T& out) {
        // Booleans and other kinds keep nlohmann's own conversion (which throws for non-numbers).
        if (!j.is_number()) return nlohmann::adl_serializer<T>::from_json(j, out);
        std::string why;
        auto value = JsonToInteger<T>(j, &why);
        if (!value) throw JsonNumberError("the number " + why);
        out = *value;
    }
    template <class BasicJson>
    static void to_json(BasicJson& j, T value) noexcept {
        nlohmann::adl_serializer<T>::to_json(j, value);
    }
};

using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                  double, std::allocator, JsonSerializer>;
using OrderedJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                         std::uint64_t, double, std::allocator, JsonSerializer>;

inline constexpr int kMaxJsonDepth = 64;

// Deepest bracket nesting of the text (outside strings); cheap, run before the parser.
int JsonNestingDepth(std::string_view text);

std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr,
                              int maxDepth = kMaxJsonDepth);
std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error = nullptr,
                                            int maxDepth = kMaxJsonDepth);

// Appends `text` as a quoted JSON string, escaped exactly as DumpCompact escapes it. Returns false (and
// appends nothing) for text beyond ASCII, which the general writer must handle.
bool AppendAsciiJsonString(std::string& out, std::string_view text);

// Compact text; invalid UTF-8 is replaced rather than thrown.
std::string DumpCompact(const Json& j);
std::string DumpCompact(const OrderedJson& j);

// The member `name` of an object, read as above: false (out untouched) when absent or null; throws
// std::invalid_argument naming the member when the value is refused.
template <JsonIntegerType T, class J>
bool ReadJsonIntegerMember(const J& object, const char* name, T& out) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return false;
    std::string why;
    auto value = JsonToInteger<T>(*it, &why);
    if (!value) throw std::invalid_argument(std::string("\"") + name + "\": " + why);
    out = *value;
    return true;
}

}  // namespace kestro::engine
