/*
 * Fills a template in one left-to-right pass, appending to the caller's string. Run copies literal
 * text and cuts out each balanced brace group; Group then either appends a value or, when a
 * condition holds, hands the condition's body back to Run. Nested levels share one value list,
 * output and error text. The first failure returns false through every level and leaves what was
 * already appended.
 */
#include "foundation/LocalizationFormatter.h"

#include <fmt/format.h>

namespace kestro {

LocValue::LocValue(double v) : text_(fmt::format("{}", v)), null_(false) {}

namespace {

// At most nine digits, so the value stays within 999999999 and ToIndex cannot overflow. Empty text
// is no index, which makes {} an unknown format.
bool AllDigits(std::string_view s) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Expects text that passed AllDigits: "12" goes 0, 1, 12.
size_t ToIndex(std::string_view s) {
    size_t v = 0;
    for (char c : s) v = v * 10 + size_t(c - '0');
    return v;
}

struct Formatter {
    std::span<const LocValue> data;
    std::string& out;
    std::string& error;

    bool Fail(std::string message) {
        error = std::move(message);
        return false;
    }

    const LocValue* Value(std::string_view indexText) {
        size_t index = ToIndex(indexText);
        if (index >= data.size()) {
            Fail(
                "Index (zero based) must be greater than or equal to zero and less than the size of the "
                "argument list.");
            return nullptr;
        }
        return &data[index];
    }

    bool Run(std::string_view text, int depth) {
        if (depth > LocalizationFormatter::kMaxDepth)
            return Fail("Max iteration number reached. Recursive call in the format string is too deep.");
        size_t i = 0;
        while (i < text.size()) {
            size_t open = text.find('{', i);
            if (open == std::string_view::npos) {
                out.append(text.substr(i));
                return true;
            }
            out.append(text.substr(i, open - i));
            // Counts braces so that nested groups stay inside the outer one: in {IsPlural(1):{0}}
            // the level goes 1, 2, 1, 0 and the last brace closes the group.
            int level = 0;
            size_t close = open;
            for (; close < text.size(); ++close) {
                if (text[close] == '{')
                    ++level;
                else if (text[close] == '}' && --level == 0)
                    break;
            }
            if (close >= text.size()) return Fail("Unclosed bracket");
            if (!Group(text.substr(open + 1, close - open - 1), depth)) return false;
            i = close + 1;
        }
        return true;
    }

    bool Group(std::string_view inner, int depth) {
        if (AllDigits(inner)) {
            const LocValue* v = Value(inner);
            if (!v) return false;
            out.append(v->Text());
            return true;
        }
        // Function(i):text
        size_t paren = inner.find('(');
        size_t closeParen = inner.find(')');
        if (paren == std::string_view::npos || closeParen == std::string_view::npos || closeParen < paren ||
            closeParen + 1 >= inner.size() || inner[closeParen + 1] != ':')
            return Fail("Unknown format");
        std::string_view function = inner.substr(0, paren);
        std::string_view indexText = inner.substr(paren + 1, closeParen - paren - 1);
        if (!AllDigits(indexText)) return Fail("Unknown format");
        enum { Plural, NotPlural, Pair } kind;
        if (function == "IsPlural")
            kind = Plural;
        else if (function == "IsNotPlural")
            kind = NotPlural;
        else if (function == "IsPair")
            kind = Pair;
        else
            return Fail("Unknown format");
        const LocValue* v = Value(indexText);
        if (!v) return false;
        // Only values built from an integer type pass; the text "3" can be inserted but not tested
        // by a condition.
        if (!v->Integer()) return Fail("Argument is not an integer.");
        int64_t n = *v->Integer();
        bool holds = kind == Plural ? n > 1 : kind == NotPlural ? n < 2 : n == 2;
        // A condition that does not hold inserts nothing and leaves its body unparsed, so an
        // unknown format inside it goes unreported for these values.
        if (!holds) return true;
        std::string_view body = inner.substr(closeParen + 2);
        // Drops one outer pair of quotes; the size test keeps a lone quote from counting as both
        // ends.
        if (body.size() >= 2 && body.front() == '"' && body.back() == '"')
            body = body.substr(1, body.size() - 2);
        // The condition's own text is template text: its groups are formatted one level deeper.
        return Run(body, depth + 1);
    }
};

}  // namespace

bool LocalizationFormatter::TryFormat(std::string_view templateText, std::span<const LocValue> data,
                                      std::string& out, std::string& error) {
    Formatter f{data, out, error};
    return f.Run(templateText, 1);
}

}  // namespace kestro
