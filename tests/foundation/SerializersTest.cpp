/*
 * Checks the texts that the custom serializers write and read for booleans, integers,
 * floating-point numbers, dates, string lists and JSON records. Most tests run a table that pairs
 * a text with its expected value, and SCOPED_TRACE puts the text into a failure message.
 * Unreadable text has two outcomes: booleans and numbers fall back to false or zero, while dates
 * and JSON throw SerializationError. The float test changes the process-wide locale, so it has to
 * put it back before it ends.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <map>
#include <sstream>

#include "foundation/Serializers.h"

namespace kestro {
namespace {

TEST(SerializersTest, BoolTexts) {
    EXPECT_EQ(CustomSerializer_Bool::Serialize(true), "True");
    EXPECT_EQ(CustomSerializer_Bool::Serialize(false), "False");
    struct Case {
        const char* text;
        bool value;
    };
    const Case cases[] = {{"True", true},   {"true", true},   {"TRUE", true}, {"tRuE", true},
                          {"False", false}, {"FALSE", false}, {"yes", false}, {"1", false},
                          {"", false},      {"truex", false}, {"tru", false}};
    // Reading ignores case but needs the whole word: "tRuE" is true, while "tru" and "truex" are
    // false. Nothing here throws, so "yes", "1" and the empty text quietly become false as well.
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CustomSerializer_Bool::Deserialize(c.text), c.value);
    }
}

TEST(SerializersTest, IntegerTexts) {
    EXPECT_EQ(CustomSerializer_Int::Serialize(-42), "-42");
    EXPECT_EQ(CustomSerializer_Int::Serialize(INT32_MIN), "-2147483648");
    // This is 2^53 + 1, which a double can't hold: a conversion through double would give
    // 9007199254740992. The same number is read back below, so both directions must stay in 64-bit
    // integers.
    EXPECT_EQ(CustomSerializer_Long::Serialize(9007199254740993LL), "9007199254740993");
    struct Case {
        const char* text;
        int value;
    };
    // The whole text must be a decimal integer that fits. "12abc" gives 0 and not 12, and "1.5"
    // gives 0 and not 1, so a caller can't tell unreadable text from a stored "0".
    const Case ints[] = {
        {"42", 42},   {"-7", -7}, {"2147483647", INT32_MAX}, {"abc", 0}, {"", 0},
        {"12abc", 0}, {"1.5", 0}, {"2147483648", 0},  // does not fit: unreadable, not wrapped
        {"0x10", 0}};
    for (auto& c : ints) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CustomSerializer_Int::Deserialize(c.text), c.value);
    }
    EXPECT_EQ(CustomSerializer_Long::Deserialize("9007199254740993"), 9007199254740993LL);
    EXPECT_EQ(CustomSerializer_Long::Deserialize("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(CustomSerializer_Long::Deserialize("nope"), 0);
}

// A numpunct that writes "," as the decimal mark, as a German device would.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(SerializersTest, FloatsAreWrittenWithAPointWhateverTheLocaleAndReadWithPointOrComma) {
    // The locale object takes ownership of the facet made with new, so nothing deletes it here.
    // Only streams and other C++ facilities are sure to follow this unnamed locale, which is why
    // the C-level number format is switched separately below.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // If the system has a German locale, use its C-level number format too.
    const char* cPrevious = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the string behind the returned pointer, so the name is
    // copied before the calls that try the German locales.
    std::string cSaved = cPrevious ? cPrevious : "C";
    bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE");
    std::ostringstream probe;
    probe << 1.5;
    EXPECT_EQ(probe.str(), "1,5");  // the locale is really in force for C++ streams

    EXPECT_EQ(CustomSerializer_Float::Serialize(1.5f), "1.5");
    EXPECT_EQ(CustomSerializer_Double::Serialize(-0.25), "-0.25");
    // An exact comparison: 0.1 has no finite binary form, so the text must carry enough digits to
    // lead back to the very same float. The default six digits of a stream would not do for every
    // value.
    EXPECT_EQ(CustomSerializer_Float::Deserialize(CustomSerializer_Float::Serialize(0.1f)),
              0.1f);  // round trip
    EXPECT_EQ(CustomSerializer_Double::Deserialize(CustomSerializer_Double::Serialize(0.1)), 0.1);

    struct Case {
        const char* text;
        double value;
    };
    // One comma or one point may serve as the decimal mark, but there are no thousands separators:
    // "1,5" is 1.5, while "1,5,5" and "1.000,5" are unreadable and give 0.
    const Case cases[] = {{"1.5", 1.5}, {"1,5", 1.5}, {"-2,25", -2.25}, {"3", 3.0},    {"1e3", 1000.0},
                          {"", 0.0},    {"abc", 0.0}, {"1,5,5", 0.0},   {"1.5x", 0.0}, {"1.000,5", 0.0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CustomSerializer_Double::Deserialize(c.text), c.value);
        // Each value in the table is exactly representable as a float, so the cast loses nothing
        // and the equality is fair.
        EXPECT_EQ(CustomSerializer_Float::Deserialize(c.text), float(c.value));
    }
    if (german) std::setlocale(LC_NUMERIC, cSaved.c_str());
    std::locale::global(previous);
}

TEST(SerializersTest, DateTimeTexts) {
    struct Case {
        int64_t unix;
        const char* text;
    };
    // The texts are month/day/year in UTC. For example, 1769862896 is 1767225600 (the start of
    // 2026) plus 30 days (2592000) plus 12:34:56 (45296 seconds).
    const Case cases[] = {
        {0, "01/01/1970 00:00:00"},
        {1769862896, "01/31/2026 12:34:56"},
        {951782400, "02/29/2000 00:00:00"},     // leap day
        {253402300799, "12/31/9999 23:59:59"},  // the last readable second
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CustomSerializer_DateTime::Serialize(DateTime{c.unix}), c.text);
        EXPECT_EQ(CustomSerializer_DateTime::Deserialize(c.text).unixSeconds, c.unix);
    }
    // A time before 1970 is still written, but a stored one is outside the readable years.
    EXPECT_EQ(CustomSerializer_DateTime::Serialize(DateTime{-1}), "12/31/1969 23:59:59");
    EXPECT_THROW(CustomSerializer_DateTime::Deserialize("12/31/1969 23:59:59"), SerializationError);
    // The calendar is checked, not just the digits: February 30, month 13, February 29 in the
    // non-leap year 2025 and hour 24 are refused, and so is text after a complete date.
    for (const char* bad : {"not a date", "", "02/30/2026 00:00:00", "13/01/2026 00:00:00",
                            "02/29/2025 10:00:00", "01/31/2026 24:00:00", "01/31/2026 12:34:56 junk",
                            // Years beyond four digits overflowed the seconds count.
                            "01/01/999999999999999 00:00:00", "12/31/10000 00:00:00", "01/01/0 00:00:00",
                            "01/01/-5 00:00:00", "01/01/9223372036854775807"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(CustomSerializer_DateTime::Deserialize(bad), SerializationError);
    }
}

TEST(SerializersTest, DatesOutsideTheYears1970To9999AreUnreadable) {
    // Beyond them the day count overflows; a stored year there is damage.
    for (const char* bad : {"12/31/1969 23:59:59", "01/01/10000 00:00:00", "01/01/0000", "06/15/-5 00:00:00",
                            "01/01/9223372036854775807 00:00:00", "01/01/99999999999999999999 00:00:00",
                            "01/01/-9223372036854775808", "1969-12-31T23:59:59", "10000-01-01T00:00:00",
                            "9223372036854775807-01-01T00:00:00Z", "-4000000000000000000-03-01T00:00:00"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(CustomSerializer_DateTime::Deserialize(bad), SerializationError);
        // A failed TryParseIso8601 must leave its output argument alone; the 42 set beforehand
        // would reveal a partial write.
        DateTime kept{42};
        EXPECT_FALSE(DateTime::TryParseIso8601(bad, kept));
        EXPECT_EQ(kept, DateTime{42});
    }
    // A date without a time is read as midnight. The next check shows that Deserialize takes the
    // ISO form too, although Serialize writes the slash form.
    EXPECT_EQ(CustomSerializer_DateTime::Deserialize("01/01/1970").unixSeconds, 0);
    EXPECT_EQ(CustomSerializer_DateTime::Deserialize("9999-12-31T23:59:59").unixSeconds, 253402300799);
    // One unreadable entry rejects the whole list, even though the first date is fine.
    EXPECT_THROW(
        CustomSerializer_DateTimeList::Deserialize(R"(["2026-01-31T12:34:56","99999999999-01-01T00:00:00"])"),
        SerializationError);
}

TEST(SerializersTest, ListOfStringsTexts) {
    using L = std::vector<std::string>;
    // Writing puts a comma after each item, the last one included. Reading drops empty pieces, so
    // the trailing comma adds no item, but an empty string in a list can't be read back either.
    // Spaces are kept.
    EXPECT_EQ(CustomSerializer_ListString::Serialize(L{"a", "b"}), "a,b,");
    EXPECT_EQ(CustomSerializer_ListString::Serialize(L{}), "");
    struct Case {
        const char* text;
        L items;
    };
    const Case cases[] = {{"a,b,", {"a", "b"}}, {"a,b", {"a", "b"}}, {",a,,b,,", {"a", "b"}}, {"", {}},
                          {",,,", {}},          {"one", {"one"}},    {" x ,y", {" x ", "y"}}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CustomSerializer_ListString::Deserialize(c.text), c.items);
    }
}

struct Reward {
    std::string item;
    int amount = 0;
    bool special = false;
    bool operator==(const Reward&) const = default;
};
void to_json(engine::OrderedJson& j, const Reward& r) {
    // The order of these pairs is the order of the fields in the written text, so moving one
    // changes the stored form that the test below compares.
    j = engine::OrderedJson{{"item", r.item}, {"amount", r.amount}, {"special", r.special}};
}
void from_json(const engine::OrderedJson& j, Reward& r) {
    // All three fields are required and their types must match. The test expects a missing
    // "amount" or a numeric "item" to surface as SerializationError.
    j.at("item").get_to(r.item);
    j.at("amount").get_to(r.amount);
    j.at("special").get_to(r.special);
}

TEST(SerializersTest, RecordsAreCompactJsonInFieldOrder) {
    using S = CustomSerializer_JSON<Reward>;
    Reward r{"coins", 50, true};
    EXPECT_EQ(S::Serialize(r), R"({"item":"coins","amount":50,"special":true})");
    EXPECT_EQ(S::Deserialize(R"({ "special": false, "amount": 5, "item": "dice" })"),
              (Reward{"dice", 5, false}));
    for (const char* bad : {"", "{", "[1,2]", R"({"item":"x"})", R"({"item":1,"amount":2,"special":true})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(S::Deserialize(bad), SerializationError);
    }

    using G = CustomSerializer_JSONGeneral<std::map<std::string, std::vector<int>>>;
    // The map was filled with "b" first, but std::map iterates in key order, so "a" comes first in
    // the text.
    EXPECT_EQ(G::Serialize({{"b", {1, 2}}, {"a", {}}}), R"({"a":[],"b":[1,2]})");
    EXPECT_EQ(G::Deserialize(R"({"x":[3]})").at("x"), std::vector<int>{3});
    EXPECT_THROW(G::Deserialize(R"({"x":"y"})"), SerializationError);
}

TEST(SerializersTest, DateTimeListsAreJsonArraysOfIsoTexts) {
    using S = CustomSerializer_DateTimeList;
    std::vector<DateTime> dates{DateTime{0}, DateTime{1769862896}};
    EXPECT_EQ(S::Serialize(dates), R"(["1970-01-01T00:00:00","2026-01-31T12:34:56"])");
    // A fraction of a second and a trailing Z are accepted on reading. The .123 is dropped, since
    // DateTime is compared here with a whole number of seconds.
    EXPECT_EQ(S::Deserialize(R"(["1970-01-01T00:00:00","2026-01-31T12:34:56.123Z"])"), dates);
    EXPECT_TRUE(S::Deserialize("[]").empty());
    EXPECT_EQ(S::Deserialize(R"(["9999-12-31T23:59:59"])").front().ToIso8601(), "9999-12-31T23:59:59");
    for (const char* bad : {"", "{}", R"(["yesterday"])", "[1]", R"(["99999999999999-01-01T00:00:00"])",
                            R"(["10000-01-01T00:00:00"])", R"(["-9223372036854775807-01-01T00:00:00"])"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(S::Deserialize(bad), SerializationError);
    }
}

}  // namespace
}  // namespace kestro
