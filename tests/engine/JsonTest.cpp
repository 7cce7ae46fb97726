#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"

using namespace kestro::engine;

TEST(JsonTest, MalformedTextGivesNothingWithAReason) {
    for (const char* bad : {"", "{", "[1,]", "{\"a\":}", "nul", "{\"a\":1}}", "'x'", "[1] [2]", "\"\\x\""}) {
        SCOPED_TRACE(bad);
        std::string error;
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
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(ParseJson(nested(kMaxJsonDepth)).has_value());
    std::string error;
    EXPECT_FALSE(ParseJson(nested(kMaxJsonDepth + 1), &error).has_value());
    EXPECT_NE(error.find("nested"), std::string::npos);
    EXPECT_NO_THROW(EXPECT_FALSE(ParseJson(nested(100000)).has_value()));  // no stack overflow
    EXPECT_FALSE(ParseJson(nested(3), nullptr, 2).has_value());
    // Brackets inside strings do not count.
    EXPECT_EQ(JsonNestingDepth(R"({"a":"[[[[\"[[["})"), 1);
    EXPECT_TRUE(ParseJson(R"({"a":")" + std::string(1000, '[') + R"("})").has_value());
}

TEST(JsonTest, OrderedRecordsKeepFieldOrderAndDumpIsCompactAndSafe) {
    auto j = ParseOrderedJson(R"({ "z": 1, "a": [ 2, 3 ] })");
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ(DumpCompact(*j), R"({"z":1,"a":[2,3]})");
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
