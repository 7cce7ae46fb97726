// The shop in the running game, booted to home and played by taps: it opens from the navigation bar
// and from the currency bar on their tabs, and a pack taken waits for the store behind the loading
// indicator with input blocked; only a confirmation pays, once, and flies in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "app/OffscreenPictures.h"
#include "economy/EconomyContent.h"
#include "economy/Item.h"
#include "economy/Items.h"
#include "economy/KestroResource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "economy/UI_RewardCollectionBase.h"
#include "engine/Store.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/scene/Graphic.h"
#include "foundation/FoundationContent.h"
#include "foundation/ProcessesVariable.h"
#include "match/ui/MatchScreenContent.h"
#include "monetisation/IAPSystem_Pack.h"
#include "support/TutorialDoneDataDir.h"
#include "monetisation/IAP_BuyButtonPack.h"
#include "monetisation/PackTransactionsVariable.h"
#include "monetisation/ShopContent.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

// A currency's flight that records where it starts (defined below).
class RecordingCollection;

// Each test gets a freshly booted game and drives it with Play, then reads balances, blocks and
// records straight from the registry. The raw pointers store, dice and coins are taken from the
// current game, so whoever boots again must let Boot fetch them anew.
class ShopE2ETest : public ::testing::Test {
  protected:
    // The process id keeps test processes that run side by side out of each other's data. The
    // pictures folder below has no such suffix, so it is shared, and TearDown leaves it in place.
    fs::path dir = fs::temp_directory_path() / ("kestro-e2e-shop-" + std::to_string(::getpid()));
    fs::path pictures = fs::temp_directory_path() / "kestro-e2e-pictures";
    std::unique_ptr<app::Game> game;
    // Built on the scene of `game` and declared after it, so member destruction also drops it
    // before the game.
    std::unique_ptr<app::OffscreenPictures> offscreen;
    engine::HeadlessStore* store = nullptr;
    KestroResource* dice = nullptr;
    KestroResource* coins = nullptr;
    // Collects the output of all Play calls of a test, so a failure message also shows the scripts
    // that ran before the failing one.
    std::ostringstream log;

