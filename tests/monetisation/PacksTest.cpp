// Packs from their remote documents, the shop's order table, the purchase system's once-only grant and
// the pack selector, over a small item registry and the headless store.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "economy/RewardConfigTestWorld.h"
#include "engine/Store.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Scene.h"
#include "foundation/Localization.h"
#include "foundation/StorageSystem.h"
#include "monetisation/IAPSystem.h"
#include "monetisation/IAPSystem_Pack.h"
#include "monetisation/PackTransactionsVariable.h"
#include "monetisation/PurchasesDataVariable.h"
#include "monetisation/ShopOffersOrder.h"
#include "monetisation/UI_IAPPack.h"
#include "monetisation/UI_IAP_PackSelector.h"
#include "monetisation/UI_ShopBehaviour.h"

namespace kestro::testing {
namespace {

// Wires one configurable pack to the fetch event, the item registry and the purchase event.
// Enabling is left to each test, so derived fixtures can finish their wiring and a test can choose
// the remote document first.
class PackTest : public RewardItemsTest {
  protected:
    IAP_PackWithNoAdsConfigurableKestro& pack = registry.Create<IAP_PackWithNoAdsConfigurableKestro>("Pack");
    IntEvent& days = registry.Create<IntEvent>("DaysNoAds");
    StringEvent& succeeded = registry.Create<StringEvent>("Succeeded");

    // Has no priceEUR, so it also exercises the fall back to the dollar price. Its two reward
    // lines, dice 50 then coins 9, are the amounts later tests expect.
    const char* kGood =
        R"({"code": "dice_pack_1", "locale": "pack_dice_1", "priceUSD": 2.5, "more_percentage": 20,
            "daysNoAds": 7, "rewards": [{"item": "dice", "amount": 50}, {"item": "coins", "amount": 9}]})";

    PackTest() {
        pack.configName = "pack_dice_1";
        pack._onFetch = &onFetch;
        pack._items = &items;
        pack._onPurchaseSucceeded = &succeeded;
        pack._daysWithNoAdsAwarded = &days;
    }
    // The value has to be active before the event fires, because the pack reads it in answer to
    // the fetch.
    void Remote(const std::string& text) {
        remote.SetActiveValue("pack_dice_1", text);
        onFetch.Invoke(true);
    }
};

