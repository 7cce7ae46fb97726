/*
 * Converts UTF-8 text between letter cases, with the dotted and dotless i of Turkish and
 * Azerbaijani handled apart. Text is decoded to code points, mapped one by one and encoded again,
 * while invalid bytes are copied through unchanged. Apply picks the conversion; its smart variants
 * first replace inline sprite tags with single placeholder characters, convert the rest and then
 * put the original tags back. The functions share no state but one locale object, created on first
 * use.
 */
#include "foundation/TextCase.h"

#include <locale.h>
#include <wctype.h>

#include <vector>

namespace kestro {

namespace {

// The C.UTF-8 locale carries the full Unicode case tables; it is created once and never changes.
locale_t CaseLocale() {
    // newlocale can return null where this locale is not installed. Callers test for that and then
    // leave non-ASCII characters as they are.
    static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return loc;
}

// Matches these exact English names; a code such as "tr" selects the ordinary rules.
bool Turkic(std::string_view language) {
    return language == "Turkish" || language == "Azerbaijani";
}

// Decodes one code point at `i`; an invalid sequence yields the byte itself with ok = false.
char32_t Decode(std::string_view s, size_t& i, bool& ok) {
    auto b = static_cast<unsigned char>(s[i]);
    ok = true;
    // The lead byte's high bits give the length: 0xC3 is 110 00011, so two bytes. A stray
    // continuation byte gives 0.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ok = false;
        // One byte is consumed, so decoding always moves on and tries again at the next byte.
        ++i;
        return b;
    }
    if (len == 1) {
        ++i;
        return b;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes. For
    // C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 is 0xE9, é.
    char32_t cp = b & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            ok = false;
            ++i;
            return b;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += len;
    return cp;
}

// The inverse of Decode: U+0130 becomes C4 B0.
void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The Turkic pairs come before the ASCII branch, which would turn i into a plain I. One code point
// maps to one, so ß cannot become SS.
char32_t Upper(char32_t c, bool turkic) {
    if (turkic && c == U'i') return U'\u0130';
    if (turkic && c == U'\u0131') return U'I';
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    locale_t loc = CaseLocale();
    return loc ? char32_t(towupper_l(wint_t(c), loc)) : c;
}

char32_t Lower(char32_t c, bool turkic) {
    if (turkic && c == U'I') return U'\u0131';
    if (turkic && c == U'\u0130') return U'i';
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    locale_t loc = CaseLocale();
    return loc ? char32_t(towlower_l(wint_t(c), loc)) : c;
}

bool IsWordChar(char32_t c) {
    // The apostrophe belongs to the word, so "don't" becomes "Don't" and not "Don'T".
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\'';
    locale_t loc = CaseLocale();
    return loc && iswalnum_l(wint_t(c), loc);
}

// A letter is upper case if lowering changes it. Digits and apostrophes are therefore neither
// upper nor lower.
bool IsUpperLetter(char32_t c) {
    return Lower(c, false) != c;
}
bool IsLowerLetter(char32_t c) {
    return Upper(c, false) != c;
}

template <class Map>
std::string MapAll(std::string_view text, Map map) {
    std::string out;
    // Just a first guess: the result can be longer, as when the one-byte i becomes the two-byte İ.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t start = i;
        bool ok;
        char32_t cp = Decode(text, i, ok);
        if (!ok) {
            out.append(text.substr(start, i - start));
            continue;
        }
        Encode(map(cp), out);
    }
    return out;
}

// Inline sprite tags: from "<sprite" to the last ">" of the same line.
std::vector<std::pair<size_t, size_t>> ProtectedParts(std::string_view text) {
    std::vector<std::pair<size_t, size_t>> parts;
    size_t pos = 0;
    while ((pos = text.find("<sprite", pos)) != std::string_view::npos) {
        size_t lineEnd = text.find('\n', pos);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        // Taking the last bracket also protects text between two tags on a line: "<sprite=1> go
        // <sprite=2>" is one part of 24 characters.
        size_t close = text.substr(0, lineEnd).rfind('>');
        if (close == std::string_view::npos || close < pos) {
            // With no closing bracket after the tag's start, the rest of the line is treated as
            // ordinary text.
            pos = lineEnd;
            continue;
        }
        parts.emplace_back(pos, close + 1 - pos);
        pos = close + 1;
    }
    return parts;
}

// Private-use plane 15: never cased, never in a table's text in practice.
constexpr char32_t kPlaceholderBase = 0xF0000;

template <class Convert>
std::string Smart(std::string_view text, Convert convert) {
    auto parts = ProtectedParts(text);
    if (parts.empty()) return convert(text);
    std::string masked;
    masked.reserve(text.size());
    size_t last = 0;
    for (size_t k = 0; k < parts.size(); ++k) {
        masked.append(text.substr(last, parts[k].first - last));
        // The placeholder carries the part's index, so U+F0001 brings back the second part.
        Encode(kPlaceholderBase + char32_t(k), masked);
        last = parts[k].first + parts[k].second;
    }
    masked.append(text.substr(last));
    std::string converted = convert(masked);
    std::string out;
    out.reserve(converted.size() + text.size());
    for (size_t i = 0; i < converted.size();) {
        size_t start = i;
        bool ok;
        char32_t cp = Decode(converted, i, ok);
        if (ok && cp >= kPlaceholderBase && cp < kPlaceholderBase + parts.size()) {
            auto [p, n] = parts[cp - kPlaceholderBase];
            // Restored from the original text, so the tag comes back byte for byte.
            out.append(text.substr(p, n));
        } else {
            out.append(converted, start, i - start);
        }
    }
    return out;
}

}  // namespace