    void SetUp() override {
        // Process ids are reused, so a folder left by an earlier run may already exist under this
        // name.
        fs::remove_all(dir);
        fs::create_directories(pictures);
        Boot();
    }
    void Boot() {
        // The renderer goes first because it was built on the old game's scene.
        offscreen.reset();
        game.reset();
        app::Options options;
        options.headless = true;
        options.seed = 3;
        options.dataDir = testing::TutorialDoneDataDir(dir / "data");
        game = std::make_unique<app::Game>(options);
        game->Start();
        game->Loop().Frames(1);
        // A fatal failure here returns from Boot only. Since SetUp calls Boot last and GoogleTest
        // skips the body after a fatal failure in SetUp, no test runs with null pointers.
        ASSERT_EQ(game->UnwiredReferences(), std::vector<std::string>{});
        offscreen = std::make_unique<app::OffscreenPictures>(game->Scene(), nullptr);
        // ModeSolo stands on the home screen, so its appearance marks the end of booting; the half
        // second after it lets home settle before the first tap.
        ASSERT_EQ(Play("waitfor ModeSolo 15\nwait 0.5s\n"), 0) << log.str();
        // The tests need the controls of the headless store (hold, nextOutcome, Complete,
        // ConfirmPending), which the general store type does not offer here.
        store = dynamic_cast<engine::HeadlessStore*>(game->Store());
        ASSERT_NE(store, nullptr);
        dice = &game->Registry().Get<KestroResource>(economy_assets::Dice);
        coins = &game->Registry().Get<KestroResource>(economy_assets::Coins);
    }
    // The game is shut down before its folder is deleted, so it cannot write into a folder that is
    // going away.
    void TearDown() override {
        offscreen.reset();
        game.reset();
        fs::remove_all(dir);
    }
    // Returns 0 when the script passed, -1 when it could not be loaded, and otherwise the driver's
    // own code. Each call makes a new driver on the same running game, so a script continues from
    // the screen where the last one stopped. Screenshots go through `offscreen`, which must exist
    // by then.
    int Play(const std::string& script) {
        engine::ScriptDriver driver(
            game->Scene(), game->Loop(),
            [this](const std::string& path) { return offscreen->Screenshot(path); }, &log);
        if (!driver.Load(script)) return -1;
        int code = driver.RunToEnd(20000);
        if (code != 0) log << driver.Message() << "\n";
        return code;
    }
    // True when the driver finds the node, by the same lookup that Text uses; a null result
    // becomes false.
    bool Visible(const std::string& target) {
        return engine::ScriptDriver::FindTarget(game->Scene(), target);
    }
    ProcessesVariable& Processes() { return game->Registry().Get<ProcessesVariable>(assets::Processes); }
    // How many holds the buy buttons have on the input block: 0 when nothing is being bought, 1
    // from the tap until the purchase has fully ended.
    int Blocks() { return Processes().HeldAmount(IAP_BuyButtonBase::kProcessName); }
    // The first dice pack gives 10 dice and 200 coins, and each currency's flight is recorded (held
    // until the test lands it, with `hold`).
    void RecordFlightsOfADiceAndCoinsPack(std::map<KestroResource*, RecordingCollection*>& flights, bool hold);
    // A missing node and a node without a Text component both give "(none)", so a wrong target
    // fails the comparison with a readable value instead of dereferencing null.
    std::string Text(const std::string& target) {
        engine::Node* n = engine::ScriptDriver::FindTarget(game->Scene(), target);
        auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "(none)";
    }
    const PackTransactions& Records() {
        return game->Registry().Get<PackTransactionsVariable>(shop_assets::Transactions).Value();
    }
};

TEST_F(ShopE2ETest, TheShopOpensFromTheNavigationBarAndTheCurrencyBarOnTheirTabsInTheTablesOrder) {
    ASSERT_EQ(
        Play("tap ShopTab\nwait 0.5s\nexpect DiceSection/Pack_Dice1\nexpect-not CoinsSection/Pack_Coins1\n"
             "expect \"$0.99\"\nexpect \"$49.99\"\nscreenshot " +
             (pictures / "shop.png").string() + "\n"),
        0)
        << log.str();
    // Packs in their table's order after the ad pack's view; the badge only with a percentage.
    engine::Node* section = engine::ScriptDriver::FindTarget(game->Scene(), "DiceSection/AdPack")->Parent();
    // The ad pack's parent is the section itself, so its children give the order in the scene
    // tree, including packs that are scrolled out of sight.
    std::vector<std::string> order;
    for (const auto& child : section->Children()) order.push_back(child->name);
    EXPECT_EQ(order,
              (std::vector<std::string>{"AdPack", "Pack_Dice1", "Pack_Dice2", "Pack_Dice3", "Pack_Dice4",
                                        "Pack_Dice5", "Pack_Dice6", "Pack_NoAdsWeek", "Pack_NoAds"}));
    EXPECT_FALSE(Visible("Pack_Dice1/More"));
    EXPECT_EQ(Text("Pack_Dice2/More"), "10% More");
    EXPECT_EQ(Text("Pack_Dice2/Amount"), "35");
    // The tabs switch the section; the close button goes back home.
    ASSERT_EQ(Play("tap ShopCoinsTab\nwait 0.2s\nexpect CoinsSection/Pack_Coins1\nexpect \"3000\"\n"
                   "expect-not DiceSection/Pack_Dice1\ntap ShopClose\nwait 0.5s\nexpect-not Shop/Content\n"),
              0)
        << log.str();
    // The bar's dice (what home's bar shows) open the dice tab, whichever tab was open last.
    auto& coinsTab = game->Registry().Get<BoolVariable>(match_screen_assets::ShopCoinsSelected);
    // Guards the next step: if the dice tab were already selected, opening through the dice
    // counter would prove nothing.
    EXPECT_TRUE(coinsTab.Value());
    ASSERT_EQ(Play("tap HomeScreen/Content/CurrencyBar/DiceContainer\nwait 0.5s\nexpect Shop/Content\n"
                   "expect DiceSection/Pack_Dice1\nexpect-not CoinsSection/Pack_Coins1\n"),
              0)
        << log.str();
    EXPECT_FALSE(coinsTab.Value());
    // A pack switched off remotely hides at the shop's next opening.
    auto& pack = game->Registry().Get<IAP_PackWithNoAdsConfigurableKestro>("Pack_Dice3");
    // The override arrives while the shop is still open, so the script below closes and reopens
    // it. Finding Pack_Dice4 afterwards shows that one pack is gone and not the whole section.
    pack.LoadOverride(
        R"({"code": "dice_pack_3", "active": false, "rewards": [{"item": "dice", "amount": 65}]})");
    ASSERT_EQ(
        Play("tap ShopClose\nwait 0.5s\ntap ShopTab\nwait 0.5s\nexpect-not Pack_Dice3\nexpect Pack_Dice4\n"),
        0)
        << log.str();
}

