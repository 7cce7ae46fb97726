#pragma once
// Letter cases of localized texts. Conversion is Unicode-aware (UTF-8 in, UTF-8 out) and follows the
// language's casing rules where they differ (Turkish and Azerbaijani dotted and dotless i).
//
// The smart variants keep inline sprite tags ("<sprite ...>", up to the last ">" of the line) exactly
// as written, so that sprite names are never changed by upper-casing a sentence.
#include <string>
#include <string_view>

namespace kestro {

enum class TextCase {
    AsIs = 0,
    UPPERCASE = 1,
    lowercase = 2,
    Capitalized = 3,
    TitleCase = 4,
    SMART_UPPERCASE = 5,
    smart_lowercase = 6,
    Smart_Capitalized = 7,
    Smart_TitleCase = 8,
};

struct TextCaseConverter {
    // `language` is the current language's name ("English", "Turkish", ...).
    static std::string Apply(std::string_view text, TextCase textCase, std::string_view language = {});

    static std::string ToUpper(std::string_view text, std::string_view language = {});
    static std::string ToLower(std::string_view text, std::string_view language = {});
    // Upper-cases the first character; the rest is left as it is.
    static std::string Capitalize(std::string_view text, std::string_view language = {});
    // First letter of each word upper, the rest lower; words written wholly in capitals stay (acronyms).
    static std::string ToTitleCase(std::string_view text, std::string_view language = {});
};

}  // namespace kestro
