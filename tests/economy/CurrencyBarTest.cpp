// The displayed currency and the top bar: the number a bar shows while a reward counts up, a currency
// the display does not serve, and the bar's slide between currencies with its completion actions.
#include <gtest/gtest.h>

#include "economy/KestroResource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "economy/UI_ResourceText.h"
#include "economy/UI_VisibleCurrencyAnimation.h"
#include "economy/UI_VisibleShopCurrencies.h"
#include "economy/VisibleCurrencyHandler.h"
#include "engine/scene/Scene.h"
#include "foundation/UISystem.h"
#include "support/TestContext.h"

namespace kestro::testing {
namespace {

// Checks the number a currency bar shows and the bar's slide between currencies. The base fixture
// builds three currencies, of which display serves dice and coins, and Counter adds a label that
// follows one of them through display. The slide fixture adds a bar whose animation answers to
// visible: a test asks visible for a currency, advances the simulated time, then reads the
// containers and the done list. UI components are wired while their node is inactive, and each
// SetUp ends with a frame so that start-up work is over before a test begins.
class CurrencyBarTest : public GameTest {
  protected:
    KestroResource& dice = registry.Create<KestroResource>("PlayerData_Dice");
    KestroResource& coins = registry.Create<KestroResource>("PlayerData_Coins");
    KestroResource& tickets = registry.Create<KestroResource>("PlayerData_Tickets");
    ResourcesCollectionHandler& display = registry.Create<ResourcesCollectionHandler>("Display");
    VisibleCurrencyHandler& visible = registry.Create<VisibleCurrencyHandler>("Visible");
    engine::Scene scene{loop, &world->engineLog, {1080, 1920}};
    // Built from scene, so it has to stay below it: members are initialised in the order they are
    // declared.
    engine::Node& canvas = scene.CreateCanvas("Canvas");

    void SetUp() override {
        // Tickets is left out, which makes it the currency the display does not serve in the tests
        // below.
        display._resources = {&dice, &coins};
        registry.EnableAll();
        dice.SetValue(3);
        coins.SetValue(100);
        tickets.SetValue(7);
        world->Frames(1);
    }

    // The returned reference is the live Text, so a test can read it again after each change
    // without building another label.
    engine::Text& Counter(KestroResource& currency) {
        engine::Node& n = canvas.AddChild(currency.name + "_Count");
        n.SetActive(false);  // wired before it starts, as the screens build it
        auto& text = n.AddComponent<engine::Text>();
        auto& follow = n.AddComponent<UI_ResourceText>();
        follow._resource = &currency;
        follow._resourcesCollectionHandler = &display;
        follow._text = &text;
        n.SetActive(true);
        world->Frames(1);
        return text;
    }
};

TEST_F(CurrencyBarTest, WhileACountUpRunsTheNumberMovesOnlyAsTheAnimationSays) {
    engine::Text& shown = Counter(dice);
    EXPECT_EQ(shown.text(), "3");
    display.SetAnimationInProgress(dice, true);
    // The real balance goes from 3 to 8 here, while the label and the display value must stay at 3
    // even after two frames.
    dice.Award(5, "chest");
    world->Frames(2);
    EXPECT_EQ(shown.text(), "3") << "the award waits for the count-up";
    EXPECT_EQ(display.GetDisplayValue(dice), 3);
    // 6 is neither the old balance nor the new one, so the label can only have it from the display
    // value. No frame runs before the check: the write must reach the label at once.
    display.SetDisplayValue(dice, 6);
    EXPECT_EQ(shown.text(), "6");
    display.SetAnimationInProgress(dice, false);
    EXPECT_EQ(shown.text(), "8") << "clearing the flag shows the real balance at once";
    dice.TrySpend(2, "bonus_roll_solo");
    world->Frames(1);
    EXPECT_EQ(shown.text(), "6") << "without a count-up every change shows";
    // Another currency's count-up leaves this one alone.
    display.SetAnimationInProgress(coins, true);
    // Coins has its flag set and dice does not, so 6 + 1 = 7 must show after a frame.
    dice.Award(1, "gift");
    world->Frames(1);
    EXPECT_EQ(shown.text(), "7");
}

TEST_F(CurrencyBarTest, ACurrencyTheDisplayDoesNotServeIsLoggedAndShowsItsRealBalance) {
    engine::Text& shown = Counter(tickets);
    EXPECT_EQ(shown.text(), "7");
    EXPECT_TRUE(world->Logged("PlayerData_Tickets is not listed"));
    display.SetAnimationInProgress(tickets, true);
    // Neither the flag nor the 1000 may take hold for tickets: the display value stays the real 7,
    // and the later award of 2 shows as 9 although no one cleared the flag.
    display.SetDisplayValue(tickets, 1000);
    EXPECT_EQ(display.GetDisplayValue(tickets), 7);
    tickets.Award(2, "scratch");
    world->Frames(1);
    EXPECT_EQ(shown.text(), "9");
}

class CurrencySlideTest : public CurrencyBarTest {
  protected:
    engine::Node& bar = canvas.AddChild("Bar");
    engine::Canvas& barCanvas = bar.AddComponent<engine::Canvas>();
    engine::Node& diceBox = bar.AddChild("Dice");
    engine::Node& coinsBox = bar.AddChild("Coins");
    UI_VisibleCurrencyAnimation* slide = nullptr;
    std::vector<std::string> done;