TEST_F(ShopE2ETest, AConfirmedPackWaitsBehindTheLoadingIndicatorThenPaysOnceAndFliesIn) {
    // Must be set before the tap. Without it the store answers within the short waits, as the
    // tests that leave it off show, and the waiting state could not be observed.
    store->hold = true;
    const int dice0 = dice->Value();
    ASSERT_EQ(
        Play("tap ShopTab\nwait 0.5s\ntap Pack_Dice2/BuyButton\nwait 0.3s\nexpect IngameLoading/Label\n"), 0)
        << log.str();
    EXPECT_EQ(Blocks(), 1) << "input is blocked until the store answers";
    EXPECT_EQ(store->Held(), 1u);
    // A second tap meanwhile asks nothing more.
    ASSERT_EQ(Play("tap ShopClose\nwait 0.2s\nexpect Shop/Content\n"), 0) << log.str();
    // The close tap left the shop open, so the block swallowed it, and nothing has been paid while
    // the answer is outstanding.
    EXPECT_EQ(dice->Value(), dice0);
    // The count of 1 matches the single held request.
    EXPECT_EQ(store->Complete(), 1);
    // The wait is long enough for the indicator to go and short enough to catch the first particle
    // still in flight.
    ASSERT_EQ(Play("wait 0.3s\nexpect-not IngameLoading/Label\nexpect DiceFlyIn/Particle_0\nscreenshot " +
                   (pictures / "shop_fly_in.png").string() + "\n"),
              0)
        << log.str();
    // 35 is the amount shown on Pack_Dice2, and the real balance has it before the particles land.
    EXPECT_EQ(dice->Value(), dice0 + 35) << "credited at once";
    auto& display =
        game->Registry().Get<ResourcesCollectionHandler>(economy_assets::ResourcesCollectionHandler);
    // The display value trails the real one during the flight: the balance is already dice0 + 35
    // while the bar still shows less.
    EXPECT_LT(display.GetDisplayValue(*dice), dice0 + 35) << "the bar counts up as the dice land";
    // The block outlives the store's answer and ends with the flight, not with the credit.
    EXPECT_EQ(Blocks(), 1);
    ASSERT_EQ(Play("wait 4s\n"), 0) << log.str();
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(display.GetDisplayValue(*dice), dice0 + 35);
    ASSERT_EQ(Records().transactions.size(), 1u);
    EXPECT_TRUE(Records().transactions[0].granted);
    // An empty ledger means the store has no purchase left to deliver, so a later delivery cannot
    // pay it again.
    EXPECT_TRUE(store->Ledger().Entries().empty()) << "finished after the grant";
    // Checked again after the landing, because the flight may only move the displayed number and
    // must not credit a second time.
    EXPECT_EQ(dice->Value(), dice0 + 35);
}

