#include <gtest/gtest.h>

#include <string>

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
