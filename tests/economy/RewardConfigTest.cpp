// Reward lines and their remote lists, loot tables and special win rewards: what a line resolves to,
// which remote documents replace a value and which keep the last good one, both spellings of the
// special rewards, their won-games schedule, and the chest request's doubling.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "RewardConfigTestWorld.h"
#include "economy/ChestData.h"
#include "economy/ItemEntryArrayVariable.h"
#include "economy/LootTableVariable.h"
#include "economy/SpecialRewardsData_Configurable.h"
#include "engine/Random.h"

namespace kestro::testing {
namespace {

using Kestro::ItemEntry;
using Kestro::ItemEntryArray;

// Pushes remote texts into the reward configuration and checks what the game would then read. A
// fixture's Fetch stores a text under a key and fires the fetch event, on which the configurable
// variables update themselves. A document is taken whole or not at all: anything malformed, out of
// range or naming something that is not a game currency leaves the value from the last good
// document and logs an error. The remaining tests cover the parts that need no fetch: resolving
// single lines, the schedule of special rewards and the doubling of a chest.
TEST_F(RewardItemsTest, ALineResolvesOnlyToAGameCurrency) {
    registry.EnableAll();
    struct Case {
        const char* key;
        ItemResource* item;
        KestroResource* currency;
        bool logged;
    };
    // An unknown or empty key resolves to nothing and is not an error. A known item of the wrong
    // kind is one: the skin and the plain item give no resource item at all, while plain_resource
    // gives its item but no game currency.
    const Case cases[] = {
        {"coins", dynamic_cast<ItemResource*>(items.GetItem("coins")), &coins, false},
        {"unknown", nullptr, nullptr, false},
        {"", nullptr, nullptr, false},
        {"skin", nullptr, nullptr, true},
        {"plain", nullptr, nullptr, true},
        {"plain_resource", &plainResourceItem, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The log is not cleared between cases, so each one compares the error count with the
        // count before it.
        size_t before = ErrorsLogged();
        ItemEntry line{c.key, 50, 0};
        EXPECT_EQ(line.Item(items), c.item);
        EXPECT_EQ(line.KestroResource(items), c.currency);
        EXPECT_EQ(ErrorsLogged() > before, c.logged);
    }
    // The text is the currency's name and the amount. A line without a currency keeps the comma
    // and leaves the name empty, and its id of 3 does not appear.
    EXPECT_EQ((ItemEntry{"coins", 50, 0}.ToString(items)), "currency_coins,50");
    EXPECT_EQ((ItemEntry{"skin", 1, 3}.ToString(items)), ",1");
}

// Holds one reward list and one loot table, each with its own remote key but both listening to the
// same fetch event, so every Fetch makes both look at their text. Both get the item registry as
// well, because a line is accepted only if its item resolves to a currency.
class RewardListTest : public RewardItemsTest {
  protected:
    Kestro::ItemEntryArrayVariable_Configurable& list =
        registry.Create<Kestro::ItemEntryArrayVariable_Configurable>("Rewards_Test");
    Kestro::LootTableVariable_Configurable& table =
        registry.Create<Kestro::LootTableVariable_Configurable>("LootTable_Test");
    FloatVariable& luck = registry.Create<FloatVariable>("Luck");

    const ItemEntryArray designer{{{"coins", 10, 0}}};
    const Kestro::LootTable designerTable{{{{"coins", 10, 0}, 1, 0.f}}};

    void SetUp() override {
        list.key = "rewards_test";
        list._defaultValue = designer;
        list._items = &items;
        list._onFetch = &onFetch;
        table.key = "loot_test";
        table._defaultValue = designerTable;
        table._items = &items;
        table._playerLootLuck = &luck;
        table._onFetch = &onFetch;
        registry.EnableAll();
    }
    // The text has to be in place before the event fires, since the variables read it in response.
    void Fetch(const std::string& key, const std::string& text) {
        remote.SetActiveValue(key, text);
        onFetch.Invoke(true);
    }
};

TEST_F(RewardListTest, AnEmptyRemoteTextKeepsTheCurrentValueAndStillLogsTheUpdate) {
    Fetch("rewards_test", R"({"ItemsEntries":[{"item":"dice","amount":3,"id":0}]})");
    // The fetched dice differ from the designer's coins, so keeping the current value cannot be
    // confused with falling back to the default.
    ASSERT_EQ(list.Value(), (ItemEntryArray{{{"dice", 3, 0}}}));
    world->logs.clear();
    Fetch("rewards_test", "");
    EXPECT_EQ(list.Value(), (ItemEntryArray{{{"dice", 3, 0}}}));
    // The logged text is the value that was kept, written out again, and not the empty text that
    // arrived.
    EXPECT_TRUE(world->Logged(
        "Updating config variable rewards_test with value: {\"ItemsEntries\":[{\"item\":\"dice\"",
        "RemoteConfig", LogSeverity::Debug));
}

TEST_F(RewardListTest, AGoodDocumentReplacesTheValue) {
    // The first line has no id and reads back with id 0.
    Fetch("rewards_test",
          R"({"ItemsEntries":[{"item":"coins","amount":50},{"item":"dice","amount":2,"id":0}]})");
    EXPECT_EQ(list.Value(), (ItemEntryArray{{{"coins", 50, 0}, {"dice", 2, 0}}}));
    Fetch("loot_test",
          R"({"entries":[{"itemEntry":{"item":"dice","amount":1,"id":0},"weight":2,"quality":0.5},
                                      {"itemEntry":{"item":"coins","amount":9,"id":0},"weight":-1,"quality":0}]})");
    ASSERT_EQ(table.Value().entries.size(), 2u);
    EXPECT_FLOAT_EQ(table.Value().entries[0].quality, 0.5f);
    EXPECT_EQ(table.Value().entries[1].weight, -1);  // a negative weight is the table's to count as 0
    EXPECT_EQ(ErrorsLogged(), 0u);
}

// A list line or a loot-table line, wrapped into a document of the kind.
std::string ListOf(const std::string& line) {
    return R"({"ItemsEntries":[)" + line + "]}";
}
// The arguments are pasted in as raw JSON, so a case can pass a quoted "2", 1.5 or 1e300 where a
// plain number belongs.
std::string TableOf(const std::string& itemEntry, const std::string& weight = "1",
                    const std::string& quality = "0") {
    return R"({"entries":[{"itemEntry":)" + itemEntry + R"(,"weight":)" + weight + R"(,"quality":)" +
           quality + "}]}";
}

TEST_F(RewardListTest, ABadDocumentKeepsTheLastGoodValueAndLogs) {
    std::string manyLines;
    // Each of the 300 lines would be accepted on its own, so only their number can be the reason
    // for a refusal.
    for (int i = 0; i < 300; ++i) manyLines += std::string(i ? "," : "") + R"({"item":"coins","amount":1})";
    // A single line again, but with 70000 characters of padding, which makes the text large while
    // the reward in it stays small.
    std::string hugeText = ListOf(R"({"item":"coins","amount":1,"pad":")" + std::string(70000, 'x') + "\"}");
    struct Case {
        const char* what;
        const char* key;
        std::string text;
    };
    // Most of the list cases break a single rule in a line that would otherwise pass. 2000000000
    // as an amount or weight fits into 32 bits and is refused for its size, 1e20 does not fit at
    // all, and 1e300 is a valid JSON number that a float cannot hold.
    const Case cases[] = {
        {"not JSON", "rewards_test", "{\"ItemsEntries\":["},
        {"not an object", "rewards_test", "[1,2]"},
        {"lines not a list", "rewards_test", R"({"ItemsEntries":{"item":"coins"}})"},
        {"no list at all", "rewards_test", R"({"items":[]})"},
        {"an amount as text", "rewards_test", ListOf(R"({"item":"coins","amount":"5"})")},
        {"a fractional amount", "rewards_test", ListOf(R"({"item":"coins","amount":2.5})")},
        {"an amount beyond 32 bits", "rewards_test", ListOf(R"({"item":"coins","amount":1e20})")},
        {"a negative amount", "rewards_test", ListOf(R"({"item":"coins","amount":-5})")},
        {"a huge amount", "rewards_test", ListOf(R"({"item":"coins","amount":2000000000})")},
        {"an unknown item", "rewards_test", ListOf(R"({"item":"gems","amount":5})")},
        {"a special item", "rewards_test", ListOf(R"({"item":"skin","amount":1,"id":4})")},
        {"a resource that is not a currency", "rewards_test",
         ListOf(R"({"item":"plain_resource","amount":1})")},
        {"an item key as a number", "rewards_test", ListOf(R"({"item":5,"amount":1})")},
        {"too many lines", "rewards_test", ListOf(manyLines)},
        {"a huge text", "rewards_test", hugeText},
        {"a table without entries", "loot_test", R"({"entries":[]})"},
        {"a table line naming an unknown item", "loot_test", TableOf(R"({"item":"gems","amount":1})")},
        {"a weight as text", "loot_test", TableOf(R"({"item":"coins","amount":1})", "\"2\"")},
        {"a fractional weight", "loot_test", TableOf(R"({"item":"coins","amount":1})", "1.5")},
        {"a quality beyond any float", "loot_test", TableOf(R"({"item":"coins","amount":1})", "1", "1e300")},
        {"a huge weight", "loot_test", TableOf(R"({"item":"coins","amount":1})", "2000000000")},
        {"a table entry without its line", "loot_test", R"({"entries":[{"weight":1}]})"},
    };
    // The last good values are remote ones, so the default could not stand in for them.
    Fetch("rewards_test", ListOf(R"({"item":"dice","amount":7})"));
    Fetch("loot_test", TableOf(R"({"item":"dice","amount":7})"));
    const auto goodList = list.Value();
    const auto goodTable = table.Value();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t before = ErrorsLogged();
        Fetch(c.key, c.text);
        // The frame gives anything deferred by the fetch the chance to run before the values are
        // compared.
        world->Frames(1);
        // Both values are compared whichever key was fetched, so a bad list must not disturb the
        // table either, nor the other way round.
        EXPECT_EQ(list.Value(), goodList);
        EXPECT_EQ(table.Value(), goodTable);
        EXPECT_GT(ErrorsLogged(), before);
        // An audience override is held to the same rule.
        list.LoadOverride(c.text);
        // Every text goes to both variables here. One written for the other kind lacks the member
        // this one needs, so it has to be refused as well.
        table.LoadOverride(c.text);
        EXPECT_EQ(list.Value(), goodList);
        EXPECT_EQ(table.Value(), goodTable);
    }
}