TEST_F(PackTest, ADocumentSetsTheWholePackAndABadOneLeavesItAsItWas) {
    registry.EnableAll();
    Remote(kGood);
    ASSERT_EQ(pack.Code(), "dice_pack_1");
    EXPECT_EQ(pack.Locale(), "pack_dice_1");
    EXPECT_FLOAT_EQ(pack.PriceUSD(), 2.5f);
    EXPECT_FLOAT_EQ(pack.PriceEUR(), 2.5f) << "no euro price: the dollar one";
    EXPECT_EQ(pack.AmountOf(dice), 50);
    EXPECT_EQ(pack.AmountOf(coins), 9);
    EXPECT_EQ(pack.morePercentage, 20);
    EXPECT_EQ(pack.daysNoAds, 7);
    EXPECT_TRUE(pack.IsActive());

    // Most of these carry the code "other", and the first also has a valid dice line before the
    // unknown item. A loader that applied fields as it read them would leave the new code or an
    // amount of 5 behind, so a document has to be checked whole before anything is stored.
    const char* bad[] = {
        R"({"code": "other", "rewards": [{"item": "dice", "amount": 5}, {"item": "unknown", "amount": 5}]})",
        R"({"code": "other", "rewards": [{"item": "skin", "amount": 1}]})",
        R"({"code": "other", "rewards": [{"item": "plain_resource", "amount": 1}, {"item": "plain", "amount": 1}]})",
        R"({"code": "other", "rewards": [{"item": "dice", "amount": -1}]})",
        R"({"code": "other", "rewards": [{"item": "dice", "amount": 1.5}]})",
        R"({"code": "other", "rewards": [{"item": "dice", "amount": 99999999999}]})",
        R"({"code": "other", "rewards": [{"item": "dice"}], "active": "yes"})",
        R"({"code": 5})",
        R"({"code": "other", "rewards": {"item": "dice", "amount": 1}})",
        R"({"code": "other", "priceUSD": "cheap"})",
        R"({"code": "other")",
        R"([1])",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Counted afresh for each document, so an error logged for an earlier one cannot satisfy
        // the check.
        size_t before = ErrorsLogged();
        Remote(text);
        EXPECT_EQ(pack.Code(), "dice_pack_1");
        EXPECT_EQ(pack.AmountOf(dice), 50);
        EXPECT_EQ(pack.Rewards().size(), 2u);
        EXPECT_GT(ErrorsLogged(), before) << "a refused document is logged";
    }
    // Huge, and random damage to the good one.
    Remote(R"({"code": "other", "locale": ")" + std::string(kMaxPackText, 'x') + R"("})");
    // The locale alone is kMaxPackText characters long, so the whole document is over the limit
    // and is refused although its JSON is well formed.
    EXPECT_EQ(pack.Code(), "dice_pack_1");
    // The fixed seed gives the same damaged texts on each run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int i = 0; i < 200; ++i) {
        std::string text = kGood;
        for (int k = 0; k < 2; ++k) text[random() % text.size()] = "{}[]\":,x0-"[random() % 10];
        Remote(text);
        // Two changed characters can still leave a valid document, for example one with a letter
        // of its code replaced. Both outcomes are accepted, but the rewards must still name known
        // items with amounts of zero or more.
        EXPECT_TRUE(pack.Code() == "dice_pack_1" || pack.Code().size() < 30);
        for (const auto& line : pack.Rewards()) {
            EXPECT_TRUE(line.resource == &dice || line.resource == &coins);
            EXPECT_GE(line.amount, 0);
        }
        // Puts the good pack back, so each round judges a single damaged text and not what an
        // earlier one left.
        Remote(kGood);
    }
    // An empty text leaves the pack too; "active" false switches it off.
    Remote("");
    EXPECT_EQ(pack.Code(), "dice_pack_1");
    Remote(R"({"code": "dice_pack_1", "active": false, "priceEUR": 3, "priceUSD": 2})");
    EXPECT_FALSE(pack.IsActive());
    EXPECT_FLOAT_EQ(pack.PriceEUR(), 3.f);
    // A document replaces the pack and is not merged into it: this one names no rewards, so the
    // dice and coins of the last document are gone.
    EXPECT_TRUE(pack.Rewards().empty());
}

// The purchase event carries the code of whichever pack was bought, so a pack must compare it with
// its own before awarding days. Event subscribers run inside Invoke, which is why the list can be
// read without running a frame.
TEST_F(PackTest, ItsAdFreeDaysComeOnlyWithItsOwnCode) {
    registry.EnableAll();
    Remote(kGood);
    std::vector<int> given;
    auto sub = days.Subscribe([&](const int& d) { given.push_back(d); });
    succeeded.Invoke("another_pack");
    EXPECT_TRUE(given.empty());
    succeeded.Invoke("dice_pack_1");
    EXPECT_EQ(given, std::vector<int>{7});
}

// A font that only has a name: the name swap is all these tests look at.
class NamedFont final : public engine::Font {
  public:
    explicit NamedFont(std::string name) : name_(std::move(name)) {}
    std::string_view Name() const override { return name_; }
    // Widths and metrics are simple fractions of the size, enough for the text to be laid out
    // without a real font.
    float Advance(char32_t, float size, bool) override { return size * 0.5f; }
    bool HasGlyph(char32_t) override { return true; }
    engine::FontMetrics Metrics(float size, bool) override { return {size * 0.8f, size * 0.2f, size}; }

  private:
    std::string name_;
};

// The pack's name follows the language, in the language's replacement of the font the text woke with.
class PackNameTest : public PackTest {
  protected:
    LanguageDataMap& tables = registry.Create<LanguageDataMap>("LanguageDataMap");
    StringVariable& language = registry.Create<StringVariable>("CurrentLanguage");
    LocalizationSystem& localization = registry.Create<LocalizationSystem>("LocalizationSystem");
    // The scene is handed pointers or references to fonts. Members are destroyed in reverse order,
    // so these must stay declared above it to outlive it. The title font is never added to the
    // scene.
    NamedFont main{"Main"}, mainWide{"MainWide"}, title{"Title"};
    engine::Scene scene{world->loop, &world->engineLog};

