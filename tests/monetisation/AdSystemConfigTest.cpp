// The ads package's remote documents: each unusable member keeps its default and is named; a document
// that is not an object keeps every default.
#include <gtest/gtest.h>

#include "monetisation/AdSystemConfig.h"
#include "support/TestContext.h"

namespace kestro::testing {
namespace {

// Checks how the ads settings are read from remote JSON text, first through the two reader
// functions and then through the config variable. Each reader takes the text, the defaults and a
// problem list; a bad member falls back alone while its valid neighbours are still used. The
// variable test sets the key, defaults and remote value before EnableAll, then looks at the
// resulting object and the log. The values here are given by position, so they must follow the
// member order of AdSystemConfig.
AdSystemConfig Defaults() {
    return AdSystemConfig{false, 2, 2, 300, 90.0f, 60, 2, 3};
}

TEST(AdSystemConfigTest, BadMembersKeepTheirDefaultsAndAreNamed) {
    struct Case {
        const char* name;
        const char* text;
        AdSystemConfig expected;
        size_t problems;
    };
    const AdSystemConfig d = Defaults();
    // Copies the defaults and applies one change, so a row states only the members that should
    // differ. The parameter is auto because each lambda has its own type.
    auto with = [&](auto change) {
        AdSystemConfig c = d;
        change(c);
        return c;
    };
    // The first row differs from the defaults in every member, so one that was not read would
    // show. In the negative level row, -1 is refused while the 4 beside it is taken, giving one
    // problem. A count may be written 60.0 but not 1.5, and 1e12 does not fit a 32-bit int.
    const Case cases[] = {
        {"all members", R"({"ads_disabled":true,"interstitial_start":0,"interstitial_session_start":1,
            "interstitial_time_start":5,"min_time_between_ads":1.5,"ad_break_postad_exclusion_time":7,
            "ad_high_cpm_force_impressions":4,"ad_high_cpm_start":9})",
         AdSystemConfig{true, 0, 1, 5, 1.5f, 7, 4, 9}, 0},
        {"absent members keep the defaults", "{}", d, 0},
        {"negative level", R"({"interstitial_start":-1,"ad_high_cpm_start":4})",
         with([](AdSystemConfig& c) { c.ad_high_cpm_start = 4; }), 1},
        {"count as text", R"({"interstitial_session_start":"3"})", d, 1},
        {"fractional count", R"({"ad_high_cpm_force_impressions":1.5})", d, 1},
        {"whole number written as a float", R"({"interstitial_time_start":60.0})",
         with([](AdSystemConfig& c) { c.interstitial_time_start = 60; }), 0},
        {"count beyond an int", R"({"interstitial_time_start":1e12})", d, 1},
        {"negative time", R"({"min_time_between_ads":-5})", d, 1},
        {"time as text", R"({"min_time_between_ads":"90"})", d, 1},
        {"switch as number", R"({"ads_disabled":1})", d, 1},
        {"not an object", "[1,2]", d, 1},
        {"not JSON", "{\"interstitial_start\":", d, 1},
        {"empty", "", d, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each row, so the count belongs to that document alone.
        std::vector<std::string> problems;
        AdSystemConfig got = ReadAdSystemConfig(c.text, d, problems);
        // Only the number of problems is compared here; the last test looks for a member's name in
        // the log.
        EXPECT_EQ(problems.size(), c.problems);
        EXPECT_EQ(got.ads_disabled, c.expected.ads_disabled);
        EXPECT_EQ(got.interstitial_start, c.expected.interstitial_start);
        EXPECT_EQ(got.interstitial_session_start, c.expected.interstitial_session_start);
        EXPECT_EQ(got.interstitial_time_start, c.expected.interstitial_time_start);
        EXPECT_FLOAT_EQ(got.min_time_between_ads, c.expected.min_time_between_ads);
        EXPECT_EQ(got.ad_break_postad_exclusion_time, c.expected.ad_break_postad_exclusion_time);
        EXPECT_EQ(got.ad_high_cpm_force_impressions, c.expected.ad_high_cpm_force_impressions);
        EXPECT_EQ(got.ad_high_cpm_start, c.expected.ad_high_cpm_start);
    }
}

TEST(AdSystemConfigTest, DynamicAllocationSettingsAreReadOrLeftOut) {
    DynamicAllocationConfig d;
    std::vector<std::string> problems;
    DynamicAllocationConfig c = ReadDynamicAllocation(
        R"({"enabled":true,"settings":[
            {"ad_unit_id":"a","impression_start":2,"network_exclusion":["BigNet","other"]},
            {"impression_start":1},
            {"ad_unit_id":"b","impression_start":-3},
            {"ad_unit_id":"c","network_exclusion":[1]},
            "x",
            {"ad_unit_id":"d"}]})",
        d, problems);
    EXPECT_TRUE(c.enabled);
    // Of six entries, "a" and "d" remain, in document order. The missing id, the negative start,
    // the numeric network and the bare string are each dropped with one problem, which makes the
    // four counted below.
    ASSERT_EQ(c.settings.size(), 2u);
    EXPECT_EQ(c.settings[0].ad_unit_id, "a");
    EXPECT_EQ(c.settings[0].impression_start, 2);
    // Network names come back in lower case: "BigNet" is read as "bignet".
    EXPECT_EQ(c.settings[0].network_exclusion, (std::vector<std::string>{"bignet", "other"}));
    // An entry with only an ad unit id is enough; the start and the exclusions may be absent.
    EXPECT_EQ(c.settings[1].ad_unit_id, "d");
    EXPECT_EQ(problems.size(), 4u);

    for (const char* bad : {"", "[]", "{\"enabled\":\"yes\"}", "{\"settings\":{}}"}) {
        SCOPED_TRACE(bad);
        // The list still holds the four problems from above and is reused on each pass.
        problems.clear();
        DynamicAllocationConfig kept = ReadDynamicAllocation(bad, d, problems);
        EXPECT_FALSE(kept.enabled);
        EXPECT_TRUE(kept.settings.empty());
        // A wrong type for a top-level member counts once, just like text that is empty or not an
        // object.
        EXPECT_EQ(problems.size(), 1u);
    }
}

// Through the remote-config service: a mistyped document keeps the defaults and logs on its channel.
class AdSystemConfigVariableTest : public GameTest {};

TEST_F(AdSystemConfigVariableTest, AMistypedRemoteValueKeepsTheDefaultAndLogs) {
    auto& variable = registry.Create<AdSystemConfigVariable>("AdsConfig");
    variable.key = "ads_config";
    variable._defaultObject = Defaults();
    ctx.defaultRemoteConfig.SetActiveValue("ads_config",
                                           R"({"interstitial_start":"soon","min_time_between_ads":10})");
    registry.EnableAll();
    // "soon" is not a number, so the default 2 stays, while the valid 10 next to it replaces 90.
    EXPECT_EQ(variable.objectValue.interstitial_start, 2);
    EXPECT_FLOAT_EQ(variable.objectValue.min_time_between_ads, 10.0f);
    EXPECT_TRUE(world->Logged("interstitial_start", "RemoteConfig"));
}

}  // namespace
}  // namespace kestro::testing