TEST_F(RewardListTest, RandomDocumentsNeverLeaveABadValue) {
    const std::string seeds[] = {ListOf(R"({"item":"coins","amount":50,"id":0})"),
                                 TableOf(R"({"item":"dice","amount":2,"id":0})", "3", "0.5")};
    // Mostly JSON punctuation, digits and letters from the member names, so that many edits give
    // text that is nearly valid and gets past the first checks.
    const char alphabet[] =
        "{}[]\",:-.0123456789eE aeimnorstuy_ItemsEntriesntrieswightqualityamountcoinsdice";
    engine::Random random(2024);
    for (int round = 0; round < 2000; ++round) {
        std::string text = seeds[round % 2];
        // Each edit removes at most one character and there are only a few of them, so the text
        // never becomes empty and a position to edit always exists.
        int edits = random.Range(1, 6);
        for (int e = 0; e < edits; ++e) {
            int at = random.Range(0, int(text.size()));
            // The - 1 leaves out the terminating zero of the character array.
            char c = alphabet[random.Range(0, int(sizeof(alphabet) - 1))];
            switch (random.Range(0, 3)) {
                case 0:
                    text.insert(size_t(at), 1, c);
                    break;
                case 1:
                    text.erase(size_t(at), 1);
                    break;
                default:
                    text[size_t(at)] = c;
            }
        }
        // The same text goes to both keys, so in every round at least one variable starts from a
        // seed made for the other kind.
        Fetch("rewards_test", text);
        Fetch("loot_test", text);
        // Whatever was taken must be usable: every line a currency, every table drawable.
        for (const ItemEntry& line : list.Value().ItemsEntries) {
            ASSERT_NE(line.KestroResource(items), nullptr) << text;
            ASSERT_GE(line.amount, 0) << text;
        }
        // A draw must succeed on whatever the table now holds, be it a changed document or the
        // value from an earlier round. The next line draws again, so it may look at a different
        // entry.
        ASSERT_TRUE(table.GetReward()) << text;
        ASSERT_NE(table.GetReward()->entry.KestroResource(items), nullptr) << text;
    }
}

