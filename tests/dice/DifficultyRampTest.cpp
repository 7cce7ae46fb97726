// The difficulty ramps: entry lookup by game number, value lists, and remote tables that may be bad.
#include <gtest/gtest.h>

#include <set>

#include "dice/DifficultyRamp.h"
#include "foundation/Events.h"
#include "support/TestContext.h"

namespace kestro::testing {
namespace {

// FindEntryIndex compiles against this bare struct, so the lookup reads nothing from an entry but
// its gameNumber list.
struct Entry {
    std::vector<int> gameNumber;
};

// One number matches only itself and two form a range with both ends included. When nothing
// matches, the entry with the greatest last number is taken.
TEST(DifficultyRampLookupTest, FirstMatchThenGreatestLastNumber) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> entries;
        int game;
        int expected;
    };
    // In the gap case, game 4 lies in neither 5 to 9 nor 1 to 2. The last numbers are 9 and 2, so
    // index 0 wins although 2 is nearer to 4. The answer -1 is kept for tables in which no entry
    // has a number.
    const Case cases[] = {
        {"single number", {{1}, {2, 4}, {5, 9}}, 1, 0},
        {"inside a range", {{1}, {2, 4}, {5, 9}}, 3, 1},
        {"range end included", {{1}, {2, 4}, {5, 9}}, 9, 2},
        {"past the end keeps the last step", {{1}, {2, 4}, {5, 9}}, 12, 2},
        {"first match wins over overlap", {{1, 3}, {2, 6}}, 2, 0},
        {"gap takes the greatest last number, not the nearest", {{5, 9}, {1, 2}}, 4, 0},
        {"three numbers never match directly", {{1, 2, 3}, {7}}, 2, 1},
        {"three numbers count by their last in the fallback", {{1, 2, 9}, {7}}, 20, 0},
        {"tie on the last number takes the later entry", {{1, 5}, {3, 5}}, 7, 1},
        {"entries without numbers are skipped", {{}, {2}}, 5, 1},
        {"no entry with numbers", {{}, {}}, 1, -1},
        {"empty table", {}, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Entry> entries;
        for (const auto& g : c.entries) entries.push_back({g});
        EXPECT_EQ(difficulty_ramp::FindEntryIndex(entries, c.game), c.expected);
    }
}

TEST(DifficultyRampLookupTest, ValueListsAreZeroAValueOrAFreshDrawInTheRange) {
    // The fixed seed makes the 200 draws below the same in each run.
    engine::Random random(7);
    EXPECT_EQ(difficulty_ramp::GetValue({}, random), 0.0f);
    EXPECT_EQ(difficulty_ramp::GetValue({0.4f}, random), 0.4f);
    // The set keeps distinct values only, so a value drawn once and then reused would leave it
    // with a single element.
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) {
        float v = difficulty_ramp::GetValue({0.2f, 0.6f, 0.9f}, random);  // the third element is ignored
        ASSERT_GE(v, 0.2f);
        ASSERT_LE(v, 0.6f);
        seen.insert(v);
    }
    EXPECT_GT(seen.size(), 100u);  // drawn anew at each read
}

constexpr const char* kKey = "difficulty_ramp_opponent";
constexpr const char* kSoloKey = "difficulty_ramp_solo";
// Game 1 is covered by this table and by the remote one, but with a botWisdom of 0.25 here and
// 0.75 there, so one read tells which table is in force.
constexpr const char* kDefault =
    R"({"gamesData":[{"gameNumber":[1,100],"gameData":{"userLuckiness":[0.5],"botWisdom":[0.25]}}]})";
constexpr const char* kRemote =
    R"({"gamesData":[{"gameNumber":[1],"gameData":{"userLuckiness":[0.9],"botWisdom":[0.75]}}]})";

class DifficultyRampRemoteTest : public GameTest {
  protected:
    BoolEvent* onFetch = nullptr;
    OpponentDifficulty_Configurable* ramp = nullptr;
    SoloDifficulty_Configurable* solo = nullptr;

