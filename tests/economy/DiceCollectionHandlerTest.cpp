// The skin catalogue: its order, the skins a player owns and wears at each start, the balance report,
// grants, and the documents and stored lists it must survive.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "economy/DiceSkinItem.h"
#include "economy/DiceSkinPainter.h"
#include "economy/DiceSkinsTestWorld.h"
#include "engine/Json.h"

namespace kestro {
namespace {

using testing::DiceSkinsTest;

// Feeds JSON catalogues to the document variable, starts the handler on them and checks the sorted
// list, the owned and equipped skins, the balance event, grants and previews. Loading text changes
// just the document; `Initialize` then reads it into the catalogue, gives the free regular skins
// and repairs the equipped one, so tests that swap documents call both in that order. The
// fixture's `Start` does the same after enabling the variables and loading any stored skins.
// Expected orders are compared as address lists read by index, which is how the helper here
// collects them.
std::vector<std::string> Order(const DiceCollectionHandler& dice) {
    std::vector<std::string> out;
    for (int i = 0; i < dice.DiceCount(); ++i) out.push_back(dice.GetDiceAddressByIndex(i));
    return out;
}

// The sort keys are special or not, then price, then id as a number. In the last case `Dice/0`
// leads as the one regular skin, `Dice/4` follows at price 0, and `Dice/3` and `Dice/5` tie at 10,
// so the lower id wins. Compared as text, `Dice/10` would come before `Dice/9`.
TEST_F(DiceSkinsTest, TheOrderIsRegularFirstThenPriceThenNumericId) {
    struct Case {
        const char* name;
        const char* document;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"equal prices: lower id first, numeric not text order",
         R"({"d":[{"a":"Dice/10","c":5},{"a":"Dice/9","c":5},{"a":"Dice/0"}]})",
         {"Dice/0", "Dice/9", "Dice/10"}},
        {"a free special skin after every regular one",
         R"({"d":[{"a":"Dice/1","isJigsawDice":true},{"a":"Dice/0"},{"a":"Dice/2","c":9000}]})",
         {"Dice/0", "Dice/2", "Dice/1"}},
        {"specials by price then id as well",
         R"({"d":[{"a":"Dice/5","c":10,"isEpicRaceDice":true},{"a":"Dice/4","isSpecialGeneric":true},)"
         R"({"a":"Dice/3","c":10,"isTournamentDice":true},{"a":"Dice/0"}]})",
         {"Dice/0", "Dice/4", "Dice/3", "Dice/5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the document's value directly, without the remote config; the catalogue follows
        // it at the `Initialize` below.
        document.LoadOverride(c.document);
        dice.Initialize();
        EXPECT_EQ(Order(dice), c.order);
    }
}

// The owned list begins as the default `Dice/0`. The start appends `Dice/2` and does not add
// `Dice/0` a second time; `Dice/3` has a price and `Dice/7` is special, so neither is given.
TEST_F(DiceSkinsTest, AFreshStartOwnsTheFreeRegularSkinsQuietlyAndWearsTheFirst) {
    // Giving the optional a value makes `Enable` load it over the default `Dice/0`, so the
    // equipped skin checked below comes from the repair and not from the variable's default.
    storedSelected = "";
    Start(
        R"({"d":[{"a":"Dice/3","c":100},{"a":"Dice/0"},{"a":"Dice/7","isTournamentDice":true},{"a":"Dice/2"}]})");
    int notified = 0;
    // Subscribed after the start, so the count covers the frames that follow: a notice put off by
    // the start would show up there.
    auto sub = unlocked.Subscribe([&] { ++notified; });
    // Document order, after what was owned; a priced or special free skin is not given.
    EXPECT_EQ(unlocked.Value(), (std::vector<std::string>{"Dice/0", "Dice/2"}));
    EXPECT_FALSE(unlocked.isDirty()) << "owned again at every start, never saved for it";
    EXPECT_EQ(selected.Value(), "Dice/0");
    world->Frames(2);
    EXPECT_EQ(notified, 0);
}

// The repair goes by the order of the owned list, not of the catalogue. In the first case the
// catalogue runs `Dice/1`, `Dice/4`, `Dice/5`, yet `Dice/5` is equipped: it stands first in the
// owned list, and the free `Dice/1` is appended after it.
TEST_F(DiceSkinsTest, TheEquippedSkinIsRepairedToTheFirstListedOwnedSkin) {
    struct Case {
        const char* name;
        std::string owned, equipped, expected;
    };
    const std::string doc = R"({"d":[{"a":"Dice/4","c":10},{"a":"Dice/5","c":10},{"a":"Dice/1"}]})";
    const Case cases[] = {
        {"an empty equipped skin", "Dice/5,", "", "Dice/5"},
        {"a skin the catalogue no longer lists", "Dice/9,Dice/4,", "Dice/9", "Dice/4"},
        {"a listed skin stays", "Dice/4,Dice/5,", "Dice/5", "Dice/5"},
        {"junk first in the owned list is passed over", "garbage,Dice/007,Dice/5,", "Dice/77", "Dice/5"},
    };
    // Enables without starting, so that the first `Initialize` already sees a case's stored lists.
    Enable(doc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Overwrites the whole owned list, which also removes the free `Dice/1` that the previous
        // case's start appended.
        unlocked.Serialized_Load(c.owned);
        selected.SetValue(c.equipped);
        dice.Initialize();
        EXPECT_EQ(selected.Value(), c.expected);
    }
}

// `Dice/4` has a price, so the start gives nothing and the owned list holds no listed skin. The
// fallback `Dice/0` is itself neither listed nor owned here: an equipped address may have no
// catalogue entry, and code that looks it up must expect null.
TEST_F(DiceSkinsTest, WithNoListedOwnedSkinTheRepairFallsBackToTheDefault) {
    storedOwned = "Dice/9,";
    storedSelected = "Dice/9";
    Start(R"({"d":[{"a":"Dice/4","c":10}]})");
    EXPECT_EQ(selected.Value(), "Dice/0");
}

// Entries that are not usable skins are dropped with a warning each; the others stay.
TEST_F(DiceSkinsTest, BadEntriesAreLeftOutWithAWarningAndTheRestStays) {
    struct Case {
        const char* name;
        std::string entry;
    };
    // Entries about price, flag or name use the otherwise good address `Dice/5`, so the field
    // under test is what gets them dropped. The id limit is tried from both sides: 2147483648 is
    // refused here and 2147483647 is accepted after the loop.
    const Case cases[] = {
        {"path out of the folder", R"({"a":"Dice/../x"})"},
        {"negative id", R"({"a":"Dice/-1"})"},
        {"leading zeros", R"({"a":"Dice/007"})"},
        {"more than 32 bits", R"({"a":"Dice/99999999999"})"},
        {"just above 32 bits", R"({"a":"Dice/2147483648"})"},
        {"a sign", R"({"a":"Dice/+5"})"},
        {"no id", R"({"a":"Dice/"})"},
        {"another prefix", R"({"a":"dice/5"})"},
        {"no address", R"({"n":"dice_name_5"})"},
        {"non-ASCII address", "{\"a\":\"Dice/\xd9\xa5\"}"},
        {"negative price", R"({"a":"Dice/5","c":-10})"},
        {"price as text", R"({"a":"Dice/5","c":"10"})"},
        {"price out of 32 bits", R"({"a":"Dice/5","c":1e20})"},
        {"flag as number", R"({"a":"Dice/5","isJigsawDice":1})"},
        {"address as number", R"({"a":5})"},
        {"not an object", R"("Dice/5")"},
        {"long name", R"({"a":"Dice/5","n":")" + std::string(5000, 'x') + "\"}"},
        {"non-ASCII name", "{\"a\":\"Dice/5\",\"n\":\"dado_\xc3\xb1\"}"},
        {"repeated address", R"({"a":"Dice/3","c":999})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a warning from an earlier case would satisfy the log check of a later one.
        world->logs.clear();
        // The bad entry comes last, so for the repeated `Dice/3` the price 20 is read first and
        // 999 is the one to drop.
        document.LoadOverride(R"({"d":[{"a":"Dice/0"},{"a":"Dice/3","c":20},)" + c.entry + "]}");
        dice.Initialize();
        EXPECT_EQ(Order(dice), (std::vector<std::string>{"Dice/0", "Dice/3"}));
        EXPECT_EQ(dice.GetDiceInfo("Dice/3")->coins, 20) << "the first of a repeated address is kept";
        EXPECT_TRUE(world->Logged("left out")) << "each dropped entry is logged";
    }
    // A catalogue read as it stands gives the id-built address, and a good price of 0 is fine.
    document.LoadOverride(R"({"d":[{"a":"Dice/2147483647","c":0}]})");
    // The new document replaces the catalogue instead of adding to it: `Dice/0` and `Dice/3` from
    // the loop are gone.
    dice.Initialize();
    EXPECT_EQ(Order(dice), (std::vector<std::string>{"Dice/2147483647"}));
}

// A bad entry costs just itself, but a text that is not an object with an array under `d` costs
// the whole update: the value read before stays. These texts go through the remote config and
// `Sync`, the path of a fetched document.
TEST_F(DiceSkinsTest, ADocumentThatIsNoCatalogueKeepsTheCurrentOne) {
    Start(R"({"d":[{"a":"Dice/0"},{"a":"Dice/6","c":5}]})");
    // A copy, not a reference, so the comparison below is with the old state and not of the
    // document with itself.
    const DiceCollectionData before = document.Value();
    for (const char* text : {"", "[1,2]", "{\"d\":5}", "{\"d\":", "null", "\"text\""}) {
        SCOPED_TRACE(text);
        ctx.defaultRemoteConfig.SetActiveValue("dice_collection", text);
        document.Sync();
        EXPECT_EQ(document.Value(), before);
    }
    // A huge list keeps its first skins only, and says so.
    std::string huge = R"({"d":[)";
    // The ids all differ, so it is the size limit and not the rule on repeated addresses that
    // shortens the list.
    for (size_t i = 0; i < kMaxDiceSkins + 10; ++i)
        huge += (i ? "," : "") + std::string(R"({"a":"Dice/)") + std::to_string(i) + "\"}";
    huge += "]}";
    world->logs.clear();
    document.LoadOverride(huge);
    // Checked on the document with no `Initialize` in between: the limit is applied while the text
    // is read, before the handler sees it.
    EXPECT_EQ(document.Value().d.size(), kMaxDiceSkins);
    EXPECT_TRUE(world->Logged("the rest is left out"));
}

// Mixes good and bad entries at random and checks rules that must hold for whatever catalogue
// results, rather than one expected list.
TEST_F(DiceSkinsTest, RandomDocumentsNeverStopTheStartAndLeaveOnlyUsableSkins) {
    // The fixed seed makes a failing round repeatable. Taking remainders of the raw numbers keeps
    // the rounds the same across standard libraries, which the library's distributions would not
    // promise.
    std::mt19937 rng(77);
    const std::vector<std::string> pieces = {R"({"a":"Dice/1"})",
                                             R"({"a":"Dice/1","c":-1})",
                                             R"({"a":"Dice/01"})",
                                             R"({"a":null,"c":3})",
                                             R"({"a":"Dice/4294967296"})",
                                             R"({"a":"Dice/12","c":7,"isEpicRaceDice":true})",
                                             R"(17)",
                                             R"([])",
                                             R"({"a":"Dice/5","n":{}})",
                                             R"({"a":"Dice/8","isRetentionCalendar":"yes"})",
                                             R"({"a":"Dice/3","c":2.5})",
                                             R"({"a":"Dice/2147483647","c":2147483647})",
                                             R"({"a":"Dice/0"})",
                                             R"({})"};
    for (int round = 0; round < 300; ++round) {
        std::string doc = R"({"d":[)";
        int n = int(rng() % 12);
        for (int i = 0; i < n; ++i) doc += (i ? "," : "") + pieces[rng() % pieces.size()];
        doc += "]}";
        // About one document in five is cut at a random length, from nothing to its full size,
        // which mostly leaves broken JSON.
        if (rng() % 5 == 0) doc.resize(rng() % (doc.size() + 1));  // cut short
        SCOPED_TRACE(doc);
        document.LoadOverride(doc);
        unlocked.SetValue({"Dice/1", "x", "Dice/01", ""});
        dice.Initialize();
        std::set<std::string> seen;
        for (const DiceInfo& info : dice.catalogue) {
            // `Dice/0` has to pass as well, so the result tells whether the address has an id; it
            // is not the id itself.
            EXPECT_TRUE(DiceCollectionHandler::DiceId(info.address)) << info.address;
            // Going to the id and back must give the same text. `Dice/01` would fail here, as id 1
            // builds `Dice/1`.
            EXPECT_EQ(
                DiceCollectionHandler::GetDiceAddressById(DiceCollectionHandler::GetDiceId(info.address)),
                info.address);
            EXPECT_GE(info.coins, 0);
            EXPECT_TRUE(seen.insert(info.address).second) << info.address;
        }
        // The owned list set above holds four texts, whatever the catalogue lists. Counting the
        // raw list would exceed an empty catalogue's 0.
        EXPECT_LE(dice.UnlockedListedCount(), dice.DiceCount());
    }
}

// Of the owned texts, `Dice/0` (once), `Dice/21`, `Dice/22` and `Dice/30` are listed, which makes
// 4. `Dice/22` has two flags and counts under epic race, not jigsaw. The calendar skin `Dice/31`
// counts in the regular total, 0, 1 and 31 making 3, but is not given for free, so regular
// unlocked stays 1.
TEST_F(DiceSkinsTest, TheBalanceReportCountsOnlyListedOwnedSkinsPerTab) {
    level._defaultValue = 7;
    storedOwned = "Dice/0,Dice/0,junk,,Dice/007,Dice/21,Dice/22,Dice/99,Dice/30,";
    Start(R"({"d":[{"a":"Dice/0"},{"a":"Dice/1","c":10},{"a":"Dice/21","isEpicRaceDice":true},)"
          R"({"a":"Dice/22","isJigsawDice":true,"isEpicRaceDice":true},{"a":"Dice/23","isJigsawDice":true},)"
          R"({"a":"Dice/30","isTournamentDice":true},{"a":"Dice/31","isRetentionCalendar":true}]})");
    EXPECT_EQ(analytics.Count("collection_balance"), 0u) << "sent when the main systems are ready";
    mainInit.Invoke();
    ASSERT_EQ(analytics.Count("collection_balance"), 1u);
    const auto& e = *analytics.Named("collection_balance")[0];
    const std::vector<std::pair<std::string, int64_t>> expected = {{"level", 7},
                                                                   {"total_unlocked_amount", 4},
                                                                   {"regular_unlocked_amount", 1},
                                                                   {"regular_total_amount", 3},
                                                                   {"epic_race_unlocked_amount", 2},
                                                                   {"epic_race_total_amount", 2},
                                                                   {"jigsaw_unlocked_amount", 0},
                                                                   {"jigsaw_total_amount", 1},
                                                                   {"tournament_unlocked_amount", 1},
                                                                   {"tournament_total_amount", 1}};
    // Must stop the test on a mismatch, because the loop indexes both lists. The loop also fixes
    // the order of the parameters, and `std::get` throws if a value is not stored as `int64_t`.
    ASSERT_EQ(e.params.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(e.params[i].name, expected[i].first);
        EXPECT_EQ(std::get<int64_t>(e.params[i].value), expected[i].second) << expected[i].first;
    }
    // Lookups of unlisted owned skins answer, without a crash.
    EXPECT_EQ(dice.GetDiceInfo("junk"), nullptr);
    // An unlisted skin gets the regular tab as its answer, yet the report above did not count it
    // there.
    EXPECT_EQ(dice.GetTabForDice("Dice/99"), CollectionTab::Regular);
    EXPECT_FALSE(dice.IsSpecialDice("Dice/99"));
    EXPECT_EQ(dice.GetDicePreview("Dice/99"), nullptr);
    EXPECT_TRUE(dice.HasDice(99)) << "still owned, only not listed";
}

// A grant needs a listed id that is not owned yet; anything else changes nothing and notifies no
// one. Unlike the free skins given at a start, a grant marks the list dirty so that it gets saved.
TEST_F(DiceSkinsTest, UnlockingGrantsAListedSkinOnceAndNotifiesOnce) {
    Start(R"({"d":[{"a":"Dice/0"},{"a":"Dice/4","c":100}]})");
    int notified = 0;
    auto sub = unlocked.Subscribe([&] { ++notified; });
    dice.UnlockDice(0);  // owned
    dice.UnlockDice(9);  // not listed
    dice.UnlockDice(-1);
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(unlocked.isDirty());
    dice.UnlockDice(4);
    dice.UnlockDice(4);
    // No frame has run since the calls: subscribers are told within `UnlockDice`.
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(unlocked.isDirty());
    EXPECT_EQ(unlocked.Value(), (std::vector<std::string>{"Dice/0", "Dice/4"}));

    // The skin as a reward item grants through the same door.
    auto& item = registry.Create<DiceSkinItem>("Item_dice_skin");
    item._diceCollectionHandler = &dice;
    EXPECT_TRUE(item.HasItem(4));
    EXPECT_EQ(item.GetSpriteIcon(4), "dice_preview_4");
    EXPECT_EQ(item.GetSpriteIcon(9), "");
    // `Dice/5` has a price, so the `Initialize` below does not give it, and owning it afterwards
    // is the work of `Collect`.
    document.LoadOverride(R"({"d":[{"a":"Dice/0"},{"a":"Dice/4","c":100},{"a":"Dice/5","c":100}]})");
    dice.Initialize();
    item.Collect(5);
    EXPECT_TRUE(item.HasItem(5));
}

// The calendar flag outranks the others: `Dice/2` is also a tournament skin, yet it stops being
// special when the calendar ends, while the plain tournament skin `Dice/3` stays special.
TEST_F(DiceSkinsTest, ACalendarSkinBecomesBuyableWhenTheCalendarEnds) {
    Start(
        R"({"d":[{"a":"Dice/0"},{"a":"Dice/1","isRetentionCalendar":true},)"
        R"({"a":"Dice/2","isRetentionCalendar":true,"isTournamentDice":true},{"a":"Dice/3","isTournamentDice":true},)"
        R"({"a":"Dice/4","isSpecialGeneric":true},{"a":"Dice/5","isEpicRaceDice":true,"isJigsawDice":true}]})");
    struct Case {
        const char* address;
        bool running, ended;
    };
    for (Case c : {Case{"Dice/0", false, false}, Case{"Dice/1", true, false}, Case{"Dice/2", true, false},
                   Case{"Dice/3", true, true}, Case{"Dice/4", true, true}}) {
        SCOPED_TRACE(c.address);
        calendarData.SetValue({false});
        EXPECT_EQ(dice.IsSpecialDice(c.address), c.running);
        // The answer changes with no new `Initialize`, so the handler must ask for the calendar's
        // state on each call and not keep it from the start.
        calendarData.SetValue({true});
        EXPECT_EQ(dice.IsSpecialDice(c.address), c.ended);
        // The entry's own `IsSpecialDice` goes by the document's flags and ignores the calendar.
        // For `Dice/1` it is still true here, while the handler's answer is false.
        EXPECT_EQ(dice.GetDiceInfo(c.address)->IsSpecialDice(), std::string(c.address) != "Dice/0");
    }
    EXPECT_EQ(dice.GetTabForDice("Dice/5"), CollectionTab::EpicRace);
    EXPECT_EQ(dice.GetTabForDice("Dice/1"), CollectionTab::Regular);
    EXPECT_EQ(dice.GetTabForDice("Dice/3"), CollectionTab::Tournament);
}

TEST_F(DiceSkinsTest, PreviewsAreSmallDiceThatDifferBySkin) {
    Start(R"({"d":[{"a":"Dice/0"},{"a":"Dice/1","c":5},{"a":"Dice/2","c":5}]})");
    auto a = dice.GetDicePreviewById(1), b = dice.GetDicePreview("Dice/2");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->width, DiceSkinPainter::kPreviewSize);
    EXPECT_NE(a->rgba, b->rgba);
    // Compares pointers, so a second preview with equal pixels would fail.
    EXPECT_EQ(dice.GetDicePreviewById(1), a) << "made once";
    EXPECT_EQ(dice.GetDicePreviewById(3), nullptr);
    // Reads as id 1, which is listed, but is not the spelling of its address, so there is no
    // preview.
    EXPECT_EQ(dice.GetDicePreview("Dice/01"), nullptr);
}

// A hand-made list, as other screens' tests give it, orders and answers as the document's would.
TEST_F(DiceSkinsTest, AHandMadeCatalogueIsSortedAndLookedUp) {
    // Writes the list directly, with no document and no `Initialize`; lookups must work on it even
    // before it is sorted.
    dice.catalogue = {{"Dice/12", "a", 50}, {"Dice/2", "b", 50}, {"Dice/0", "c", 0}};
    EXPECT_EQ(dice.GetDiceInfo("Dice/2")->name, "b");
    dice.SortCatalogue();
    EXPECT_EQ(Order(dice), (std::vector<std::string>{"Dice/0", "Dice/2", "Dice/12"}));
    // Sorting moved `Dice/12` from index 0 to 2. A lookup that remembered the old index would
    // answer "c".
    EXPECT_EQ(dice.GetDiceInfo("Dice/12")->name, "a");
}

}  // namespace
}  // namespace kestro