// Works on reward settings kept per game mode. The default knows only the mode "bot" while most
// remote texts use "solo", which makes it visible whether a document replaced the whole value.
class SpecialRewardsTest : public RewardItemsTest {
  protected:
    SpecialRewardsData_Configurable& special =
        registry.Create<SpecialRewardsData_Configurable>("SpecialRewards");
    // Each pair of braces is one reward: whether it is added to the rewards, its start level and
    // its level interval. The wheel comes first and the scratch reward second.
    const SpecialRewardsData designer{{"bot", {{true, 3, 5}, {false, 10, 0}}}};

    void SetUp() override {
        special.key = "special_rewards";
        special._defaultValue = designer;
        special._onFetch = &onFetch;
        registry.EnableAll();
    }
    void Fetch(const std::string& text) {
        remote.SetActiveValue("special_rewards", text);
        onFetch.Invoke(true);
    }
    // Counts only warnings on the RemoteConfig channel, so messages from elsewhere do not disturb
    // the differences taken below.
    size_t WarningsLogged() const {
        size_t n = 0;
        for (const LogData& l : world->logs)
            if (l.severity == LogSeverity::Warning && l.channel == "RemoteConfig") ++n;
        return n;
    }
};

TEST_F(SpecialRewardsTest, EitherSpellingReadsAndSnakeCaseWins) {
    struct Case {
        const char* what;
        const char* text;
        RewardData wheel;
        size_t warnings;
    };
    // The spelling is settled for each name separately, and each name given twice costs one
    // warning: start_level with startLevel and add_to_rewards with addToRewards make 2. When the
    // reward itself is given twice, the snake_case object wins whole and nothing is merged from
    // the other, so the start level is 4 and the rest keep their defaults.
    const Case cases[] = {
        {"snake_case",
         R"({"solo":{"wheel_reward":{"add_to_rewards":true,"start_level":4,"level_interval":2}}})",
         {true, 4, 2},
         0},
        {"camelCase",
         R"({"solo":{"wheelReward":{"addToRewards":true,"startLevel":4,"levelInterval":2}}})",
         {true, 4, 2},
         0},
        {"mixed, one spelling per member",
         R"({"solo":{"wheelReward":{"add_to_rewards":true,"startLevel":4,"level_interval":2}}})",
         {true, 4, 2},
         0},
        {"both spellings of a member",
         R"({"solo":{"wheel_reward":{"start_level":4,"startLevel":9,"add_to_rewards":true,"addToRewards":false}}})",
         {true, 4, 0},
         2},
        {"both spellings of a reward",
         R"({"solo":{"wheelReward":{"startLevel":9},"wheel_reward":{"start_level":4}}})",
         {false, 4, 0},
         1},
        {"absent members keep their defaults", R"({"solo":{}})", {false, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t before = WarningsLogged();
        Fetch(c.text);
        const SpecialRewardsGamemodeData* solo = special.Find("solo");
        ASSERT_NE(solo, nullptr);
        EXPECT_EQ(solo->wheelReward, c.wheel);
        // The remote document replaces all modes at once, so the default's "bot" is gone and not
        // merged in.
        EXPECT_EQ(special.Find("bot"), nullptr);
        EXPECT_EQ(WarningsLogged() - before, c.warnings);
    }
}

TEST_F(SpecialRewardsTest, WritesOnlySnakeCase) {
    // The input is camelCase throughout, so any snake_case name in the output comes from the
    // writer. The scratch reward is empty, yet its name has to be written too.
    Fetch(
        R"({"solo":{"wheelReward":{"addToRewards":true,"startLevel":4,"levelInterval":2},"scratchReward":{}}})");
    const std::string written = special.DisplayValue();
    for (const char* camel : {"wheelReward", "scratchReward", "addToRewards", "startLevel", "levelInterval"})
        EXPECT_EQ(written.find(camel), std::string::npos) << written;
    for (const char* snake :
         {"wheel_reward", "scratch_reward", "add_to_rewards", "start_level", "level_interval"})
        EXPECT_NE(written.find(snake), std::string::npos) << written;
    // What is written reads back as the same value.
    EXPECT_EQ(CustomSerializer_SpecialRewards::Deserialize(written), special.Value());
}

TEST_F(SpecialRewardsTest, AnEmptyOrBadTextKeepsTheLastGoodValue) {
    Fetch(R"({"solo":{"scratch_reward":{"start_level":2}}})");
    const SpecialRewardsData good = special.Value();
    // Makes sure the good value is not the default; otherwise a fallback to the default would pass
    // unnoticed below.
    ASSERT_NE(good, designer);
    std::string manyModes = "{";
    // A hundred modes, "m0" to "m99", each with an empty object, which is valid for a single mode;
    // only their number is too large.
    for (int i = 0; i < 100; ++i)
        manyModes += std::string(i ? "," : "") + "\"m" + std::to_string(i) + "\":{}";
    manyModes += "}";
    // Nothing is converted between types: 3.5 is not rounded to a level, "3" is not read as a
    // number, and neither 1 nor "true" stands for a boolean. A mode without a name is refused like
    // the rest.
    const std::string cases[] = {"",
                                 "{",
                                 "[]",
                                 "5",
                                 R"({"solo":3})",
                                 R"({"solo":{"wheel_reward":[]}})",
                                 R"({"solo":{"wheel_reward":{"start_level":"3"}}})",
                                 R"({"solo":{"wheel_reward":{"start_level":3.5}}})",
                                 R"({"solo":{"wheel_reward":{"level_interval":1e12}}})",
                                 R"({"solo":{"wheel_reward":{"add_to_rewards":1}}})",
                                 R"({"solo":{"wheelReward":{"addToRewards":"true"}}})",
                                 R"({"":{}})",
                                 manyModes};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        size_t before = ErrorsLogged();
        Fetch(text);
        EXPECT_EQ(special.Value(), good);
        // The empty text is the one case that keeps the value without an error, because it means
        // that nothing was set.
        EXPECT_EQ(ErrorsLogged() > before, !text.empty());
    }
}

TEST(RewardData, IsDueOnItsWonGamesSchedule) {
    struct Case {
        int startLevel, levelInterval;
        std::vector<int> due;  // among wins 0..12
    };
    // A reward is due at its start level and then each time the wins past it are a multiple of the
    // interval: start 3 with interval 2 gives 3, 5, 7, 9 and 11. Interval 0 means once only, at
    // the start itself. Before the start nothing is due, so a start of 20 leaves the list empty
    // for 0 to 12 wins.
    const Case cases[] = {
        {3, 0, {3}},
        {3, -1, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {3, 2, {3, 5, 7, 9, 11}},
        {3, -2, {3, 5, 7, 9, 11}},  // a negative interval acts as its size
        {0, 5, {0, 5, 10}},
        {20, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startLevel) + " every " + std::to_string(c.levelInterval));
        std::vector<int> due;
        // The flag is true here and false in the two checks at the end, and the schedule works in
        // both: IsDue answers for the date alone, not for whether the reward is switched on.
        RewardData reward{true, c.startLevel, c.levelInterval};
        for (int won = 0; won <= 12; ++won)
            if (reward.IsDue(won)) due.push_back(won);
        EXPECT_EQ(due, c.due);
    }
    // 2^32 - 1 wins past the start: a multiple of 3, not of 7, without overflowing.
    EXPECT_TRUE((RewardData{false, INT_MIN, 3}.IsDue(INT_MAX)));
    // 4294967295 = 7 * 613566756 + 3, so a remainder of 3 is left. The distance does not fit into
    // an int and has to be computed in a wider type.
    EXPECT_FALSE((RewardData{false, INT_MIN, 7}.IsDue(INT_MAX)));
}

TEST_F(RewardItemsTest, AChestOffersDoublingOnlyForLinesThatCanBeDoubled) {
    registry.EnableAll();
    struct Case {
        const char* what;
        std::vector<kestro::ItemEntry> items;
        bool canDouble, offered;
    };
    // Two conditions have to hold: doubling is allowed for the chest, and at least one line is a
    // currency. A skin next to coins does not block the offer, but a skin alone or an empty chest
    // gives nothing to double.
    const Case cases[] = {
        {"currencies", {{"coins", 50}, {"dice", 2}}, true, true},
        {"doubling switched off", {{"coins", 50}}, false, false},
        {"only a skin", {{"skin", 1, 4}}, true, false},
        {"a skin and coins", {{"skin", 1, 4}, {"coins", 50}}, true, true},
        {"nothing inside", {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChestData chest{c.items, "collectibles_rewards", {}, {}, c.canDouble};
        EXPECT_EQ(chest.CanOfferDouble(items), c.offered);
    }
    ChestData chest{{{"skin", 1, 4}, {"coins", 50}, {"dice", INT_MAX - 1}}, "cascading_offer", {}, {}};
    // Every line comes back, in order, whether or not it was doubled. The skin stays at 1, the
    // coins go from 50 to 100, and the dice at INT_MAX - 1 stop at INT_MAX instead of wrapping to
    // a negative amount.
    auto doubled = chest.DoubledItems(items);
    ASSERT_EQ(doubled.size(), 3u);
    EXPECT_EQ(doubled[0].amount, 1);
    EXPECT_EQ(doubled[1].amount, 100);
    EXPECT_EQ(doubled[2].amount, INT_MAX);
    // The placement is the chest's own source name behind the prefix "double_chest_", so the
    // doubling can be told apart by where the chest came from.
    EXPECT_EQ(chest.DoublePlacement(), "double_chest_cascading_offer");
    // The chest was built without a delay, so 2.0 is the member's default.
    EXPECT_FLOAT_EQ(chest.showCollectDelay, 2.0f);
}

}  // namespace
}  // namespace kestro::testing
