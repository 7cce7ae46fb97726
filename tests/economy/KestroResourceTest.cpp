// Currencies: spending and awarding with their reports, the start balance of a first start, and the
// item registry that resolves reward keys.
#include <climits>

#include "economy/Item.h"
#include "economy/Items.h"
#include "foundation/StorageSystem.h"
#include "shell/ProgressTestWorld.h"

namespace kestro::testing {
namespace {

// Exercises a currency through its public calls and reads the result from the balance, the
// recorded analytics events and the log. Every test starts from level 4, 10 dice and an empty
// event list. A spend is reported twice, once during the call and once from a queue that needs a
// frame, so the tests run a frame before they count. The later tests cover the start balance
// applied on the init event and the lookup from reward keys to items, including names that are
// missing or used twice.
class KestroResourceTest : public ProgressTest {
  protected:
    void SetUp() override {
        ProgressTest::SetUp();
        level->SetValue(4);
        dice->SetValue(10);
        // The frame sends whatever the two assignments queued before the list is cleared;
        // otherwise those events could turn up in a test's own counts.
        world->Frames(1);
        analytics.events.clear();
    }
    // Returns a snapshot of the sinks recorded so far, so callers ask again after each frame.
    std::vector<const engine::RecordingAnalyticsSink::Event*> Sinks() const {
        return analytics.Named("resource_sink");
    }
};

TEST_F(KestroResourceTest, SpendCoversOnlyWhatTheBalanceHolds) {
    struct Case {
        int balance, amount;
        bool spent;
        int after;
    };
    // Spending the exact balance works, 10 - 10 = 0, while 11 out of 10 is refused whole and
    // leaves 10. An amount of 0 counts as a successful spend, even on an empty balance, and is
    // reported like any other.
    const Case cases[] = {
        {10, 10, true, 0}, {10, 11, false, 10}, {10, 0, true, 10}, {0, 0, true, 0}, {10, 3, true, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " - " + std::to_string(c.amount));
        dice->SetValue(c.balance);
        analytics.events.clear();
        EXPECT_EQ(dice->TrySpend(c.amount, "booster"), c.spent);
        EXPECT_EQ(dice->Value(), c.after);
        world->Frames(1);  // the currency's own report waits for the dispatcher
        // A successful spend gives two sinks, the game's and the currency's own. A refused one
        // gives none, even after the frame.
        EXPECT_EQ(Sinks().size(), c.spent ? 2u : 0u);
        EXPECT_TRUE(analytics.Named("resource_source").empty());
    }
}

TEST_F(KestroResourceTest, OneSpendSendsTheGamesReportAtOnceAndTheCurrencysOwnLater) {
    // With 10 dice, spending 4 gives a balance before the spend of 10 in both reports and a
    // remaining balance of 6 in the second.
    ASSERT_TRUE(dice->TrySpend(4, "booster_bonus_roll"));
    ASSERT_EQ(Sinks().size(), 1u);
    const auto* game = Sinks()[0];
    EXPECT_EQ(ParamNames(*game),
              (Names{"type", "total_game_number", "currency_type", "amount", "pre_sink_balance", "level"}));
    EXPECT_EQ(*game->Find("type"), S("booster_bonus_roll"));
    EXPECT_EQ(*game->Find("currency_type"), S("currency_dice"));
    EXPECT_EQ(*game->Find("pre_sink_balance"), I(10));

    // The amounts belong to the moment of the spend, but the level does not: raised to 5 before
    // the frame, it appears as 5 in the queued report.
    level->SetValue(5);  // read when the queued report is sent
    world->Frames(1);
    ASSERT_EQ(Sinks().size(), 2u);
    const auto* own = Sinks()[1];
    EXPECT_EQ(ParamNames(*own),
              (Names{"currency", "balance", "amount", "pre_sink_balance", "source", "level"}));
    EXPECT_EQ(*own->Find("currency"), S("currency_dice"));
    EXPECT_EQ(*own->Find("balance"), I(6));
    EXPECT_EQ(*own->Find("amount"), I(4));
    EXPECT_EQ(*own->Find("pre_sink_balance"), I(10));
    EXPECT_EQ(*own->Find("source"), S("booster_bonus_roll"));
    EXPECT_EQ(*own->Find("level"), I(5));
}

TEST_F(KestroResourceTest, CurrencysOwnReportCarriesItsAdditionalValuesAndCanBeOff) {
    auto& extra = registry.Create<ResourceAdditionalAnalyticsData>("DiceAnalyticsData");
    // The number after the name selects which value counts: 0 the text, 1 the integer, 2 the
    // fraction. Entries without a name, or without a value of the selected type, are left out, so
    // of these five only campaign, tier and ratio reach the report, in this order and after the
    // fixed parameters.
    extra.entries = {{"campaign", 0, std::string("spring"), {}, {}},
                     {"tier", 1, {}, int64_t(3), {}},
                     {"ratio", 2, {}, {}, 0.5},
                     {"", 0, std::string("unnamed"), {}, {}},
                     {"unset", 1, std::string("text for an integer entry"), {}, {}}};
    dice->AdditionalAnalyticsData = &extra;
    dice->TrySpend(1, "shop");
    world->Frames(1);
    ASSERT_EQ(Sinks().size(), 2u);
    EXPECT_EQ(ParamNames(*Sinks()[1]), (Names{"currency", "balance", "amount", "pre_sink_balance", "source",
                                              "level", "campaign", "tier", "ratio"}));
    EXPECT_EQ(*Sinks()[1]->Find("ratio"), AnalyticsValue(0.5));

    analytics.events.clear();
    dice->_autoReportAnalyticsData = false;
    dice->TrySpend(1, "shop");
    world->Frames(1);
    EXPECT_EQ(Sinks().size(), 1u);  // the game's report only
}

TEST_F(KestroResourceTest, AwardSendsExactlyOneSourceReport) {
    // An award of 0 changes nothing but still sends its report, with an amount of 0.
    for (int amount : {25, 0}) {
        SCOPED_TRACE(amount);
        analytics.events.clear();
        const int before = coins->Value();
        coins->Award(amount, "match_completed");
        world->Frames(1);
        EXPECT_EQ(coins->Value(), before + amount);
        auto sources = analytics.Named("resource_source");
        ASSERT_EQ(sources.size(), 1u);
        EXPECT_EQ(ParamNames(*sources[0]), (Names{"type", "total_game_number", "currency_type", "amount",
                                                  "pre_source_balance", "level"}));
        EXPECT_EQ(*sources[0]->Find("amount"), I(amount));
        EXPECT_EQ(*sources[0]->Find("pre_source_balance"), I(before));
        EXPECT_EQ(*sources[0]->Find("currency_type"), S("currency_coins"));
        EXPECT_EQ(*sources[0]->Find("level"), I(4));
    }
}

TEST_F(KestroResourceTest, NegativeAmountsAreRefusedAndLogged) {
    // A refused amount leaves no trace in analytics, neither at once nor after the frame; the log
    // line is the only sign of it.
    EXPECT_FALSE(dice->TrySpend(-5, "bad_offer"));
    dice->Award(-5, "bad_reward");
    world->Frames(1);
    EXPECT_EQ(dice->Value(), 10);
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_TRUE(world->Logged("must not be negative", "Kestro"));
}

TEST_F(KestroResourceTest, AwardStopsAtTheLargestBalanceInsteadOfWrapping) {
    coins->SetValue(INT_MAX - 10);
    coins->Award(100, "purchase");
    EXPECT_EQ(coins->Value(), INT_MAX);
    // The report carries what was really added, 10, and not the 100 asked for, so reported amounts
    // still add up to the balance. It is there without a frame having run.
    EXPECT_EQ(*analytics.Named("resource_source")[0]->Find("amount"), I(10));
    EXPECT_TRUE(world->Logged("capped", "Kestro"));
}

TEST_F(KestroResourceTest, BalanceChangeNotifiesOnTheNextFrame) {
    int heard = 0;
    auto sub = coins->Subscribe([&] { ++heard; });
    coins->Award(5, "gift");
    // The value changes at once but subscribers hear of it a frame later, so code that reacts
    // through Subscribe must not expect to run inside Award.
    EXPECT_EQ(heard, 0);
    world->Frames(1);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(coins->isDirty());
}

TEST_F(KestroResourceTest, StartBalanceOnlyOnAFirstStart) {
    auto& storage = registry.Get<StorageSystem>(assets::StorageSystem);
    auto& systemsInitialized = registry.Get<SimpleEvent>(assets::MainInitHandled);
    auto& start = registry.Create<IntVariable>("TicketsStart");
    start._defaultValue = 3;
    // Copies the default of 3 into the current value, which is what the tickets then take as their
    // start balance.
    start.SetDefaultValue();
    auto& tickets = registry.Get<KestroResource>(economy_assets::Tickets);
    tickets._start = &start;

    coins->SetValue(0);
    systemsInitialized.Invoke();  // nothing stored: a first start
    EXPECT_EQ(coins->Value(), 100);
    EXPECT_EQ(tickets.Value(), 3);

    // With the flag set the same event must leave the coins at 0: a player who spent everything is
    // not given the start balance again.
    storage.migrated = true;  // stored state, even a balance of 0, stands
    coins->SetValue(0);
    systemsInitialized.Invoke();
    EXPECT_EQ(coins->Value(), 0);
}

TEST_F(KestroResourceTest, RegistryResolvesRewardKeys) {
    auto& items = registry.Get<Items>(economy_assets::Items);
    EXPECT_EQ(items.GetItem(""), nullptr);
    EXPECT_EQ(items.GetItem("gems"), nullptr);
    EXPECT_EQ(items.GetKestroResource("gems"), nullptr);
    EXPECT_EQ(items.GetKestroResource("coins"), coins);
    EXPECT_EQ(items.GetKestroResource("dice"), dice);
    EXPECT_EQ(items.GetItemResourceKey(dice), "dice");
    // A currency can exist in the registry without an item that refers to it; its key is then
    // empty, as it is for null.
    EXPECT_EQ(items.GetItemResourceKey(&registry.Create<KestroResource>("StrayCurrency")),
              "");  // no item for it
    EXPECT_EQ(items.GetItemResourceKey(nullptr), "");

    ItemEntry line(*items.GetItem("coins"), 30);
    EXPECT_EQ(line.item, "coins");
    EXPECT_FALSE(line.IsSpecial(items));
    EXPECT_EQ(line.GetSpriteIcon(items), "sprite_coins");
    EXPECT_EQ(ItemEntry("nothing", 1).GetSpriteIcon(items), "");
    EXPECT_FALSE(world->Logged("Items:", "Kestro"));  // an unknown key is no error
}

// A special item with the id built into its icon name, so a test can see that the id of an entry
// reached it: id 7 gives "skin_7".
class TestSkin final : public SpecialItem {
  public:
    std::string GetSpriteIcon(int id) const override { return "skin_" + std::to_string(id); }
    void Collect(int) override {}
    bool HasItem(int) const override { return false; }
};

TEST_F(KestroResourceTest, DuplicateItemNameKeepsTheFirstAndLogsOnce) {
    auto& items = registry.Get<Items>(economy_assets::Items);
    auto& skin = registry.Create<TestSkin>("Item_Skins");
    skin.itemName = "skins";
    auto& impostor = registry.Create<ItemResource>("Item_FakeCoins");
    impostor.itemName = "coins";
    // The impostor points at the dice, so a lookup that let the later item win would return dice
    // for "coins" and fail below.
    impostor.variable = dice;
    items._items.push_back(&impostor);
    items._items.push_back(&skin);

    // Several lookups, so that a message written on each of them would push the count below past
    // 1. The skin added after the duplicate must still be found.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items.GetKestroResource("coins"), coins);
        EXPECT_EQ(items.GetItem("skins"), &skin);
    }
    int logged = 0;
    for (auto& l : world->logs)
        logged += l.GetMessage().find("duplicate item name \"coins\"") != std::string::npos;
    EXPECT_EQ(logged, 1);

    ItemEntry line("skins", 1, 7);
    EXPECT_TRUE(line.IsSpecial(items));
    EXPECT_EQ(line.GetSpriteIcon(items), "skin_7");
}

}  // namespace
}  // namespace kestro::testing