    PackNameTest() {
        localization.CurrentLanguage = &language;
        language._defaultValue = "English";
        tables.languages["English"].texts["pack_dice_1"] = "Bag of dice";
        tables.languages["Spanish"].texts["pack_dice_1"] = "Bolsa de dados";
        tables.languages["Spanish"].fonts["Main"] = "MainWide";
        // No font of this name is given to the scene, which sets up the failed lookup for a text
        // that wakes with Title.
        tables.languages["Spanish"].fonts["Title"] = "NotInTheGame";
        tables.languages["French"].texts["pack_dice_1"] = "Sac de dés";
        scene.SetDefaultFont(&main);
        scene.AddFont(mainWide);
        registry.EnableAll();
        // Loads the locale pack_dice_1 into the pack, the key under which the three languages
        // above hold its name.
        Remote(kGood);
    }
    // A pack view with a name text (its own font, or the scene's when null), woken as the shop wakes it.
    UI_PackName& NameView(engine::Font* own) {
        engine::Node& card = scene.Root().AddChild("Card");
        // Components wake when the card is switched on. Keeping it off until the end lets the name
        // view wake with its text, font and localization in place, and it records its default font
        // at that moment.
        card.SetActive(false);
        card.AddComponent<UI_IAPPack>().pack = &pack;
        auto& text = card.AddChild("Name").AddComponent<engine::Text>();
        text.font = own;
        // The name view is given no pack of its own; the UI_IAPPack on the parent card is what
        // links it to one.
        auto& name = text.GetNode().AddComponent<UI_PackName>();
        name._localizationSystem = &localization;
        name._textCase = TextCase::UPPERCASE;
        name._text = &text;
        card.SetActive(true);
        return name;
    }
};

TEST_F(PackNameTest, TheNameTakesTheLanguagesReplacementOfItsWakingFontAndGivesItBack) {
    UI_PackName& name = NameView(nullptr);
    EXPECT_EQ(name._defaultFont, "Main") << "the scene's font, as the text drew with it";
    struct Case {
        const char* language;
        const char* text;
        const char* font;
    };
    // Back to English after Spanish: the font it woke with, not the replacement it last had.
    const Case cases[] = {{"English", "BAG OF DICE", "Main"},
                          {"Spanish", "BOLSA DE DADOS", "MainWide"},
                          {"English", "BAG OF DICE", "Main"},
                          {"Spanish", "BOLSA DE DADOS", "MainWide"},
                          {"French", "SAC DE DÉS", "Main"}};
    // All cases run on the same view, so each one starts from the font the previous language left.
    // French has a text but no font entry, and must return to Main after Spanish used MainWide.
    // Its É also shows that the upper casing reaches beyond ASCII.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        language.SetValue(c.language);
        // Activated redraws the name, here standing in for the shop being shown again after a
        // language change.
        name.Activated();
        EXPECT_EQ(name._text->text(), c.text);
        EXPECT_EQ(name._text->UsedFont().Name(), c.font);
    }
    EXPECT_EQ(name._text->font, nullptr) << "a language without a replacement leaves the scene's font";
}

TEST_F(PackNameTest, AReplacementTheGameLacksKeepsTheTextsOwnFontAndIsLogged) {
    UI_PackName& name = NameView(&title);
    EXPECT_EQ(name._defaultFont, "Title");
    language.SetValue("Spanish");
    name.Activated();
    // The table maps Title to a font the scene cannot find. Only the font swap is given up: the
    // text is still translated, and the failure goes to the engine log.
    EXPECT_EQ(name._text->font, &title);
    EXPECT_EQ(name._text->text(), "BOLSA DE DADOS");
    EXPECT_TRUE(world->engineLines.Contains("UI_PackName"));
}

