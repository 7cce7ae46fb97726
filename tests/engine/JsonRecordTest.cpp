// Records declared by their member list: the text they write and what a bad text does to them.
#include <gtest/gtest.h>

#include "engine/JsonRecord.h"

namespace kestro::engine {
namespace {

// One entry of the list inside Ramp, so the tests can show that the record rules also hold a level
// down.
struct Step {
    std::vector<int> gameNumber;
    // The default is not zero, so a member left alone can be told from one that was cleared.
    float luck = 0.5f;
};
struct Ramp {
    std::string name = "default";
    // Empty and false are different states: empty leaves the member out of the text, false is
    // written.
    std::optional<bool> paid;
    std::vector<Step> steps;
};
struct Counts {
    int tries = 0;
    std::optional<int32_t> limit;
    std::vector<int64_t> stamps;
};
void to_json(OrderedJson& j, const Step& s);
void from_json(const OrderedJson& j, Step& s);
void to_json(OrderedJson& j, const Ramp& r);
void from_json(const OrderedJson& j, Ramp& r);
KESTRO_JSON_RECORD(Step, gameNumber, luck)
KESTRO_JSON_RECORD(Ramp, name, paid, steps)
void to_json(OrderedJson& j, const Counts& c);
void from_json(const OrderedJson& j, Counts& c);
KESTRO_JSON_RECORD(Counts, tries, limit, stamps)

Ramp Read(const char* text) {
    // The parse result is dereferenced unchecked, so the text must be well-formed JSON; a type
    // mismatch throws from get instead.
    return ParseOrderedJson(text)->get<Ramp>();
}

TEST(JsonRecordTest, MembersAreWrittenInTheOrderNamedAndAnEmptyOptionalIsLeftOut) {
    Ramp r;
    r.name = "zeta";
    // One Step with gameNumber {1, 3} and luck 0.25. A quarter is exact in binary, so it prints as
    // 0.25 with no stray digits.
    r.steps = {{{1, 3}, 0.25f}};
    EXPECT_EQ(DumpCompact(OrderedJson(r)), R"({"name":"zeta","steps":[{"gameNumber":[1,3],"luck":0.25}]})");
    r.paid = false;
    EXPECT_EQ(DumpCompact(OrderedJson(r)),
              R"({"name":"zeta","paid":false,"steps":[{"gameNumber":[1,3],"luck":0.25}]})");
    Ramp back = Read(DumpCompact(OrderedJson(r)).c_str());
    EXPECT_EQ(back.paid, false);
    ASSERT_EQ(back.steps.size(), 1u);
    EXPECT_EQ(back.steps[0].gameNumber, (std::vector<int>{1, 3}));
}

TEST(JsonRecordTest, MissingAndNullMembersKeepTheirDefaults) {
    // A member that is absent, one that is null and a record holding just an unknown key all read
    // the same way.
    for (const char* text : {R"({})", R"({"name":null,"paid":null,"steps":null})", R"({"other":1})"}) {
        SCOPED_TRACE(text);
        Ramp r = Read(text);
        EXPECT_EQ(r.name, "default");
        EXPECT_FALSE(r.paid.has_value());
        EXPECT_TRUE(r.steps.empty());
    }
    Ramp nested = Read(R"({"steps":[{"gameNumber":[2]}]})");
    ASSERT_EQ(nested.steps.size(), 1u);
    EXPECT_EQ(nested.steps[0].luck, 0.5f);
}

TEST(JsonRecordTest, AWrongTypeAnywhereRefusesTheRecordAndLeavesTheTargetAsItWas) {
    // Each text parses as JSON, so the exception has to come from the conversion to Ramp.
    const char* bad[] = {
        R"([1])",
        R"("ramp")",
        R"({"name":3})",
        R"({"paid":1})",
        R"({"paid":"true"})",
        R"({"steps":{}})",
        R"({"steps":[3]})",
        R"({"name":"kept?","steps":[{"gameNumber":"one"}]})",
        // Integers, alone or in a list, only as whole numbers of their type.
        R"({"steps":[{"gameNumber":[2.7]}]})",
        R"({"steps":[{"gameNumber":[1,1e20]}]})",
        R"({"steps":[{"gameNumber":[2147483648]}]})",
        R"({"steps":[{"gameNumber":3}]})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        Ramp target;
        // Differs from the default "default", so both a partial read and a reset would show. In
        // the "kept?" text the name is valid and the fault comes later, in the step, yet the name
        // must not be stored.
        target.name = "before";
        EXPECT_ANY_THROW(ParseOrderedJson(text)->get_to(target));
        EXPECT_EQ(target.name, "before");
    }
}

TEST(JsonRecordTest, IntegerMembersTakeWholeNumbersOfTheirTypeOnly) {
    // A fraction part of zero or an exponent is accepted when the value is whole: 4.0 gives 4 and
    // 1.7e9 gives 1700000000. The limit is exactly the lowest int32.
    Counts read =
        ParseOrderedJson(R"({"tries":4.0,"limit":-2147483648,"stamps":[1.7e9,-0.0]})")->get<Counts>();
    EXPECT_EQ(read.tries, 4);
    EXPECT_EQ(read.limit, INT32_MIN);
    EXPECT_EQ(read.stamps, (std::vector<int64_t>{1700000000, 0}));
    EXPECT_EQ(DumpCompact(OrderedJson(read)), R"({"tries":4,"limit":-2147483648,"stamps":[1700000000,0]})");
    // 2147483648 is 2^31, one past int32, and 1e19 is past the int64 maximum of about 9.22e18.
    // Digits inside a string are refused too.
    for (const char* bad : {R"({"tries":0.5})", R"({"tries":2147483648})", R"({"limit":-1e10})",
                            R"({"stamps":[1,2.5]})", R"({"stamps":[1e19]})", R"({"tries":"1"})"}) {
        SCOPED_TRACE(bad);
        Counts target;
        target.tries = 9;
        EXPECT_THROW(ParseOrderedJson(bad)->get_to(target), std::invalid_argument);
        EXPECT_EQ(target.tries, 9);
    }
}

}  // namespace
}  // namespace kestro::engine
