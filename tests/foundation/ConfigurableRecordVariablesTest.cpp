// The record-valued configurable variables: what each accepts from remote config and what it refuses.
#include <string>
#include <vector>

#include "foundation/ConfigurableRecordVariables.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

using testing::GameTest;

// Holds one generic check that is run for every record kind. Each kind supplies a key, a text that
// must be accepted and texts that must be refused.
class ConfigurableRecordVariablesTest : public GameTest {
  protected:
    // A good text is read as written (compared through its stored form); every bad one keeps the
    // default and is logged with the key; an override that is bad keeps the current value.
    template <class Var>
    void Check(const std::string& key, const std::string& good, const std::vector<std::string>& bad) {
        SCOPED_TRACE(key);
        using Record = std::decay_t<decltype(std::declval<Var&>().Value())>;
        // The key doubles as the object's name in the registry, so each kind needs a key of its
        // own within a test.
        auto& var = registry.Create<Var>(key);
        var.key = key;
        registry.EnableAll();
        // Taken before any remote value is set, so that a later fall back to the default can be
        // recognised.
        const std::string defaultText = CustomSerializer_JSON<Record>::Serialize(var.Value());

        ctx.defaultRemoteConfig.SetActiveValue(key, good);
        var.Sync();
        const std::string goodText = CustomSerializer_JSON<Record>::Serialize(var.Value());
        // Parsing the good text and dumping it again removes differences in spacing. The fields
        // still have to match, so a good text must spell out every field that the stored form
        // contains.
        EXPECT_EQ(goodText, engine::DumpCompact(*engine::ParseOrderedJson(good)));
        EXPECT_FALSE(world->Logged(key, "RemoteConfig", LogSeverity::Error));

        for (const std::string& text : bad) {
            SCOPED_TRACE(text);
            world->logs.clear();
            // Loading the good record first moves the variable away from its default. Without
            // this, a refused text that simply left the value alone would look the same as one
            // that restored the default.
            ctx.defaultRemoteConfig.SetActiveValue(key, good);
            var.Sync();
            ctx.defaultRemoteConfig.SetActiveValue(key, text);
            var.Sync();
            EXPECT_EQ(CustomSerializer_JSON<Record>::Serialize(var.Value()), defaultText);
            EXPECT_TRUE(world->Logged(key, "RemoteConfig", LogSeverity::Error));

            ctx.defaultRemoteConfig.SetActiveValue(key, good);
            var.Sync();
            // Going back to the good value and clearing the logs separates the two paths: the
            // error checked below can only come from the override, and the value to keep is the
            // good one.
            world->logs.clear();
            var.LoadOverride(text);
            EXPECT_EQ(CustomSerializer_JSON<Record>::Serialize(var.Value()), goodText);
            EXPECT_TRUE(world->Logged(key, "RemoteConfig", LogSeverity::Error));
        }
    }
};

const std::string kNotARecord = "[1, 2]";

TEST_F(ConfigurableRecordVariablesTest, EachKindReadsItsRecordAndRefusesNonsense) {
    // The refused level lists include a repeated threshold (100 after 100), a negative one, a
    // string in place of the array, and JSON that is cut off.
    Check<LevelsJSONVariable_Configurable>("levels", R"({"levels":[0,100,250]})",
                                           {kNotARecord, R"({"levels":[0,100,100]})", R"({"levels":[-5]})",
                                            R"({"levels":"100"})", R"({"levels":[0,100)"});
    // Beyond wrong types, a record is refused for an empty id, for an id used twice even when the
    // delays differ, and for a negative delay.
    Check<LocalNotifsVariable_Configurable>(
        "local_notifs",
        R"({"notifications":[{"id":"d1","title":"t","message":"m","delay":86400,"data":"x"}]})",
        {kNotARecord, R"({"notifications":[{"id":"","delay":1}]})",
         R"({"notifications":[{"id":"a","delay":1},{"id":"a","delay":2}]})",
         R"({"notifications":[{"id":"a","delay":-1}]})", R"({"notifications":[{"id":"a","title":3}]})"});
    Check<OnboardingVariable_Configurable>("onboarding", R"({"enabled":true,"steps":["roll","score"]})",
                                           {kNotARecord, R"({"enabled":"yes"})", R"({"steps":[1]})"});
    Check<RewardVariable_Configurable>(
        "reward", R"({"item":"coins","amount":50})",
        {kNotARecord, R"({"item":"","amount":5})", R"({"item":"coins","amount":-1})",
         R"({"item":"coins","amount":"5"})"});
    // An amount of 0 is accepted, but one entry with -2 refuses the whole record, including the
    // valid coins entry before it.
    Check<MultipleRewardsVariable_Configurable>(
        "rewards", R"({"rewards":[{"item":"coins","amount":50},{"item":"dice","amount":0}]})",
        {kNotARecord, R"({"rewards":[{"item":"coins","amount":50},{"item":"dice","amount":-2}]})",
         R"({"rewards":{"item":"coins"}})"});
    // Unlike a reward amount, the interval must be above zero, so 0 is refused along with -60.
    Check<AutoReportIntervalVariable_Configurable>(
        "auto_report_interval", R"({"interval":60})",
        {kNotARecord, R"({"interval":0})", R"({"interval":-60})", R"({"interval":"60"})"});
}

TEST_F(ConfigurableRecordVariablesTest, AnEmptyRemoteTextKeepsTheDesignersDefaultSilently) {
    auto& interval = registry.Create<AutoReportIntervalVariable_Configurable>("Interval");
    interval.key = "auto_report_interval";
    interval._defaultValue = {90};
    registry.EnableAll();
    // A valid 30 is synced first so that the later 90 proves a return to the default, not merely a
    // value that never changed.
    ctx.defaultRemoteConfig.SetActiveValue("auto_report_interval", R"({"interval":30})");
    interval.Sync();
    EXPECT_EQ(interval.Value().interval, 30);
    ctx.defaultRemoteConfig.SetActiveValue("auto_report_interval", "");
    interval.Sync();
    EXPECT_EQ(interval.Value().interval, 90);
    EXPECT_FALSE(world->Logged("auto_report_interval", "RemoteConfig", LogSeverity::Error));
}

}  // namespace
}  // namespace kestro