TEST(ShopOffersOrderTest, ATableOrNothing) {
    struct Case {
        const char* text;
        bool ok;
    };
    // An empty Offers object is a valid table, but a missing one is not. A single value that is
    // not a whole number in int range refuses the whole text, as 1.5, "1" and 99999999999 each do.
    const Case cases[] = {
        {R"({"Offers": {"a": 2, "b": 1}})", true},
        {R"({"Offers": {}})", true},
        {R"({"Offers": {"a": 1.5}})", false},
        {R"({"Offers": {"a": "1"}})", false},
        {R"({"Offers": {"a": 99999999999}})", false},
        {R"({"Offers": [1]})", false},
        {R"({"Other": {}})", false},
        {R"({"Offers": {"a": 1})", false},
        {"[]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new table for each case, so nothing read earlier can carry over.
        ShopOffersOrder order;
        std::string why;
        EXPECT_EQ(ParseShopOffersOrder(c.text, order, why), c.ok) << why;
    }
    // Random damage to a good table: it reads as a table or not at all, never half.
    std::mt19937 random(5);
    const std::string good = R"({"Offers": {"dice_pack_1": 2, "dice_pack_2": 1, "coins_pack_1": 3}})";
    for (int i = 0; i < 300; ++i) {
        std::string text = good;
        for (int k = 0; k < 2; ++k) text[random() % text.size()] = "{}[]\":,x9-."[random() % 11];
        ShopOffersOrder read;
        std::string why;
        if (ParseShopOffersOrder(text, read, why)) {
            // Changing characters cannot add an entry to a table of three, so a text that still
            // reads may hold fewer but not more. A refused one must say why.
            EXPECT_LE(read.Offers.size(), 3u) << text;
        } else {
            EXPECT_FALSE(why.empty()) << text;
        }
    }
    ShopOffersOrder order;
    std::string why;
    EXPECT_FALSE(ParseShopOffersOrder(
        R"({"Offers": {"a": 1, "b": ")" + std::string(kMaxShopOrderText, 'x') + "\"}}", order, why));
}

class ShopOrderTest : public PackTest {
  protected:
    ShopOffersOrder_Configurable& order = registry.Create<ShopOffersOrder_Configurable>("Order");
    engine::Scene scene{world->loop};

    ShopOrderTest() {
        order.key = "shop_offers_order";
        order._onFetch = &onFetch;
    }
    // Sets the code directly, without a remote document, since sorting and selecting need only the
    // code. Each pack needs its own registry name.
    IAP_PackWithNoAdsConfigurableKestro& Pack(const char* name, const char* code) {
        auto& p = registry.Create<IAP_PackWithNoAdsConfigurableKestro>(name);
        p.pack._code = code;
        return p;
    }
};

TEST_F(ShopOrderTest, PacksAreOrderedByTheirTableOnceAndABadTableKeepsTheLastGoodOne) {
    // Set before EnableAll, because no fetch event fires before the bad table arrives: the order
    // must read its active value when it is enabled.
    remote.SetActiveValue("shop_offers_order", R"({"Offers": {"A": 2, "B": 1}})");
    registry.EnableAll();
    remote.SetActiveValue("shop_offers_order", R"({"Offers": {"A": "first"}})");
    // "first" is not a number, so this table is refused and A keeps its place of 2 from the one
    // read at enabling.
    onFetch.Invoke(true);
    EXPECT_EQ(order.Value().OrderOf("A"), 2) << "the last good table stays";

    engine::Node& container = scene.Root().AddChild("Container");
    container.AddChild("Header");  // not a pack view: stays first
    std::vector<UI_IAPPack*> views;
    for (auto [name, code] : {std::pair{"PackA", "A"}, std::pair{"PackB", "B"}, std::pair{"PackC", "C"}}) {
        auto& view = container.AddChild(name).AddComponent<UI_IAPPack>();
        view.pack = &Pack(name, code);
        views.push_back(&view);
    }
    engine::Node& shopNode = scene.Root().AddChild("Shop");
    auto& shop = shopNode.AddComponent<UI_ShopBehaviour>();
    // Ties one order table to the container it sorts and to the views that may be moved. Other
    // children, such as the header, are not in the list.
    shop._sortableOfferEntries = {{&order, &container, views}};
    shop.TryToSortOffers();
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& child : container.Children()) out.push_back(child->name);
        return out;
    };
    // Lower numbers come first, so B with 1 stands before A with 2. C is not in the table and goes
    // ahead of both. The views were added as A, B, C, so this order can only come from the sort.
    EXPECT_EQ(names(), (std::vector<std::string>{"Header", "PackC", "PackB", "PackA"}));
    // Not again in this run, whatever the table says now.
    remote.SetActiveValue("shop_offers_order", R"({"Offers": {"C": 9}})");
    // This table is valid and gives C the highest number, so a second sort would move PackC away
    // from its place after the header.
    onFetch.Invoke(true);
    shop.TryToSortOffers();
    EXPECT_EQ(names(), (std::vector<std::string>{"Header", "PackC", "PackB", "PackA"}));
}

