// Quoting stored and remote values in log lines: bounded, escaped, and still readable.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineLog.h"

namespace kestro::engine {
namespace {

TEST(QuoteForLogTest, EscapesWhatCouldBreakOrForgeALine) {
    struct Case {
        std::string value;
        std::string quoted;
    };
    const Case cases[] = {
        {"", "\"\""},
        {"Ana", "\"Ana\""},
        {"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
        {"a\nb\rc\td", "\"a\\nb\\rc\\td\""},
        {std::string("x\0y", 3), "\"x\\x00y\""},
        {"\x1b[31mred\x7f", "\"\\x1B[31mred\\x7F\""},
        // Letters beyond ASCII stay as they are.
        {"Zo\xc3\xab \xf0\x9f\x8e\xb2", "\"Zo\xc3\xab \xf0\x9f\x8e\xb2\""},
        // Not UTF-8: a stray byte, a cut sequence, an overlong slash, a surrogate, past U+10FFFF.
        {"a\xff"
         "b",
         "\"a\\xFFb\""},
        {"\xc3", "\"\\xC3\""},
        {"\xc0\xaf", "\"\\xC0\\xAF\""},
        {"\xed\xa0\x80", "\"\\xED\\xA0\\x80\""},
        {"\xf4\x90\x80\x80", "\"\\xF4\\x90\\x80\\x80\""},
        // Line separators, a C1 control and a right-to-left override that would reorder the rest.
        {"a\xe2\x80\xa8"
         "b\xc2\x85\xe2\x80\xae",
         "\"a\\u2028b\\u0085\\u202E\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quoted);
        EXPECT_EQ(QuoteForLog(c.value), c.quoted);
    }
}

TEST(QuoteForLogTest, KeepsAtMostEightyCharacters) {
    std::string eighty(80, 'n');
    EXPECT_EQ(QuoteForLog(eighty), "\"" + eighty + "\"");
    EXPECT_EQ(QuoteForLog(eighty + "!"), "\"" + eighty + "\"... (81 bytes)");
    // A character is counted once however many bytes it takes or its escape shows.
    std::string wide;
    for (int i = 0; i < 100; ++i) wide += "\xc3\xab";
    std::string kept;
    for (int i = 0; i < 80; ++i) kept += "\xc3\xab";
    EXPECT_EQ(QuoteForLog(wide), "\"" + kept + "\"... (200 bytes)");
    EXPECT_EQ(
        QuoteForLog(std::string(1000, '\n')), "\"" + [] {
            std::string s;
            for (int i = 0; i < 80; ++i) s += "\\n";
            return s;
        }() + "\"... (1000 bytes)");
    // A sequence cut by the limit is never split.
    EXPECT_EQ(QuoteForLog("abc\xf0\x9f\x8e\xb2", 3), "\"abc\"... (7 bytes)");
    EXPECT_EQ(QuoteForLog("ab", 0), "\"\"... (2 bytes)");
}

}  // namespace
}  // namespace kestro::engine
