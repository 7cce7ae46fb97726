/*
 * Parses JSON into two document types through one template and writes JSON text. Nesting is
 * measured by a plain scan first, so input that is too deep is refused before the library builds
 * anything from it. Parse failures come back as std::nullopt with an optional reason.
 */
#include "engine/Json.h"

namespace kestro::engine {

// Brackets inside strings do not count: {"a":[1,"]"]} gives 2. Whether brackets match is left to
// the parser.
int JsonNestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

namespace {
template <class J>
std::optional<J> Parse(std::string_view text, std::string* error, int maxDepth) {
    if (JsonNestingDepth(text) > maxDepth) {
        if (error) *error = "nested deeper than " + std::to_string(maxDepth);
        return std::nullopt;
    }
    // The last argument turns exceptions off; malformed text yields a discarded value instead.
    J j = J::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "malformed JSON";
        return std::nullopt;
    }
    return j;
}
}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error, int maxDepth) {
    return Parse<Json>(text, error, maxDepth);
}
std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error, int maxDepth) {
    return Parse<OrderedJson>(text, error, maxDepth);
}

// The whole text is checked before anything is appended, so `out` is unchanged when this returns
// false.
bool AppendAsciiJsonString(std::string& out, std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    static const char* kHex = "0123456789abcdef";
    out.reserve(out.size() + text.size() + text.size() / 4 + 2);
    out += '"';
    size_t run = 0;  // start of the characters that need no escape
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch != '"' && ch != '\\' && static_cast<unsigned char>(ch) >= 0x20) continue;
        // Flushes the pending run: for a, line break, b this appends a, and the next run starts at
        // index 2.
        out.append(text.data() + run, i - run);
        run = i + 1;
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += kHex[(ch >> 4) & 0xF];
                out += kHex[ch & 0xF];
        }
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
    return true;
}

// Invalid UTF-8 becomes the replacement character, where the default handler would throw.
std::string DumpCompact(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }
std::string DumpCompact(const OrderedJson& j) {
    return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace kestro::engine
