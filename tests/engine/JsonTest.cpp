/*
 * Exercises the JSON helpers from text to integer. Malformed or too deeply nested text yields an
 * empty optional and a reason, while accepted text yields a document that can be read or dumped.
 * Integers are then taken from documents in three ways, each with its own way to refuse: get
 * throws, JsonToInteger returns an empty optional and can explain why, and ReadJsonIntegerMember
 * returns false for an absent or null member but throws for a number that does not fit. The tables
 * probe the edges of the integer types, where a double and an integer of the same size stop
 * agreeing.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"

using namespace kestro::engine;

TEST(JsonTest, MalformedTextGivesNothingWithAReason) {
    // Besides cut or misspelt text, the list holds a complete value followed by more: a surplus
    // brace and a second array. Reading the first value and stopping there would not be enough.
    for (const char* bad : {"", "{", "[1,]", "{\"a\":}", "nul", "{\"a\":1}}", "'x'", "[1] [2]", "\"\\x\""}) {
        SCOPED_TRACE(bad);
        std::string error;
        // A failed parse must show in the empty optional; an exception escaping from either parser
        // fails the test.
        EXPECT_NO_THROW({
            EXPECT_FALSE(ParseJson(bad, &error).has_value());
            EXPECT_FALSE(ParseOrderedJson(bad).has_value());
        });
        EXPECT_FALSE(error.empty());
    }
    auto ok = ParseJson(R"({"a":[1,2,{"b":null}]})");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ((*ok)["a"][1], 2);
}

TEST(JsonTest, NestingDeeperThanTheBoundIsRefused) {
    // Builds arrays inside arrays: nested(3) is "[[[]]]", which has depth 3.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The bound itself is still accepted; one level more is refused.
    EXPECT_TRUE(ParseJson(nested(kMaxJsonDepth)).has_value());
    std::string error;
    EXPECT_FALSE(ParseJson(nested(kMaxJsonDepth + 1), &error).has_value());
    EXPECT_NE(error.find("nested"), std::string::npos);
    EXPECT_NO_THROW(EXPECT_FALSE(ParseJson(nested(100000)).has_value()));  // no stack overflow
    // The third argument replaces the bound for this call, so depth 3 fails against 2. A null
    // error pointer is allowed.
    EXPECT_FALSE(ParseJson(nested(3), nullptr, 2).has_value());
    // Brackets inside strings do not count.
    EXPECT_EQ(JsonNestingDepth(R"({"a":"[[[[\"[[["})"), 1);
    // The same through the parser: a thousand brackets in a string value still leave the depth at
    // 1.
    EXPECT_TRUE(ParseJson(R"({"a":")" + std::string(1000, '[') + R"("})").has_value());
}

TEST(JsonTest, OrderedRecordsKeepFieldOrderAndDumpIsCompactAndSafe) {
    auto j = ParseOrderedJson(R"({ "z": 1, "a": [ 2, 3 ] })");
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ(DumpCompact(*j), R"({"z":1,"a":[2,3]})");
    // The bytes 0xff and 0xfe occur nowhere in valid UTF-8. The dump must cope with them without
    // throwing and still keep the readable rest.
    Json bad = std::string("\xff\xfe ok");  // invalid UTF-8 from outside
    std::string out;
    EXPECT_NO_THROW(out = DumpCompact(bad));
    EXPECT_NE(out.find("ok"), std::string::npos);
}

// A JSON number read into an integer must be whole and fit the target; anything else is refused
// (casting it would be undefined), also inside records and lists.
TEST(JsonTest, NumbersBecomeIntegersOnlyWhenWholeAndInRange) {
    struct Case {
        const char* text;
        bool asInt32;
        bool asInt64;
        bool asUint8;
    };
    // Values sit on both sides of each limit. 256 is one past uint8 and 2147483648 one past int32.
    // 9223372036854775808.0 is 2^63, one past int64, whereas -9223372036854775808.0 is exactly its
    // minimum and passes.
    const Case cases[] = {
        {"7", true, true, true},
        {"2.0", true, true, true},
        {"-0.0", true, true, true},
        {"2.7", false, false, false},
        {"-1", true, true, false},
        {"256", true, true, false},
        {"2147483647", true, true, false},
        {"2147483648", false, true, false},
        {"-2147483649", false, true, false},
        {"1e20", false, false, false},
        {"-1e300", false, false, false},
        {"9223372036854775807", false, true, false},
        {"18446744073709551615", false, false, false},
        {"9223372036854775808.0", false, false, false},
        {"-9223372036854775808.0", false, true, false},
        {"1.7e308", false, false, false},
    };
    // Generic, so both document types go through the same table. The int32 result is compared as a
    // double, which holds each int32 exactly; 9223372036854775807 would round to 2^63 there, so
    // the int64 branch checks just that nothing is thrown.
    auto check = [](const auto& j, const Case& c) {
        if (c.asInt32) EXPECT_EQ(j.template get<int32_t>(), j.template get<double>());
        else EXPECT_THROW(j.template get<int32_t>(), JsonNumberError);
        if (c.asInt64) EXPECT_NO_THROW(j.template get<int64_t>());
        else EXPECT_THROW(j.template get<int64_t>(), JsonNumberError);
        if (c.asUint8) EXPECT_NO_THROW(j.template get<uint8_t>());
        else EXPECT_THROW(j.template get<uint8_t>(), JsonNumberError);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto general = ParseJson(c.text);
        auto ordered = ParseOrderedJson(c.text);
        ASSERT_TRUE(general && ordered);
        check(*general, c);
        check(*ordered, c);
    }
    // Inside a list and a record member, through the same conversion.
    EXPECT_THROW(ParseOrderedJson("[1, 2.5]")->get<std::vector<int>>(), JsonNumberError);
    EXPECT_EQ(ParseOrderedJson("[1, 2.0]")->get<std::vector<int>>(), (std::vector<int>{1, 2}));
    // Other kinds keep their own rules: a string is a type error, a boolean reads as 0 or 1.
    EXPECT_THROW(ParseJson("\"3\"")->get<int>(), Json::type_error);
    EXPECT_EQ(ParseJson("true")->get<int>(), 1);
    // Writing integers is unchanged.
    EXPECT_EQ(DumpCompact(Json(int64_t(-5))), "-5");
}

TEST(JsonTest, CheckedConversionNamesWhyANumberIsNoInteger) {
    struct Case {
        const char* text;
        // An empty expectation means that the conversion must refuse the value for this type.
        std::optional<int32_t> as32;
        std::optional<int64_t> as64;
    };
    const std::optional<int32_t> none32;
    const std::optional<int64_t> none64;
    // 1e-300 is tiny but not whole, so it must not be rounded to 0. Booleans are refused here,
    // although get reads true as 1.
    const Case cases[] = {
        {"0", 0, 0},
        {"-0.0", 0, 0},
        {"3.0", 3, 3},
        {"1.7e9", 1700000000, 1700000000},
        {"2.7", none32, none64},
        {"-2.5", none32, none64},
        {"1e-300", none32, none64},
        {"1e20", none32, none64},
        {"2147483647", INT32_MAX, INT32_MAX},
        {"2147483648", none32, 2147483648LL},  // 2^31
        {"2147483648.0", none32, 2147483648LL},
        {"-2147483648", INT32_MIN, INT32_MIN},
        {"-2147483649", none32, -2147483649LL},
        {"-2147483648.0", INT32_MIN, INT32_MIN},
        {"9223372036854775807", none32, INT64_MAX},
        {"9223372036854775808", none32, none64},  // 2^63, read as unsigned
        {"18446744073709551615", none32, none64},
        {"9.223372036854775807e18", none32, none64},  // 2^63 as a double
        {"-9.223372036854775808e18", none32, INT64_MIN},
        {"-9223372036854775808", none32, INT64_MIN},
        {"100000000000000000000", none32, none64},  // past uint64: parsed as a double
        {"\"NaN\"", none32, none64},
        {"\"3\"", none32, none64},
        {"true", none32, none64},
        {"null", none32, none64},
        {"[1]", none32, none64},
        {"{\"v\":1}", none32, none64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto j = ParseOrderedJson(c.text);
        ASSERT_TRUE(j);
        std::string why;
        EXPECT_EQ(JsonToInteger<int32_t>(*j, &why), c.as32);
        // The reason must be filled exactly when the value is refused; a success leaves the string
        // empty.
        EXPECT_EQ(c.as32.has_value(), why.empty()) << why;
        EXPECT_EQ(JsonToInteger<int64_t>(*j), c.as64);
    }
    // Values no text can spell, which a document built in code may still hold.
    for (double odd : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(odd);
        std::string why;
        EXPECT_EQ(JsonToInteger<int64_t>(Json(odd), &why), std::nullopt);
        EXPECT_NE(why.find("not a finite number"), std::string::npos) << why;
    }
    // A negative value must not wrap round to 4294967295. That number is the uint32 maximum and
    // passes; 4294967296 is 2^32 and does not.
    EXPECT_EQ(JsonToInteger<uint32_t>(Json(-1)), std::nullopt);
    EXPECT_EQ(JsonToInteger<uint32_t>(Json(4294967295.0)), 4294967295u);
    EXPECT_EQ(JsonToInteger<uint32_t>(Json(4294967296.0)), std::nullopt);
}

TEST(JsonTest, IntegerMembersAreReadOrRefusedByName) {
    auto j = *ParseJson(R"({"ok":12,"float":1.5e3,"half":2.5,"big":1e20,"nothing":null})");
    // A start value found nowhere in the document, so an absent or null member that wrote
    // something would be noticed.
    int64_t out = -7;
    EXPECT_FALSE(ReadJsonIntegerMember(j, "absent", out));
    EXPECT_FALSE(ReadJsonIntegerMember(j, "nothing", out));
    EXPECT_EQ(out, -7);
    EXPECT_TRUE(ReadJsonIntegerMember(j, "ok", out));
    EXPECT_EQ(out, 12);
    // 1.5e3 is written as a float but is whole, so it reads as 1500.
    EXPECT_TRUE(ReadJsonIntegerMember(j, "float", out));
    EXPECT_EQ(out, 1500);
    for (const char* bad : {"half", "big"}) {
        SCOPED_TRACE(bad);
        try {
            ReadJsonIntegerMember(j, bad, out);
            // Reached only when the call returns instead of throwing.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // The message must contain the member's name, so that the reader of an error can find
            // the bad field.
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
        // Still the value of the last good read: a refused number leaves the target untouched.
        EXPECT_EQ(out, 1500);
    }
}