TEST_F(ShopE2ETest, CancelledFailedAndPendingPayNothingAndOnlyAFailureSaysSo) {
    struct Case {
        engine::PurchaseOutcome outcome;
        bool popup;
    };
    // All three cases run in one game. Pending comes last, since it leaves a purchase open that
    // the code after the loop confirms.
    for (Case c :
         {Case{engine::PurchaseOutcome::Cancelled, false}, Case{engine::PurchaseOutcome::Failed, true},
          Case{engine::PurchaseOutcome::Pending, false}}) {
        SCOPED_TRACE(engine::ToString(c.outcome));
        // Set before the tap, because the store answers during the script that follows.
        store->nextOutcome = c.outcome;
        const int dice0 = dice->Value();
        ASSERT_EQ(Play("tap ShopTab\nwait 0.5s\ntap Pack_Dice1/BuyButton\nwait 0.5s\n"), 0) << log.str();
        EXPECT_EQ(dice->Value(), dice0);
        EXPECT_EQ(Blocks(), 0) << "the block ends with the answer";
        EXPECT_FALSE(Visible("IngameLoading/Label"));
        EXPECT_EQ(Visible("MessagePopup/Content/Title"), c.popup);
        if (c.popup) {
            EXPECT_EQ(Text("MessagePopup/Content/Title"), "Purchase failed");
            // The popup is dismissed before the loop goes on to tap the shop's close button.
            ASSERT_EQ(Play("screenshot " + (pictures / "purchase_failed.png").string() +
                           "\ntap \"OK\"\nwait 0.3s\nexpect-not MessagePopup/Content/Title\n"),
                      0)
                << log.str();
        }
        // The next round starts by tapping ShopTab from home, so the shop has to be closed again.
        ASSERT_EQ(Play("tap ShopClose\nwait 0.5s\n"), 0) << log.str();
    }
    // The pending purchase leaves no record either; one would mean that it was handled before its
    // confirmation.
    EXPECT_TRUE(Records().transactions.empty());
    // The pending one is confirmed in this run: granted once, without the shop.
    const int dice0 = dice->Value();
    EXPECT_EQ(store->ConfirmPending(), 1);
    // A few frames give the game time to handle the confirmation. The second pair further down
    // would expose a grant repeated on a later frame.
    game->Loop().Frames(2);
    EXPECT_EQ(dice->Value(), dice0 + 10);
    game->Loop().Frames(2);
    EXPECT_EQ(dice->Value(), dice0 + 10);
    EXPECT_TRUE(store->Ledger().Entries().empty());
}

TEST_F(ShopE2ETest, ACurrencyWithoutAFlightShowsItsRealBalanceAtOnce) {
    auto& items = game->Registry().Get<Items>(economy_assets::Items);
    // The item is looked up through the coin's resource key; the cast is needed because the
    // collection to replace is a member of ItemResource.
    auto* coinItem = dynamic_cast<ItemResource*>(items.GetItem(items.GetItemResourceKey(coins)));
    ASSERT_NE(coinItem, nullptr);
    auto& still = game->Registry().Create<UI_RewardCollectionBase>("StillCollection");
    // Replaced before the purchase, so that the coins go through a plain base collection instead
    // of their usual flight.
    coinItem->rewardCollectionBase = &still;
    const int coins0 = coins->Value();
    ASSERT_EQ(
        Play("tap ShopTab\nwait 0.5s\ntap ShopCoinsTab\nwait 0.3s\ntap Pack_Coins1/BuyButton\nwait 0.1s\n"),
        0)
        << log.str();
    auto& display =
        game->Registry().Get<ResourcesCollectionHandler>(economy_assets::ResourcesCollectionHandler);
    EXPECT_EQ(coins->Value(), coins0 + 500);
    EXPECT_FALSE(display.IsAnimationInProgress(*coins));
    // Only a tenth of a second after the tap the bar already shows all 500 coins, where a running
    // flight would still show less.
    EXPECT_EQ(display.GetDisplayValue(*coins), coins0 + 500);
    EXPECT_EQ(Blocks(), 0);
}