std::string TextCaseConverter::ToUpper(std::string_view text, std::string_view language) {
    bool turkic = Turkic(language);
    return MapAll(text, [turkic](char32_t c) { return Upper(c, turkic); });
}

std::string TextCaseConverter::ToLower(std::string_view text, std::string_view language) {
    bool turkic = Turkic(language);
    return MapAll(text, [turkic](char32_t c) { return Lower(c, turkic); });
}

// Changes the first code point only; the rest keeps its case. Text that starts with an invalid
// byte is returned as it is.
std::string TextCaseConverter::Capitalize(std::string_view text, std::string_view language) {
    if (text.empty()) return {};
    size_t i = 0;
    bool ok;
    char32_t first = Decode(text, i, ok);
    if (!ok) return std::string(text);
    std::string out;
    out.reserve(text.size() + 2);
    Encode(Upper(first, Turkic(language)), out);
    out.append(text.substr(i));
    return out;
}

std::string TextCaseConverter::ToTitleCase(std::string_view text, std::string_view language) {
    bool turkic = Turkic(language);
    std::string out;
    out.reserve(text.size());
    std::vector<char32_t> word;
    // A word is collected whole, because whether it is an acronym is known only at its end.
    auto flushWord = [&] {
        if (word.empty()) return;
        bool hasLower = false, hasUpper = false;
        for (char32_t c : word) {
            hasLower |= IsLowerLetter(c);
            hasUpper |= IsUpperLetter(c);
        }
        // No lower-case letter and at least one upper-case: "NASA" and "R2D2" stay, while "hELLO"
        // becomes "Hello".
        bool acronym = hasUpper && !hasLower;
        for (size_t k = 0; k < word.size(); ++k)
            Encode(acronym ? word[k] : k == 0 ? Upper(word[k], turkic) : Lower(word[k], turkic), out);
        word.clear();
    };
    for (size_t i = 0; i < text.size();) {
        size_t start = i;
        bool ok;
        char32_t cp = Decode(text, i, ok);
        if (ok && IsWordChar(cp)) {
            word.push_back(cp);
            continue;
        }
        // The pending word is written before its separator to keep the order. An invalid byte ends
        // a word too.
        flushWord();
        out.append(text.substr(start, i - start));
    }
    // Text that ends in a word has no separator to flush it.
    flushWord();
    return out;
}

// The plain variants convert sprite tags like any other text; only the smart ones protect them.
std::string TextCaseConverter::Apply(std::string_view text, TextCase textCase, std::string_view language) {
    auto upper = [&](std::string_view t) { return ToUpper(t, language); };
    auto lower = [&](std::string_view t) { return ToLower(t, language); };
    auto capitalize = [&](std::string_view t) { return Capitalize(t, language); };
    auto title = [&](std::string_view t) { return ToTitleCase(t, language); };
    switch (textCase) {
        case TextCase::AsIs:
            return std::string(text);
        case TextCase::UPPERCASE:
            return upper(text);
        case TextCase::lowercase:
            return lower(text);
        case TextCase::Capitalized:
            return capitalize(text);
        case TextCase::TitleCase:
            return title(text);
        case TextCase::SMART_UPPERCASE:
            return Smart(text, upper);
        case TextCase::smart_lowercase:
            return Smart(text, lower);
        case TextCase::Smart_Capitalized:
            return Smart(text, capitalize);
        case TextCase::Smart_TitleCase:
            return Smart(text, title);
    }
    // Reached for a value outside the enum, which leaves the text unchanged.
    return std::string(text);
}

}  // namespace kestro