    // Keys, event and default tables are filled in before EnableAll, so the assets are complete
    // when they are enabled. Both listen to the same event and differ by key.
    void SetUp() override {
        onFetch = &registry.Create<BoolEvent>("OnFetch");
        ramp = &registry.Create<OpponentDifficulty_Configurable>("OpponentDifficulty");
        ramp->key = kKey;
        ramp->_onFetch = onFetch;
        ramp->_defaultValue = CustomSerializer_JSON<DifficultyRampUpOpponent>::Deserialize(kDefault);
        solo = &registry.Create<SoloDifficulty_Configurable>("SoloDifficulty");
        solo->key = kSoloKey;
        solo->_onFetch = onFetch;
        // The only entry is for game 1, so a later game reaches it through the fallback.
        solo->_defaultValue.gamesData = {{{1}, {0.3f}}};
        registry.EnableAll();
    }
    // The text is stored before the event is raised, because the assets read it while the event
    // runs. Callers can check the new table as soon as this returns.
    void Fetch(const char* key, const std::string& text) {
        ctx.defaultRemoteConfig.SetActiveValue(key, text);
        onFetch->Invoke(true);
    }
    // Both tables hold a single botWisdom value, so the result does not depend on the random
    // generator.
    float Wisdom() {
        return OpponentDifficultyVariable::GetValue(ramp->GetGameData(1).botWisdom, ctx.random);
    }
};

TEST_F(DifficultyRampRemoteTest, FetchReplacesTheTableAndAnEmptyTextKeepsIt) {
    EXPECT_FLOAT_EQ(Wisdom(), 0.25f);
    Fetch(kKey, kRemote);
    EXPECT_FLOAT_EQ(Wisdom(), 0.75f);
    Fetch(kKey, "");
    EXPECT_FLOAT_EQ(Wisdom(), 0.75f);  // the remote table stays, not the default
}

TEST_F(DifficultyRampRemoteTest, UnusableRemoteTablesKeepTheCurrentOneAndLog) {
    // A good remote table goes in first: 0.75 after a bad text then means that the current table
    // was kept, while a fall back to the default would read 0.25.
    Fetch(kKey, kRemote);
    // Only the first text fails to parse. The others are valid JSON with a wrong shape or unusable
    // numbers, so a successful parse is not enough to accept a table.
    const char* bad[] = {
        "{\"gamesData\":[{",                                      // not JSON
        "[1,2]",                                                  // not an object
        "{\"gamesData\":[]}",                                     // no entries
        "{\"gamesData\":[{\"gameNumber\":[]}]}",                  // no entry with a game number
        "{\"gamesData\":[{\"gameNumber\":\"one\"}]}",             // wrong type
        "{\"gamesData\":[{\"gameNumber\":[1],\"gameData\":3}]}",  // wrong type inside
        "{\"gamesData\":[{\"gameNumber\":[1e20]}]}",              // beyond an int
        "{\"gamesData\":[{\"gameNumber\":[2.7,9]}]}",             // not a whole number
        "{\"gamesData\":[{\"gameNumber\":[1,4294967297]}]}",      // would wrap to 1
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Without this, a message logged for an earlier text would satisfy the log check. The
        // table itself is not restored between rounds, so each text must leave it intact for the
        // next one.
        world->logs.clear();
        Fetch(kKey, text);
        EXPECT_FLOAT_EQ(Wisdom(), 0.75f);
        EXPECT_TRUE(world->Logged(kKey, "RemoteConfig"));
        ASSERT_FALSE(ramp->Value().gamesData.empty());
    }
}

TEST_F(DifficultyRampRemoteTest, SoloTableLogsEverySyncAndDrawsItsLuckiness) {
    // Even an empty text is logged, with nothing after the colon, and the default table stays:
    // game 5 is past its only entry and still reads 0.3.
    Fetch(kSoloKey, "");
    EXPECT_TRUE(world->Logged("Updating config variable difficulty_ramp_solo with value: ", "RemoteConfig"));
    EXPECT_FLOAT_EQ(solo->GetLuckiness(5), 0.3f);
    Fetch(
        kSoloKey,
        R"({"gamesData":[{"gameNumber":[1,4],"userLuckiness":[0.1]},{"gameNumber":[5],"userLuckiness":[0.2,0.4]}]})");
    EXPECT_FLOAT_EQ(solo->GetLuckiness(4), 0.1f);
    // Game 5 now matches the second entry, whose two values are the bounds of a draw, so only the
    // range can be checked.
    float v = solo->GetLuckiness(5);
    EXPECT_GE(v, 0.2f);
    EXPECT_LE(v, 0.4f);
}

TEST_F(DifficultyRampRemoteTest, AnEmptyDesignerTableReadsZeroWithALog) {
    auto& empty = registry.Create<OpponentDifficultyVariable>("EmptyRamp");
    // With no entry to return, GetGameData still gives data with empty lists, which GetValue reads
    // as 0, so the caller gets a usable result and a log line.
    const auto& data = empty.GetGameData(3);
    EXPECT_TRUE(data.botWisdom.empty());
    EXPECT_EQ(OpponentDifficultyVariable::GetValue(data.userLuckiness, ctx.random), 0.0f);
    EXPECT_TRUE(world->Logged("has no entry for game 3", "Kestro"));
}

}  // namespace
}  // namespace kestro::testing
