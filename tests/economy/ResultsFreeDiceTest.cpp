// The results screen's free-dice offer: when its settings allow it, and which remote documents its
// settings take (a malformed or out-of-range one keeps the default and logs).
#include <gtest/gtest.h>

#include <random>

#include "economy/ResultsScreenFreeDiceHandler.h"
#include "support/TestContext.h"

namespace kestro::testing {
namespace {

// Checks the offer in two halves that do not depend on each other. The first calls the static
// decision with settings, a level, ad timestamps and a fixed current time, so no clock is
// involved. The second pushes remote texts through the configurable settings and reads back the
// dice they award, where 3 means the default is in force.
constexpr int64_t kNow = 1767225600;
constexpr int64_t kDay = 86400;

TEST(ResultsFreeDiceOffer, TheSettingsAllowTheOfferAtItsLevelsAndWithFewRecentAds) {
    // The members are, in order: active, unlock, ads_watched, dice_awarded, count_days and
    // frequency. Both settings unlock at level 3 and allow 2 ads within 1 day; they differ only in
    // the frequency.
    const ResultsAdDiceData every{true, 3, 2, 5, 1, 0};
    const ResultsAdDiceData third{true, 3, 2, 5, 1, 3};
    struct Case {
        const char* name;
        ResultsAdDiceData settings;
        int level;
        std::vector<int64_t> stamps;  // oldest first
        bool offered;
    };
    // Frequency 3 accepts level 6 but not 7, while 0 accepts every level from the unlock on. Ads
    // are counted from the newest stamp backwards and the count ends at the first one outside the
    // window. In the last row that is the stamp two days old, so the newest two count, the oldest
    // entry is never reached, and 2 is still within the limit.
    const Case cases[] = {
        {"frequency 3 at level 6", third, 6, {}, true},
        {"frequency 3 at level 7", third, 7, {}, false},
        {"frequency 0 at the unlock level", every, 3, {}, true},
        {"frequency 0 at any level after it", every, 8, {}, true},
        {"below the unlock level", every, 2, {}, false},
        {"switched off", ResultsAdDiceData{false, 0, 9, 5, 1, 0}, 5, {}, false},
        {"two ads in the last day", every, 5, {kNow - 3600, kNow - 60}, true},
        {"three ads in the last day", every, 5, {kNow - 7200, kNow - 3600, kNow - 60}, false},
        {"an ad exactly a day old still counts", every, 5, {kNow - kDay, kNow - 3600, kNow - 60}, false},
        {"the count stops at the first older stamp", every, 5, {kNow - 60, kNow - 2 * kDay, kNow - 3600, kNow - 60},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResultsScreenFreeDiceHandler::SettingsAllow(c.settings, c.level, c.stamps, kNow), c.offered);
    }
}

class ResultsFreeDiceSettingsTest : public GameTest {
  protected:
    ResultsAdDiceData_Configurable& settings = registry.Create<ResultsAdDiceData_Configurable>("Settings");
    void SetUp() override {
        settings.key = "results_free_dice";
        // The default awards 3 dice, a number none of the accepted whole documents below uses.
        settings._defaultValue = ResultsAdDiceData{true, 3, 2, 3, 1, 3};
        registry.EnableAll();
    }
    // Applies a remote text; the dice the settings then award.
    int Apply(const std::string& text) {
        // Cleared first, so that a log check after the call sees only what this text caused.
        world->logs.clear();
        ctx.defaultRemoteConfig.SetActiveValue(settings.key, text);
        settings.Sync();
        return settings.Value().dice_awarded;
    }
};

TEST_F(ResultsFreeDiceSettingsTest, AMalformedOrOutOfRangeDocumentKeepsTheDefaultAndLogs) {
    // A good document takes effect first. The bad ones after it must bring back the default of 3,
    // not hold on to this 9.
    EXPECT_EQ(Apply(R"({"active":true,"unlock":1,"ads_watched":4,"dice_awarded":9,"count_days":2,"frequency":0})"), 9);
    struct Case {
        const char* name;
        std::string text;
    };
    // The two large amounts fail for different reasons: 2000000000 fits into 32 bits but is above
    // the permitted number of dice, while 99999999999 does not fit at all.
    const Case cases[] = {
        {"not JSON", "{\"active\":"},
        {"a list", "[1,2,3]"},
        {"a text where a number goes", R"({"active":true,"dice_awarded":"many"})"},
        {"no dice", R"({"active":true,"dice_awarded":0})"},
        {"a negative window", R"({"active":true,"dice_awarded":3,"count_days":-1})"},
        {"a negative frequency", R"({"active":true,"dice_awarded":3,"frequency":-2})"},
        {"a huge amount", R"({"active":true,"dice_awarded":2000000000})"},
        {"a number past 32 bits", R"({"active":true,"dice_awarded":99999999999})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Apply(c.text), 3);
        EXPECT_TRUE(world->Logged("results_free_dice", "RemoteConfig", LogSeverity::Error)) << c.text;
    }
    // Switching the offer off takes no other member.
    Apply(R"({"active":false})");
    EXPECT_FALSE(settings.Value().active);
    EXPECT_FALSE(world->Logged("results_free_dice", "RemoteConfig", LogSeverity::Error));
    // Random bytes and cut-off documents never crash and never leave an invalid value.
    std::mt19937 random(7);
    const std::string good = R"({"active":true,"unlock":1,"ads_watched":4,"dice_awarded":9,"count_days":2})";
    for (int i = 0; i < 200; ++i) {
        // The length runs from 0 to one less than the whole, so the document is always cut short.
        // Odd rounds also overwrite one byte of what is left.
        std::string text = good.substr(0, random() % good.size());
        if (i % 2 && !text.empty()) text[random() % text.size()] = char(random() % 256);
        const int dice = Apply(text);
        // The range is checked only for an active offer, since one that is switched off may carry
        // any number of dice.
        if (settings.Value().active)
            EXPECT_TRUE(dice >= 1 && dice <= ResultsAdDiceData_Configurable::kMostDice) << text;
    }
}

}  // namespace
}  // namespace kestro::testing