// A fly-in that only notes where it starts, and lands at once.
class RecordingCollection : public UI_RewardCollectionBase {
  public:
    // One entry for each flight, so the size also tells how often the currency flew.
    std::vector<engine::Vec2> starts;
    // Held: the flight lands only when the test calls Land().
    bool hold = false;
    // The callback of a held flight, empty when no flight is waiting.
    std::function<void()> landing;
    bool Flies() const override { return true; }
    // With `hold` off the callback runs before this method returns, so the caller sees the flight
    // land inside its own call.
    void OnCollected(engine::Vec2 startPosition, std::function<void()> onRewardCollected,
                     std::function<void(float)> onProgressChanged) override {
        starts.push_back(startPosition);
        // Progress is reported as complete at once, even when held, so only the landing itself is
        // left to the test.
        if (onProgressChanged) onProgressChanged(1.0f);
        if (hold)
            landing = std::move(onRewardCollected);
        else if (onRewardCollected)
            onRewardCollected();
    }
    void Land() {
        auto land = std::move(landing);
        // A moved-from std::function has no specified content, so it is cleared explicitly. Doing
        // so before the call lets the callback start a new held flight here without losing it, and
        // makes a second Land() do nothing.
        landing = nullptr;
        if (land) land();
    }
};

// Swaps the collections of both currencies for recorders, fills `flights` with them and gives
// Pack_Dice1 two rewards. Call it before the shop is opened. It asserts inside, which leaves only
// this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
void ShopE2ETest::RecordFlightsOfADiceAndCoinsPack(std::map<KestroResource*, RecordingCollection*>& flights,
                                                  bool hold) {
    auto& items = game->Registry().Get<Items>(economy_assets::Items);
    for (KestroResource* currency : {dice, coins}) {
        auto* item = dynamic_cast<ItemResource*>(items.GetItem(items.GetItemResourceKey(currency)));
        ASSERT_NE(item, nullptr);
        // The currency's key makes the two registry names differ.
        auto& flight = game->Registry().Create<RecordingCollection>(std::string("Recording_") + currency->key);
        flight.hold = hold;
        item->rewardCollectionBase = &flight;
        flights[currency] = &flight;
    }
    auto& pack = game->Registry().Get<IAP_PackWithNoAdsConfigurableKestro>("Pack_Dice1");
    pack.LoadOverride(R"({"code": "dice_pack_1", "locale": "pack_dice_1", "priceUSD": 0.99,
        "rewards": [{"item": "dice", "amount": 10}, {"item": "coins", "amount": 200}]})");
}