TEST_F(ShopOrderTest, TheSelectorShowsOnlyThePackOfTheCode) {
    registry.EnableAll();
    engine::Node& root = scene.Root().AddChild("Selector");
    auto& selector = root.AddComponent<UI_IAP_PackSelector>();
    for (auto [name, code] : {std::pair{"PackA", "A"}, std::pair{"PackB", "B"}}) {
        auto& view = root.AddChild(name).AddComponent<UI_IAPPack>();
        view.pack = &Pack(name, code);
        selector._packs.push_back(&view);
    }
    // Matching is by the code of each view's pack, not by node name. The selector switches the
    // other views off as well as the chosen one on.
    selector.ShowHidePacks("B");
    EXPECT_FALSE(selector._packs[0]->GetNode().ActiveSelf());
    EXPECT_TRUE(selector._packs[1]->GetNode().ActiveSelf());
    EXPECT_EQ(selector.CurrentPack(), selector._packs[1]);
    selector.ShowHidePacks("none");
    EXPECT_FALSE(selector._packs[0]->GetNode().ActiveSelf());
    EXPECT_FALSE(selector._packs[1]->GetNode().ActiveSelf());
    // CurrentPack can therefore name a view that is hidden. Code that needs to know whether a pack
    // is on screen has to look at the node.
    EXPECT_EQ(selector.CurrentPack(), selector._packs[1]) << "no match keeps the last one";
}

// The purchase system over the headless store: only a confirmation grants, the record commits first,
// a transaction is granted once and finished after the grant.
class IAPSystemTest : public PackTest {
  protected:
    // The store posts its answers through the dispatcher to the main thread, so Buy returns before
    // its callback runs and tests must step frames to see the outcome. It sells dice_pack_1 at $1,
    // which differs from the 2.5 in the document.
    engine::HeadlessStore store{
        [this](std::function<void()> fn) { world->ctx.dispatcher.RunOnMain(std::move(fn)); },
        {{"dice_pack_1", "$1"}},
        ""};
    PurchasesDataVariable& purchases = registry.Create<PurchasesDataVariable>("Purchases");
    PackTransactionsVariable& transactions = registry.Create<PackTransactionsVariable>("Transactions");
    BoolVariable& noAds = registry.Create<BoolVariable>("NoAds");
    StorageSystem& storage = registry.Create<StorageSystem>("StorageSystem");
    SimpleEvent& initialized = registry.Create<SimpleEvent>("Initialized");
    IAPSystem& system = registry.Create<IAPSystem>("IAPSystem");

    IAPSystemTest() {
        system.SetStore(&store);
        system._packs = {&pack};
        system._purchasesData = &purchases;
        system._transactions = &transactions;
        system._boughtNoAds = &noAds;
        system._storageSystem = &storage;
        system._onPurchaseSucceeded = &succeeded;
        system._onSystemsInitialized = &initialized;
        // The link goes both ways: the system lists the pack, and the pack reaches the system.
        pack.iapSystem = &system;
        // Stored without firing the fetch event, so the pack picks it up at EnableAll. A test can
        // still put another document in its place before that call.
        remote.SetActiveValue("pack_dice_1", kGood);
    }
};

