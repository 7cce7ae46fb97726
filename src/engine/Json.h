#pragma once
// JSON through nlohmann-json.
//   Json         general documents (dictionaries and lists)
//   OrderedJson  field-based records: members keep the order in which they were written
// Parsing never throws: it returns nullopt (with a reason) for malformed text or text nested deeper
// than the bound.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace kestro::engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

inline constexpr int kMaxJsonDepth = 64;

// Deepest bracket nesting of the text (outside strings); cheap, run before the parser.
int JsonNestingDepth(std::string_view text);

std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr, int maxDepth = kMaxJsonDepth);
std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error = nullptr,
                                            int maxDepth = kMaxJsonDepth);

// Appends `text` as a quoted JSON string, escaped exactly as DumpCompact escapes it. Returns false (and
// appends nothing) for text beyond ASCII, which the general writer must handle.
bool AppendAsciiJsonString(std::string& out, std::string_view text);

// Compact text; invalid UTF-8 is replaced rather than thrown.
std::string DumpCompact(const Json& j);
std::string DumpCompact(const OrderedJson& j);

}  // namespace kestro::engine
