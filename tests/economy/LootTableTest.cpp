// The weighted loot draw: which roll lands on which entry, the final weights with luck, a negative
// final weight, an empty table, and the spread of many draws.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RewardConfigTestWorld.h"
#include "economy/LootTableVariable.h"
#include "engine/Random.h"

namespace kestro::testing {
namespace {

using Kestro::LootEntry;
using Kestro::LootTable;

// Feeds hand-made tables with chosen rolls, then with seeded random ones, and checks which entry
// comes back. An entry's final weight is its weight plus quality times luck, with negative results
// and values that are not numbers counted as 0. The entries' ranges lie end to end in table order,
// and a roll takes the first range whose end it does not exceed. The last tests go through the
// registered variable, which supplies the player's luck itself.
LootEntry Entry(const char* item, int amount, int weight, float quality = 0.f) {
    return LootEntry{{item, amount, 0}, weight, quality};
}

TEST(LootTable, RollsLandOnTheEntryWhoseRangeHoldsThem) {
    struct Case {
        const char* what;
        LootTable table;
        float luck, roll;
        int index;
    };
    // Weights 1 and 3 give the ranges 0 to 1 and 1 to 4, so the total is 4.
    const LootTable oneThree{{Entry("coins", 1, 1), Entry("dice", 1, 3)}};
    // Worked ends for the harder rows: quality 2 at luck 0.5 makes the first weight 1 + 2 * 0.5 =
    // 2, so 1.9 is still inside it. Weights 2, -5 and 2 end at 2, 2 and 4, so 2.5 reaches the
    // third entry. Quality 10 at luck -1 gives 1 - 10 = -9, counted as 0, so 0.5 goes to the
    // second.
    const Case cases[] = {
        {"the start of the first range", oneThree, 0, 0.f, 0},
        {"inside the first range", oneThree, 0, 0.5f, 0},
        {"a shared boundary belongs to the earlier entry", oneThree, 0, 1.f, 0},
        {"just past the boundary", oneThree, 0, 1.0001f, 1},
        {"the total is the last range's end", oneThree, 0, 4.f, 1},
        {"a trailing zero weight does not take the total",
         LootTable{{Entry("coins", 1, 1), Entry("dice", 1, 3), Entry("coins", 9, 0)}}, 0, 4.f, 1},
        {"a zero-weight first entry only on a roll of 0",
         LootTable{{Entry("coins", 1, 0), Entry("dice", 1, 2)}}, 0, 0.f, 0},
        {"a zero-weight first entry loses any other roll",
         LootTable{{Entry("coins", 1, 0), Entry("dice", 1, 2)}}, 0, 0.001f, 1},
        {"luck lengthens a range by its quality", LootTable{{Entry("coins", 1, 1, 2.f), Entry("dice", 1, 1)}},
         0.5f, 1.9f, 0},
        {"a roll outside every range falls back to the first", oneThree, 0, 7.f, 0},
        {"a negative final weight counts as 0, leaving the later ranges in place",
         LootTable{{Entry("coins", 1, 2), Entry("dice", 1, -5), Entry("coins", 3, 2)}}, 0, 2.5f, 2},
        {"negative luck starving an entry through its quality",
         LootTable{{Entry("coins", 1, 1, 10.f), Entry("dice", 1, 1)}}, -1.f, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto draw = c.table.GetRewardForRoll(c.luck, c.roll);
        ASSERT_TRUE(draw);
        EXPECT_EQ(draw->index, c.index);
        EXPECT_EQ(draw->entry, c.table.entries[size_t(c.index)].itemEntry);
    }
}

TEST(LootTable, FinalWeightsAndTotals) {
    // 1 + 2 * 0.5 = 2 here, and 1 - 4 * 1 = -3 below, which is raised to 0.
    EXPECT_FLOAT_EQ(Entry("coins", 1, 1, 2.f).GetFinalEntryWeight(0.5f), 2.f);
    EXPECT_FLOAT_EQ(Entry("coins", 1, 1, -4.f).GetFinalEntryWeight(1.f), 0.f);
    // An infinite quality with no luck is not a number: it must not count at all.
    EXPECT_FLOAT_EQ(Entry("coins", 1, 1, std::numeric_limits<float>::infinity()).GetFinalEntryWeight(0.f),
                    0.f);
    LootTable table{{Entry("coins", 1, 1), Entry("dice", 1, -3), Entry("coins", 1, 2, 1.f)}};
    // Without luck the total is 1 + 0 + 2 = 3. Luck 2 lengthens only the last entry, to 2 + 1 * 2
    // = 4, so the total becomes 5; the -3 never takes anything away from it.
    EXPECT_FLOAT_EQ(table.GetTotalWeights(0.f), 3.f);
    EXPECT_FLOAT_EQ(table.GetTotalWeights(2.f), 5.f);
}

TEST(LootTable, AnEmptyTableHasNoDraw) {
    engine::Random random(7);
    LootTable empty;
    EXPECT_FALSE(empty.GetReward(0.f, random));
    EXPECT_FALSE(empty.GetRewardForRoll(0.f, 0.f));
}

TEST(LootTable, DrawsFollowTheWeights) {
    engine::Random random(99);
    LootTable table{{Entry("coins", 1, 1), Entry("dice", 1, 3), Entry("coins", 2, 0)}};
    int counts[3] = {};
    // The seed is fixed, so the counts repeat from run to run. With 40000 draws the tolerance of
    // 0.015 is about seven standard deviations, wide enough for chance but not for a shifted
    // range.
    const int n = 40000;
    for (int i = 0; i < n; ++i) ++counts[table.GetReward(0.f, random)->index];
    EXPECT_NEAR(counts[0] / double(n), 0.25, 0.015);
    EXPECT_NEAR(counts[1] / double(n), 0.75, 0.015);
    EXPECT_LE(counts[2], 2);  // only an exact roll of the total's end could reach it, and it cannot
}

TEST(LootTable, AnyTableDrawsAnEntryItHolds) {
    engine::Random random(3);
    for (int t = 0; t < 300; ++t) {
        LootTable table;
        int n = random.Range(1, 12);
        // The amount equals the entry's position, which lets the check below prove that the
        // returned line and index belong together. Every seventh table has qualities around 1e30,
        // where the whole-number weights vanish in float precision. Tables whose final weights are
        // all 0 can come up too and must still draw.
        for (int i = 0; i < n; ++i)
            table.entries.push_back(Entry("coins", i, random.Range(-5, 20),
                                          random.Range(-3.f, 3.f) * (t % 7 == 0 ? 1e30f : 1.f)));
        float luck = random.Range(-2.f, 2.f);
        for (int d = 0; d < 20; ++d) {
            auto draw = table.GetReward(luck, random);
            ASSERT_TRUE(draw);
            ASSERT_GE(draw->index, 0);
            ASSERT_LT(draw->index, n);
            EXPECT_EQ(draw->entry.amount, draw->index);
        }
    }
}

class LootTableVariableTest : public RewardItemsTest {
  protected:
    FloatVariable& luck = registry.Create<FloatVariable>("Luck");
    Kestro::LootTableVariable& variable = registry.Create<Kestro::LootTableVariable>("LootTable_Test");
    void SetUp() override {
        // The luck is connected before EnableAll, so the variable is complete when it is enabled.
        variable._playerLootLuck = &luck;
        registry.EnableAll();
    }
};

TEST_F(LootTableVariableTest, AnEmptyTableAnswersNoneAndLogs) {
    EXPECT_FALSE(variable.GetReward());
    EXPECT_TRUE(world->Logged("LootTable_Test has no entries", "Kestro"));
}

TEST_F(LootTableVariableTest, DrawsWithThePlayersLuck) {
    // Without luck only the second entry has weight; with luck 1 only the first does.
    variable.SetValue(LootTable{{Entry("coins", 1, 0, 5.f), Entry("dice", 1, 5, -5.f)}});
    for (int i = 0; i < 20; ++i) EXPECT_EQ(variable.GetReward()->index, 1);
    // Luck 1 turns the weights around: 0 + 5 * 1 = 5 for the first entry and 5 - 5 * 1 = 0 for the
    // second. The variable reads the luck at each draw, so no new table is needed.
    luck.SetValue(1.f);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(variable.GetReward()->index, 0);
}

}  // namespace
}  // namespace kestro::testing