TEST_F(IAPSystemTest, OnlyAConfirmationGrantsAndEachTransactionOnce) {
    registry.EnableAll();
    // Sent before the purchases made through Buy and the later confirmation from the store. The
    // tests that call Confirm directly do without it.
    initialized.Invoke();
    // The pending purchase stays open in the store while the loop goes on to the confirmed one,
    // and is settled at the end of the test.
    for (auto outcome : {engine::PurchaseOutcome::Cancelled, engine::PurchaseOutcome::Failed,
                         engine::PurchaseOutcome::Pending, engine::PurchaseOutcome::Confirmed}) {
        SCOPED_TRACE(engine::ToString(outcome));
        store.nextOutcome = outcome;
        // Read again in each round, because the confirmed round adds 50 dice.
        const int dice0 = dice.Value();
        int answers = 0;
        bool granted = false;
        // The callback writes to locals of this round through references, so the frames that
        // deliver it must run before the round ends. The grant pointer is null unless the purchase
        // was confirmed.
        system.Buy(pack, [&](const engine::PurchaseResult& r, const PackGrant* grant) {
            ++answers;
            granted = grant != nullptr;
            EXPECT_EQ(r.outcome, outcome);
        });
        EXPECT_EQ(dice.Value(), dice0) << "nothing before the store answers";
        world->Frames(2);
        EXPECT_EQ(answers, 1);
        const bool confirmed = outcome == engine::PurchaseOutcome::Confirmed;
        EXPECT_EQ(granted, confirmed);
        EXPECT_EQ(dice.Value(), dice0 + (confirmed ? 50 : 0));
    }
    ASSERT_EQ(transactions.Value().transactions.size(), 1u);
    // A copy, so it stays valid when the later confirmation adds a second record to the list.
    const PackTransaction record = transactions.Value().transactions[0];
    EXPECT_TRUE(record.granted);
    EXPECT_EQ(record.pack, "dice_pack_1");
    ASSERT_EQ(purchases.Value().purchasesData.size(), 1u);
    EXPECT_EQ(purchases.Value().purchasesData[0].packCode, "dice_pack_1");
    // Only the confirmed purchase is finished. The cancelled, failed and pending ones leave no
    // entry here.
    EXPECT_EQ(store.Finished(), std::vector<std::string>{record.id});

    // The same confirmation again (handed back at a start): finished, not paid twice.
    const int dice1 = dice.Value();
    EXPECT_FALSE(system.Confirm({record.id, "dice_pack_1"}).has_value());
    EXPECT_EQ(dice.Value(), dice1);
    // The repeated confirmation gives no grant but still finishes the transaction, so the store
    // can stop handing it back. The list now holds the same id twice.
    EXPECT_EQ(store.Finished().size(), 2u);
    // The pending one, confirmed later in this run, is granted once through the listener.
    EXPECT_EQ(store.ConfirmPending(), 1);
    // The Buy callback of this purchase was already answered with Pending, so the 50 dice have to
    // arrive through the system's listener, and the frames let it run.
    world->Frames(2);
    EXPECT_EQ(dice.Value(), dice1 + 50);
    EXPECT_EQ(transactions.Value().transactions.size(), 2u);
}

TEST_F(IAPSystemTest, ARecordedButUngrantedTransactionIsGrantedOnceAndAnUnknownPackStaysUnfinished) {
    registry.EnableAll();
    // A kill after the record's commit and before the grant's.
    transactions.Record("sim-9", "dice_pack_1");
    const int dice0 = dice.Value();
    // Confirm grants before it returns, so the balance is checked without a frame. A record that
    // exists but is not marked granted must lead to a grant, or a run cut short between the two
    // commits would cost the player the purchase.
    auto grant = system.Confirm({"sim-9", "dice_pack_1"});
    ASSERT_TRUE(grant.has_value());
    EXPECT_EQ(dice.Value(), dice0 + 50);
    EXPECT_EQ(transactions.Value().transactions.size(), 1u) << "its record is not written twice";
    EXPECT_TRUE(transactions.Find("sim-9")->granted);
    // Now the record is marked granted, so the same call pays nothing. It still finishes the
    // transaction, which is why sim-9 appears twice below.
    EXPECT_FALSE(system.Confirm({"sim-9", "dice_pack_1"}).has_value());
    EXPECT_EQ(dice.Value(), dice0 + 50);

    // No pack has this code, so nothing is recorded and the transaction is left unfinished. The
    // store can then hand it back to a run that knows the pack.
    EXPECT_FALSE(system.Confirm({"sim-10", "retired_pack"}).has_value());
    EXPECT_EQ(transactions.Find("sim-10"), nullptr);
    EXPECT_EQ(store.Finished(), (std::vector<std::string>{"sim-9", "sim-9"}));
    EXPECT_FALSE(system.Confirm({"", "dice_pack_1"}).has_value()) << "no id, no grant";
}