    void SetUp() override {
        CurrencyBarTest::SetUp();
        // Switched off before the component is added, so that the handler, canvas and containers
        // are all set by the time SetActive(true) starts it.
        bar.SetActive(false);
        // x = 300 is the place of the shown container and x = -300 that of the hidden one; a
        // finished slide has swapped the two.
        diceBox.rect.anchoredPosition = {300, 0};
        coinsBox.rect.anchoredPosition = {-300, 0};
        slide = &bar.AddComponent<UI_VisibleCurrencyAnimation>();
        slide->_visibleCurrencyHandler = &visible;
        slide->_canvas = &barCanvas;
        // A change needs two moves, one out and one in, so a full slide lasts 0.4 s.
        slide->_moveDuration = 0.2f;
        slide->currenciesContainers = {{&dice, &diceBox}, {&coins, &coinsBox}};
        slide->activeContainer = &diceBox;
        bar.SetActive(true);
        world->Frames(1);
    }
    // Returns an action that appends its text to done, so the list tells which completions ran, in
    // what order and how often. The text is captured by copy because the action outlives this
    // call.
    std::function<void()> Note(std::string what) {
        return [this, what] { done.push_back(what); };
    }
};

TEST_F(CurrencySlideTest, TheBarStartsOnItsShownCurrencyAndShowingItAgainCompletesAtOnce) {
    // The test has asked for no currency yet: this one comes from the bar starting with diceBox as
    // its active container.
    EXPECT_EQ(visible.visibleCurrency, &dice);
    visible.SetCurrencyVisible(dice, Note("same"));
    EXPECT_EQ(done, std::vector<std::string>{"same"});
    EXPECT_FALSE(slide->IsSliding());
}

TEST_F(CurrencySlideTest, ASlideOutAndInEndsWithItsCompletion) {
    visible.SetCurrencyVisible(coins, Note("coins"));
    EXPECT_TRUE(slide->IsSliding());
    // 0.35 s is just short of the 0.4 s slide; the 0.1 s below brings the time to 0.45 s, just
    // past it.
    world->Advance(0.2 + 0.2 - 0.05);
    EXPECT_TRUE(done.empty());
    world->Advance(0.1);
    EXPECT_EQ(done, std::vector<std::string>{"coins"});
    EXPECT_EQ(coinsBox.rect.anchoredPosition, (engine::Vec2{300, 0}));
    EXPECT_EQ(diceBox.rect.anchoredPosition, (engine::Vec2{-300, 0}));
    EXPECT_EQ(slide->activeContainer, &coinsBox);
}

TEST_F(CurrencySlideTest, AKilledSlideStillRunsItsCompletionOnce) {
    // atOnce is what done must hold right after the interruption, before any time passes. atEnd is
    // the whole list a second later, which also catches a completion that runs twice.
    struct Case {
        const char* what;
        std::function<void()> interrupt;
        std::vector<std::string> atOnce, atEnd;
    };
    const std::vector<Case> cases = {
        {"a newer change",
         [&] { visible.SetCurrencyVisible(dice, Note("dice")); },
         {"coins"},
         {"coins", "dice"}},
        {"the bar leaves the screen", [&] { bar.SetActive(false); }, {"coins"}, {"coins"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts from a visible bar resting on dice, whatever the previous case left
        // behind: one second outlasts a full slide, and done is cleared only after it.
        bar.SetActive(true);
        visible.SetCurrencyVisible(dice);
        world->Advance(1);
        done.clear();
        visible.SetCurrencyVisible(coins, Note("coins"));
        // Halfway through the first 0.2 s move, so the slide is cut before the new container has
        // come in.
        world->Advance(0.1);
        c.interrupt();
        EXPECT_EQ(done, c.atOnce);
        world->Advance(1);
        EXPECT_EQ(done, c.atEnd);
    }
}

TEST_F(CurrencySlideTest, OneLowerPutsTheBarBackBelowThePopupsWhateverTheRaises) {
    visible.IncreaseLayerCurrency();
    EXPECT_TRUE(barCanvas.overrideSorting);
    visible.IncreaseLayerCurrency();
    // One lower after two raises must clear the override, so the layer works as a switch and not
    // as a count.
    visible.DecreaseLayerCurrency();
    EXPECT_FALSE(barCanvas.overrideSorting);
}

TEST_F(CurrencySlideTest, WithTwoBarsOnScreenTheCompletionRunsOnce) {
    engine::Node& other = canvas.AddChild("OtherBar");
    other.SetActive(false);
    engine::Node& d = other.AddChild("Dice");
    engine::Node& c = other.AddChild("Coins");
    d.rect.anchoredPosition = {300, 0};
    auto& second = other.AddComponent<UI_VisibleCurrencyAnimation>();
    second._visibleCurrencyHandler = &visible;
    second._canvas = &other.AddComponent<engine::Canvas>();
    second.currenciesContainers = {{&dice, &d}, {&coins, &c}};
    // Two moves of 0.5 s take 1 s, against 0.4 s for the first bar. At 0.45 s only the first has
    // finished; at 1.45 s both have, and the list must still hold one entry.
    second._moveDuration = 0.5f;
    other.SetActive(true);
    visible.SetCurrencyVisible(coins, Note("coins"));
    world->Advance(0.45);
    EXPECT_EQ(done, std::vector<std::string>{"coins"}) << "the quicker bar finished first";
    world->Advance(1);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(second.activeContainer, &c);
}

TEST_F(CurrencySlideTest, TheShopShowsItsTabsCurrencyAndClosingItShowsTheBarsOwnAgain) {
    auto& ui = registry.Create<UISystem>("UI");
    auto& shop = registry.Create<UIStatePopup>("Shop");
    auto& home = registry.Create<UIState>("Home");
    auto& coinsTab = registry.Create<BoolVariable>("CoinsSelected");
    engine::Node& n = canvas.AddChild("ShopCurrencies");
    n.SetActive(false);
    auto& follow = n.AddComponent<UI_VisibleShopCurrencies>();
    follow._uiSystem = &ui;
    follow._shopState = &shop;
    follow._coinsSelected = &coinsTab;
    follow._visibleCurrencyHandler = &visible;
    follow._diceCurrency = &dice;
    follow._coinsCurrency = &coins;
    n.SetActive(true);
    coinsTab.SetValue(true);
    world->Frames(1);

    // The arguments are the state being left and the one being entered. The currency is checked
    // with no frame in between, so the change has to happen within Raise.
    ui.onStatesWillTransition.Raise(&home, &shop);
    EXPECT_EQ(visible.visibleCurrency, &coins);
    world->Advance(1);
    EXPECT_EQ(slide->activeContainer, &coinsBox) << "the bar slid to the shop's tab";
    coinsTab.SetValue(false);
    world->Frames(1);
    EXPECT_EQ(visible.visibleCurrency, &dice);
    // Puts coins on show again before the shop closes. With dice still showing, the check after
    // closing would pass even if nothing were restored.
    coinsTab.SetValue(true);
    world->Frames(1);
    ui.onStatesWillTransition.Raise(&shop, &home);
    EXPECT_EQ(visible.visibleCurrency, &dice) << "what the bar showed when the shop opened";
    world->Advance(1);
    EXPECT_EQ(slide->activeContainer, &diceBox);
    coinsTab.SetValue(true);
    world->Frames(1);
    EXPECT_EQ(visible.visibleCurrency, &dice) << "a closed shop's tab moves nothing";
}

}  // namespace
}  // namespace kestro::testing
