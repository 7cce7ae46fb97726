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
#include <cmath>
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

// The integer of a JSON number; throws JsonNumberError for a fraction, a non-finite number or a value
// outside T. Booleans and other kinds go to nlohmann's own conversion (which throws for non-numbers).
template <class T, class BasicJson>
T JsonToInteger(const BasicJson& j) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    auto refuse = [&j]() -> T {
        throw JsonNumberError("the number " + j.dump() +
                              " is not a whole number within the range of the value");
    };
    if (j.is_number_unsigned()) {
        auto u = j.template get_ref<const typename BasicJson::number_unsigned_t&>();
        return std::in_range<T>(u) ? T(u) : refuse();
    }
    if (j.is_number_integer()) {
        auto i = j.template get_ref<const typename BasicJson::number_integer_t&>();
        return std::in_range<T>(i) ? T(i) : refuse();
    }
    if (j.is_number_float()) {
        double d = j.template get_ref<const typename BasicJson::number_float_t&>();
        // 2^63 is exact as a double; every whole double in [-2^63, 2^63) converts to int64_t.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 ||
            d >= 9223372036854775808.0)
            return refuse();
        auto i = static_cast<int64_t>(d);
        return std::in_range<T>(i) ? T(i) : refuse();
    }
    T out{};
    nlohmann::adl_serializer<T>::from_json(j, out);
    return out;
}

template <class T, class SFINAE = void>
struct JsonSerializer : nlohmann::adl_serializer<T, SFINAE> {};

template <class T>
struct JsonSerializer<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    template <class BasicJson>
    static void from_json(const BasicJson& j, T& out) {
        out = JsonToInteger<T>(j);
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

}  // namespace kestro::engine