TEST_F(IAPSystemTest, ANoAdsPackRemovesAdsForGoodWithItsGrant) {
    // Replaces the fixture's document before the pack first reads it. The reward list is empty,
    // yet the confirmation must still count as a grant, because the pack's noAds flag is what sets
    // the lasting variable.
    remote.SetActiveValue("pack_dice_1", R"({"code": "dice_pack_1", "noAds": true, "rewards": []})");
    registry.EnableAll();
    ASSERT_TRUE(pack.NoAds());
    EXPECT_TRUE(system.Confirm({"sim-1", "dice_pack_1"}).has_value());
    EXPECT_TRUE(noAds.Value());
}

TEST_F(IAPSystemTest, TheSubViewsDrawTheirPackAndHideItWhenItIsOffOrNotSold) {
    registry.EnableAll();
    engine::Scene scene{world->loop};
    engine::Node& card = scene.Root().AddChild("Card");
    card.SetActive(false);  // wired first, as the shop builds it
    auto& view = card.AddComponent<UI_IAPPack>();
    view.pack = &pack;
    // Sits on the same card that it switches on and off, so it has to work while its own node is
    // inactive.
    auto& activator = card.AddComponent<UI_IAPPackActivator>();
    auto text = [&](const char* name) -> engine::Text& {
        return card.AddChild(name).AddComponent<engine::Text>();
    };
    engine::Text& second = text("Second");
    auto& byIndex = second.GetNode().AddComponent<UI_IAPPack_ResourceAmount>();
    byIndex._text = &second;
    byIndex._context = "+{0}";
    // Counts from zero in the order of the document's rewards, so 1 is the coins line and the text
    // becomes "+9". The view below looks its amount up by resource and finds 50 for dice wherever
    // that line stands.
    byIndex._resourceIndex = 1;
    engine::Text& amount = text("Dice");
    auto& ofDice = amount.GetNode().AddComponent<UIText_IAPPackResourceAmount>();
    ofDice._resource = &dice;
    ofDice._text = &amount;
    ofDice._context = "{0} dice";
    engine::Text& price = text("Price");
    auto& priceView = price.GetNode().AddComponent<UI_IAPPackPrice>();
    priceView._text = &price;
    // Calls Activated by hand on the card's views, because switching the node on is kept apart
    // from the shop's own activation step.
    auto activate = [&] {
        for (UIBehaviour_Component* c : card.GetComponentsInChildren<UIBehaviour_Component>(true))
            c->Activated();
    };
    card.SetActive(true);
    activate();
    EXPECT_EQ(second.text(), "+9");
    EXPECT_EQ(amount.text(), "50 dice");
    // The price comes from the store's listing and not from the document, which says 2.5.
    EXPECT_EQ(price.text(), "$1");
    EXPECT_TRUE(card.ActiveSelf());
    struct Case {
        const char* document;
        const char* price;
        bool shown;
    };
    // The shown case stands between two hidden ones, so the activator must bring the card back
    // after hiding it. Being active is not enough: the last case has an active pack but no store
    // price.
    const Case cases[] = {
        {R"({"code": "dice_pack_1", "active": false})", "$1", false},
        {R"({"code": "dice_pack_1"})", "$1", true},
        {R"({"code": "dice_pack_1"})", "", false},  // the store does not sell it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        store.SetPrice("dice_pack_1", c.price);
        // Loads the document straight into the pack, without the remote value or a fetch. The code
        // stays the same in each case, so the price set above still belongs to this pack.
        pack.LoadOverride(c.document);
        activator.Activated();
        EXPECT_EQ(card.ActiveSelf(), c.shown);
    }
}

}  // namespace
}  // namespace kestro::testing