TEST_F(ShopE2ETest, ADiceAndCoinsPackFliesEachCurrencyInFromItsOwnIconOnThePackView) {
    std::map<KestroResource*, RecordingCollection*> flights;
    ASSERT_NO_FATAL_FAILURE(RecordFlightsOfADiceAndCoinsPack(flights, false));
    ASSERT_EQ(Play("tap ShopTab\nwait 0.5s\nexpect Pack_Dice1/DiceIcon\nexpect Pack_Dice1/CoinsIcon\n"
                   "expect Pack_Dice2/DiceIcon\nexpect-not Pack_Dice2/CoinsIcon\n"
                   "tap Pack_Dice1/BuyButton\nwait 0.5s\n"),
              0)
        << log.str();
    // A missing node gives {-1, -1}. Were both icons missing, their centres would be equal and the
    // check that they differ would fail.
    auto centre = [&](const char* target) {
        engine::Node* node = engine::ScriptDriver::FindTarget(game->Scene(), target);
        return node ? node->rect.WorldCenter() : engine::Vec2{-1, -1};
    };
    const engine::Vec2 diceIcon = centre("Pack_Dice1/DiceIcon"), coinIcon = centre("Pack_Dice1/CoinsIcon");
    const engine::Vec2 button = centre("Pack_Dice1/BuyButton");
    // Fatal, because starts[0] is read below and an empty vector has no first element.
    ASSERT_EQ(flights[dice]->starts.size(), 1u);
    ASSERT_EQ(flights[coins]->starts.size(), 1u);
    EXPECT_EQ(flights[dice]->starts[0], diceIcon);
    EXPECT_EQ(flights[coins]->starts[0], coinIcon);
    EXPECT_NE(diceIcon, coinIcon);
    EXPECT_NE(diceIcon, button) << "not from the button";
    // The recorders land at once here, so the purchase has already ended.
    EXPECT_EQ(Blocks(), 0);
}

// The currencies of a pack fly one after the other: the coins leave once the dice have landed, and the
// purchase's block ends with the last landing.
TEST_F(ShopE2ETest, APacksCurrenciesFlyInOneAfterTheOther) {
    std::map<KestroResource*, RecordingCollection*> flights;
    // Held flights stay in the air until Land() is called, which makes the order visible step by
    // step.
    ASSERT_NO_FATAL_FAILURE(RecordFlightsOfADiceAndCoinsPack(flights, true));
    const int dice0 = dice->Value(), coins0 = coins->Value();
    ASSERT_EQ(Play("tap ShopTab\nwait 0.5s\ntap Pack_Dice1/BuyButton\nwait 0.5s\n"), 0) << log.str();
    EXPECT_EQ(dice->Value(), dice0 + 10) << "both amounts are credited before anything flies";
    EXPECT_EQ(coins->Value(), coins0 + 200);
    EXPECT_EQ(flights[dice]->starts.size(), 1u);
    EXPECT_EQ(flights[coins]->starts.size(), 0u) << "the coins wait for the dice";
    EXPECT_EQ(Blocks(), 1);
    // No frame runs between this landing and the next check: the dice's callback itself has to
    // start the coins' flight.
    flights[dice]->Land();
    EXPECT_EQ(flights[coins]->starts.size(), 1u);
    EXPECT_EQ(Blocks(), 1) << "held until the last flight lands";
    flights[coins]->Land();
    EXPECT_EQ(Blocks(), 0);
}

// A pack view torn down while the store thinks: the answer still pays, and neither the block nor the
// loading indicator stays behind.
TEST_F(ShopE2ETest, AButtonGoneBeforeTheAnswerLeavesNoBlockAndThePackIsStillPaid) {
    store->hold = true;
    const int dice0 = dice->Value();
    ASSERT_EQ(Play("tap ShopTab\nwait 0.5s\ntap Pack_Dice1/BuyButton\nwait 0.2s\n"), 0) << log.str();
    engine::Node* button = engine::ScriptDriver::FindTarget(game->Scene(), "Pack_Dice1/BuyButton");
    ASSERT_NE(button, nullptr);
    // Taken away while the request is still held, so the purchase loses its button between the tap
    // and the answer.
    game->Scene().Destroy(*button);
    game->Loop().Frames(1);
    // The block is released with the button, before the store has answered; otherwise input would
    // stay blocked with nobody left to end it.
    EXPECT_EQ(Blocks(), 0);
    // The answer now finds no button, so the 10 dice must be paid without its help.
    store->Complete();
    game->Loop().Frames(2);
    EXPECT_EQ(dice->Value(), dice0 + 10);
    EXPECT_FALSE(Visible("IngameLoading/Label"));
    EXPECT_EQ(Blocks(), 0);
}

}  // namespace
}  // namespace kestro
