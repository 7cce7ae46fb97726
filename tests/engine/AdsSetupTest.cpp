// The ads setup document: units and outcomes read; a bad unit is left out and named, a document that is
// not one keeps nothing.
#include <gtest/gtest.h>

#include "engine/AdsSetup.h"
#include "engine/EngineLog.h"

namespace kestro::engine {
namespace {

// A unit needs an id, a known format and well-typed members to be kept. The document around it
// still parses, so error stays unset while each unit left out adds one warning.
TEST(AdsSetupTest, ReadsUnitsAndOutcomesAndLeavesOutBadUnits) {
    std::string error;
    std::vector<std::string> warnings;
    // Seven entries go in. i1 and r1 stay, and the other five cost one warning each: no id, format
    // banner, a revenue of -1, loaded given as a string, and a bare number.
    auto setup = ParseAdsSetup(R"({"seconds":2,"interstitial":"reward","rewarded":"closed_early","units":[
        {"id":"i1","format":"interstitial","revenue":0.5,"network":"NetA","last_load_revenue":0.4},
        {"id":"r1","format":"rewarded","high_value":true,"loaded":false},
        {"format":"rewarded"},
        {"id":"x","format":"banner"},
        {"id":"y","format":"rewarded","revenue":-1},
        {"id":"z","format":"rewarded","loaded":"yes"},
        7]})",
                               &error, &warnings);
    ASSERT_TRUE(setup) << error;
    EXPECT_DOUBLE_EQ(setup->seconds, 2);
    EXPECT_EQ(setup->interstitial, AdShowOutcome::Reward);
    EXPECT_EQ(setup->rewarded, AdShowOutcome::ClosedEarly);
    // An assertion that stops the test, because the lines below index into both units.
    ASSERT_EQ(setup->units.size(), 2u);
    EXPECT_EQ(setup->units[0].unit.id, "i1");
    EXPECT_EQ(setup->units[0].state.network, "NetA");
    // The revenue of the loaded ad and that of the last load are separate members: 0.5 and 0.4
    // must not overwrite each other.
    EXPECT_DOUBLE_EQ(setup->units[0].state.revenue, 0.5);
    EXPECT_DOUBLE_EQ(setup->units[0].state.LastLoadRevenue(), 0.4);
    // The document's high_value member arrives as is_high_cpm.
    EXPECT_TRUE(setup->units[1].unit.is_high_cpm);
    EXPECT_FALSE(setup->units[1].state.loaded);
    EXPECT_EQ(warnings.size(), 5u);
}

TEST(AdsSetupTest, BadDocumentsAndMembersFallBack) {
    struct Case {
        const char* text;
        bool parsed;
        size_t units;  // when parsed
        size_t warnings;
    };
    // A wrong outcome or seconds value costs one warning and leaves the two default units in
    // place. An empty units array is a valid choice of no units, while units of another type fails
    // the whole document.
    const Case cases[] = {
        {"{}", true, 2, 0},  // the default units
        {R"({"units":[]})", true, 0, 0},
        {R"({"seconds":-1})", true, 2, 1},
        {R"({"seconds":"5"})", true, 2, 1},
        {R"({"interstitial":"sometimes"})", true, 2, 1},
        {R"({"rewarded":3})", true, 2, 1},
        {R"({"units":{}})", false, 0, 0},
        {"[]", false, 0, 0},
        {"not json", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        std::vector<std::string> warnings;
        auto setup = ParseAdsSetup(c.text, &error, &warnings);
        // Stopping here on a mismatch keeps the units check below from judging the wrong branch.
        ASSERT_EQ(setup.has_value(), c.parsed) << error;
        EXPECT_EQ(warnings.size(), c.warnings);
        if (setup) {
            EXPECT_EQ(setup->units.size(), c.units);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

// Unlike ParseAdsSetup, the loader hands back a plain AdsSetup, so a caller learns of the failure
// from the log alone.
TEST(AdsSetupTest, AFileThatCannotBeUsedGivesTheDefaultsAndLogs) {
    EngineLog log;
    std::vector<std::string> lines;
    log.SetWriter([&](EngineLogLevel, std::string_view line) { lines.emplace_back(line); });
    AdsSetup setup = LoadAdsSetupFile("/nonexistent/ads.json", &log);
    EXPECT_EQ(setup.units.size(), 2u);
    EXPECT_EQ(setup.interstitial, AdShowOutcome::Placeholder);
    // Exactly one line is expected, and it has to exist before lines[0] is read.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace kestro::engine
