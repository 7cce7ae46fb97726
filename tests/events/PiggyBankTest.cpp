// The piggy bank's system over a small world: its milestones and their documents, the turns that fill
// it, its periods on its own timer (also with the clock moved), and the grant of a bought bank through
// the purchase system and the headless store.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "economy/ResourcesCollectionHandler.h"
#include "economy/RewardConfigTestWorld.h"
#include "economy/VisibleCurrencyHandler.h"
#include "engine/Store.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Selectable.h"
#include "events/GameConfig_PiggyBank.h"
#include "events/IAP_PiggyBank.h"
#include "events/PiggyBankCompletedSteps.h"
#include "events/PiggyBankMilestones.h"
#include "events/PiggyBankSystem.h"
#include "events/UI_BonusRollPiggyBankView.h"
#include "events/UI_PiggyBankBuyButton.h"
#include "events/UI_PiggyBankDebugCompleteButton.h"
#include "events/UI_PiggyBankHomeButtonView.h"
#include "events/UI_PiggyBankPopupElements.h"
#include "foundation/Analytics.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/StorageSystem.h"
#include "foundation/TimeController.h"
#include "foundation/TimeUpdater.h"
#include "foundation/UIContent.h"
#include "foundation/UISystem.h"
#include "match/ui/UI_BonusRollButton.h"
#include "monetisation/IAPSystem.h"
#include "monetisation/PackTransactionsVariable.h"
#include "monetisation/PurchasesDataVariable.h"

namespace kestro::testing {
namespace {

// In seconds, like the timer's timestamps and the steps of the test clock.
constexpr int64_t kDay = 86400;

// A row holds the purchase count from which it applies, then the minimum and the maximum number of
// dice. Nothing is validated here.
PiggyBankMilestones Milestones(std::vector<PiggyBankMilestone> list) {
    return PiggyBankMilestones{std::move(list)};
}

// The navigation system with home and the piggy-bank popup, for the tests that open it.
struct PiggyBankNavigation {
    UISystem& ui;
    QuelloryGameConfig_UI& config;
    UIStatePopup& empty;
    UIState& homeState;
    UIStatePopup& popupState;
    explicit PiggyBankNavigation(AssetRegistry& registry)
        : ui(registry.Create<UISystem>(assets::UISystem)),
          config(registry.Create<QuelloryGameConfig_UI>(UISystem::kConfigName)),
          empty(registry.Create<UIStatePopup>(assets::UIEmptyPopup)),
          homeState(registry.Create<UIState>("Home")),
          popupState(registry.Create<UIStatePopup>("PiggyPopup")) {
        // The back pointers are set here, ahead of any Activate call in the tests.
        ui._emptyPopup = &empty;
        for (UIStateBase* state : std::initializer_list<UIStateBase*>{&empty, &homeState, &popupState})
            state->_system = &ui;
    }
};

// The constructor creates and links the assets but starts nothing, so a test can still change
// default values. Start then enables the registry and initializes the system. The numbers used
// throughout: unlock at level 3, open for 7 days, cooldown of 2 days, a die on each turn, and 3 to
// 6 dice at first, 4 to 8 from two purchases on.
class PiggyBankTest : public RewardItemsTest {
  protected:
    TimeUpdater& updater = registry.Create<TimeUpdater>("TimeUpdater");
    TimeOffsetVariable& offset = registry.Create<TimeOffsetVariable>("TimeOffset");
    IntVariable& level = registry.Create<IntVariable>("Level");
    PiggyBankDataVariable& data = registry.Create<PiggyBankDataVariable>("PiggyBankData");
    TimerWithOffsetVariable& timer = registry.Create<TimerWithOffsetVariable>("PiggyBankTimer");
    IntVariable_Configurable& unlockLevel = Int("UnlockLevel", "piggy_bank_unlock_level", 3);
    BoolVariable_Configurable& enabled = registry.Create<BoolVariable_Configurable>("Enabled");
    IntVariable_Configurable& duration = Int("Duration", "piggy_bank_duration", 7);
    IntVariable_Configurable& frequency = Int("Frequency", "piggy_bank_frequency", 2);
    IntVariable_Configurable& earnTurns = Int("EarnTurns", "piggy_bank_earn_turns", 1);
    PiggyBankMilestonesConfigurable& milestones =
        registry.Create<PiggyBankMilestonesConfigurable>("Milestones");
    SimpleEvent& turn = registry.Create<SimpleEvent>("OnBonusRoll");
    IntVariable& purchases = registry.Create<IntVariable>("PiggyBankPurchases");
    GameConfig_PiggyBank& config = registry.Create<GameConfig_PiggyBank>("GameConfig_PiggyBank");
    PiggyBankSystem& system = registry.Create<PiggyBankSystem>("PiggyBankSystem");

    PiggyBankTest() {
        ctx.facade.AddSystem(std::make_unique<AnalyticsSubsystem>(analytics));
        enabled.key = "piggy_bank_enabled";
        enabled._defaultValue = true;
        enabled._onFetch = &onFetch;
        milestones.key = "piggy_bank_milestones";
        milestones._defaultValue = Milestones({{0, 3, 6}, {2, 4, 8}});
        milestones._onFetch = &onFetch;
        timer._timeUpdater = &updater;
        config.piggyBankUnlockLevel = &unlockLevel;
        config.piggyBankEnabled = &enabled;
        config.piggyBankDuration = &duration;
        config.piggyBankFrequency = &frequency;
        config.piggyBankEarnTurns = &earnTurns;
        config.piggyBankMilestones = &milestones;
        config.onIncrementPiggyBankTurn = &turn;
        config.piggyBankPurchasesCount = &purchases;
        // Makes the debug offset count for the bank's time, which the test of moved clocks relies
        // on.
        config.useTimeOffsetVariable = true;
        config.timeOffsetVariable = &offset;
        system._config = &config;
        system.currentLevel = &level;
        system.piggyBankDataVariable = &data;
        system.piggyBankTimerVariable = &timer;
    }
    // Called from member initializers, while later members of this class do not exist yet. It may
    // therefore use only what the base class already built, here the registry and onFetch.
    IntVariable_Configurable& Int(const char* name, const char* key, int value) {
        auto& v = registry.Create<IntVariable_Configurable>(name);
        v.key = key;
        v._defaultValue = value;
        v._onFetch = &onFetch;
        return v;
    }
    // Setting the remote value alone tells the variables nothing; it is the fetch event that makes
    // them read it, so the two steps belong together in this order.
    void Remote(const char* key, const std::string& text) {
        remote.SetActiveValue(key, text);
        onFetch.Invoke(true);
    }
    // Default values are what the variables start with, so a test must change them before this
    // call and use SetValue after it. The frame at the end lets work that the start has queued
    // run.
    void Start(int playerLevel = 3) {
        level._defaultValue = playerLevel;
        registry.EnableAll();
        system.Initialize();
        world->Frames(1);
    }
    // Lists the actions of the piggy-bank events in the order they were logged. Events without the
    // action parameter are left out, and one whose value is not a string would throw.
    std::vector<std::string> Actions() const {
        std::vector<std::string> out;
        for (const auto* e : analytics.Named("piggy_bank"))
            if (const auto* v = e->Find("piggy_bank_action")) out.push_back(std::get<std::string>(*v));
        return out;
    }
    int64_t Now() const { return clock.UtcNowMillis() / 1000; }
    // Moves the device clock and lets the bank's timer tick.
    void MoveClock(int64_t seconds) {
        clock.AdvanceSeconds(double(seconds));
        // A little more than one second of game time, so that a timer that ticks once a second
        // gets its tick.
        world->Advance(1.1);
    }
    PiggyBankState State() const { return data.Value().piggyBankState; }
};

// The stored text must come back byte for byte, so member names, their order and the number behind
// each state are part of the save format. State 1 is InProgress.
TEST(PiggyBankDataTest, TheRecordReadsItsStoredTextAndRefusesADamagedOne) {
    const std::string stored =
        R"({"piggyBankState":1,"currentTurn":7,"diceAmount":3,"opened":true,"completedShown":false,"sessionStartDisplayDateTime":0})";
    const PiggyBankData read = CustomSerializer_JSON<PiggyBankData>::Deserialize(stored);
    EXPECT_EQ(read, (PiggyBankData{PiggyBankState::InProgress, 7, 3, true, false, 0}));
    EXPECT_EQ(CustomSerializer_JSON<PiggyBankData>::Serialize(read), stored);
    EXPECT_EQ(CustomSerializer_JSON<PiggyBankData>::Deserialize(R"({"diceAmount":2})").diceAmount, 2)
        << "missing members keep their defaults";
    // State numbers outside the enum, a negative count, a fraction, a wrong type, an array in
    // place of the object and a text cut short must all throw instead of giving a half-read
    // record.
    for (const char* bad :
         {R"({"piggyBankState":3})", R"({"piggyBankState":-1})", R"({"diceAmount":-2})",
          R"({"currentTurn":1.5})", R"({"opened":"yes"})", R"([1])", R"({"diceAmount":1)"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(CustomSerializer_JSON<PiggyBankData>::Deserialize(bad), std::exception);
    }
}

// With rows at 0, 2 and 5, a count of 4 takes the row at 2, because the one at 5 lies above it. No
// row fits -3, so the first one serves.
TEST(PiggyBankMilestonesTest, ThePurchaseCountPicksTheLastMilestoneNotAboveIt) {
    const PiggyBankMilestones list = Milestones({{0, 5, 10}, {2, 8, 15}, {5, 12, 20}});
    struct Case {
        int purchases;
        std::pair<int, int> milestone;
    };
    for (Case c : {Case{0, {5, 10}}, Case{1, {5, 10}}, Case{2, {8, 15}}, Case{4, {8, 15}}, Case{5, {12, 20}},
                   Case{99, {12, 20}}, Case{-3, {5, 10}}}) {
        SCOPED_TRACE(c.purchases);
        EXPECT_EQ(list.For(c.purchases), c.milestone);
    }
}

TEST_F(PiggyBankTest, AMilestoneDocumentThatCannotRunABankKeepsThePreviousListAndIsLogged) {
    Start();
    const char* good =
        R"({"milestones":[{"value":0,"min_dice":2,"max_dice":4},{"value":1,"min_dice":3,"max_dice":9}]})";
    // This list differs from the default one, so the checks below also notice a refusal that falls
    // back to the defaults instead of keeping the list in use.
    Remote("piggy_bank_milestones", good);
    const PiggyBankMilestones expected = Milestones({{0, 2, 4}, {1, 3, 9}});
    ASSERT_EQ(milestones.Value(), expected);
    const char* bad[] = {
        R"({"milestones":[]})",                                       // empty
        R"({"milestones":[{"value":1,"min_dice":2,"max_dice":4}]})",  // not from 0
        R"({"milestones":[{"value":0,"min_dice":2,"max_dice":4},{"value":0,"min_dice":3,"max_dice":5}]})",
        R"({"milestones":[{"value":0,"min_dice":2,"max_dice":4},{"value":3,"min_dice":3,"max_dice":5},{"value":2,"min_dice":3,"max_dice":5}]})",
        R"({"milestones":[{"value":0,"min_dice":0,"max_dice":4}]})",  // minimum below 1
        R"({"milestones":[{"value":0,"min_dice":4,"max_dice":4}]})",  // maximum not above
        R"({"milestones":[{"value":0,"min_dice":5,"max_dice":4}]})",
        R"({"milestones":[{"value":0,"min_dice":2}]})",  // a member missing
        R"({"milestones":[{"value":0,"min_dice":2.5,"max_dice":4}]})",
        R"({"milestones":[{"value":0,"min_dice":2,"max_dice":99999999999}]})",
        R"({"milestones":{"value":0}})",
        R"({"milestones":[{"value":0,"min_dice":2,"max_dice":4})",
        R"([1,2])",
        "not json",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // The log keeps growing over the loop, so the count is taken anew before each document and
        // has to rise with it.
        const size_t before = ErrorsLogged();
        Remote("piggy_bank_milestones", text);
        EXPECT_EQ(milestones.Value(), expected);
        EXPECT_GT(ErrorsLogged(), before) << "a refused document is logged";
    }
    // Huge, and random damage to the good one: a valid list or the previous one, never half of one.
    std::string huge = R"({"milestones":[)";
    // The rows rise from 0 and keep the minimum 1 below the maximum 2, so none of the rules tried
    // above turns this document down, and yet it must be refused.
    for (int i = 0; i < 3000; ++i)
        huge += R"({"value":)" + std::to_string(i) + R"(,"min_dice":1,"max_dice":2},)";
    huge += R"({"value":99999,"min_dice":1,"max_dice":2}]})";
    Remote("piggy_bank_milestones", huge);
    EXPECT_EQ(milestones.Value(), expected);
    // A fixed seed gives the same 300 damaged texts in each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        std::string text = good;
        // Overwrites two random characters with ones that matter to JSON; 11 is the number of
        // characters in the list. The text may stay valid by chance, which is why the check asks
        // for a valid list and not for a particular one.
        for (int k = 0; k < 2; ++k) text[random() % text.size()] = "{}[]\":,x0-9"[random() % 11];
        Remote("piggy_bank_milestones", text);
        std::string why;
        EXPECT_TRUE(ValidPiggyBankMilestones(milestones.Value(), why)) << text << ": " << why;
        // Puts the good list back, so the damage of one round cannot carry over into the next.
        Remote("piggy_bank_milestones", good);
    }
    // An empty text brings back the designers' list.
    Remote("piggy_bank_milestones", "");
    EXPECT_EQ(milestones.Value(), Milestones({{0, 3, 6}, {2, 4, 8}}));
}

// A die comes on counted turns 1, 1 + N, 1 + 2N and so on. For N = 3 these are turns 1, 4 and 7,
// which gives 1, 1, 1, 2, 2, 2, 3, 3. For N = 1 the sixth turn fills the bank, so turns 7 and 8
// leave the counter at 6.
TEST_F(PiggyBankTest, EachTurnCountsUntilTheBankIsFullAndADieComesOnEveryNthCountedTurn) {
    struct Case {
        int earnTurns;
        int turns;
        std::vector<int> dice;  // after each turn
        int lastTurn;
    };
    // Milestone (3, 6). Earn turns below 1 count as 1.
    const Case cases[] = {
        {1, 8, {1, 2, 3, 4, 5, 6, 6, 6}, 6},
        {3, 8, {1, 1, 1, 2, 2, 2, 3, 3}, 8},
        {0, 3, {1, 2, 3}, 3},
        {-4, 3, {1, 2, 3}, 3},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE("earn turns " + std::to_string(c.earnTurns));
        earnTurns.SetValue(c.earnTurns);
        // Opens a new bank with no dice and no turns, so a row does not depend on the one before
        // it.
        system.UnlockPiggyBank();
        std::vector<int> dice;
        for (int i = 0; i < c.turns; ++i) {
            turn.Invoke();
            dice.push_back(data.Value().diceAmount);
        }
        EXPECT_EQ(dice, c.dice);
        EXPECT_EQ(data.Value().currentTurn, c.lastTurn) << "turns of a full bank are not counted";
    }
}

TEST_F(PiggyBankTest, TheMilestonesAreReportedAfterEachCountedTurnThatReachesThem) {
    // The system is not started yet, so the default is still what the variable will begin with.
    earnTurns._defaultValue = 2;
    Start();
    ASSERT_EQ(State(), PiggyBankState::InProgress);
    // Drops the events of the start, so the list holds the milestone reports alone.
    analytics.events.clear();
    for (int i = 0; i < 12; ++i) turn.Invoke();
    world->Frames(1);
    // Dice on counted turns 1, 3, 5, 7, 9, 11: the minimum 3 at turn 5, again at turn 6 (no die), the
    // maximum 6 at turn 11; turn 12 is refused.
    EXPECT_EQ(Actions(), (std::vector<std::string>{"dice_milestone1_reached", "dice_milestone1_reached",
                                                   "dice_milestone2_reached"}));
    EXPECT_EQ(data.Value().diceAmount, 6);
    EXPECT_EQ(data.Value().currentTurn, 11);
}

// The player starts at level 1, below the unlock level 3. The later changes arrive as variable
// changes while the system is running, and the step from 1 to 2 must not open the bank.
TEST_F(PiggyBankTest, ABankOpensAtTheUnlockLevelAlsoWhileTheGameRunsAndNotWhenSwitchedOff) {
    Start(1);
    EXPECT_EQ(State(), PiggyBankState::Locked);
    turn.Invoke();
    EXPECT_EQ(data.Value().currentTurn, 0) << "a locked bank counts nothing";
    level.SetValue(2);
    world->Frames(1);
    EXPECT_EQ(State(), PiggyBankState::Locked);
    level.SetValue(3);
    world->Frames(1);
    ASSERT_EQ(State(), PiggyBankState::InProgress);
    // The timer starts together with the bank and runs for the configured 7 days.
    EXPECT_EQ(timer.Value().endTimestamp - timer.Value().startTimestamp, 7 * kDay);
    EXPECT_EQ(Actions(), std::vector<std::string>{"bank_available"});
}

class PiggyBankDisabledTest : public PiggyBankTest {};

// Levels 10 and 11 are both above the unlock level, so the switch alone keeps the bank locked, at
// the start as well as on a level change.
TEST_F(PiggyBankDisabledTest, SwitchedOffNoBankOpensAndNoTimerStarts) {
    enabled._defaultValue = false;
    Start(10);
    EXPECT_EQ(State(), PiggyBankState::Locked);
    level.SetValue(11);
    world->Frames(1);
    EXPECT_EQ(State(), PiggyBankState::Locked);
    EXPECT_FALSE(timer.IsRunning());
}

// Follows one whole cycle: open for 7 days, cooling down for 2, open again. Dice and turns survive
// the cooldown and are cleared when the next bank opens.
TEST_F(PiggyBankTest, AnOpenPeriodEndsInCooldownAndTheCooldownInANewEmptyBank) {
    Start();
    for (int i = 0; i < 4; ++i) turn.Invoke();
    ASSERT_EQ(data.Value().diceAmount, 4);
    MoveClock(7 * kDay - 10);
    EXPECT_EQ(State(), PiggyBankState::InProgress) << "just before the end";
    // The last ten seconds carry the clock over the end of the period, so the change comes from
    // the timer's tick and not from a turn.
    MoveClock(10);
    ASSERT_EQ(State(), PiggyBankState::Cooldown);
    EXPECT_EQ(timer.Value().endTimestamp - timer.Value().startTimestamp, 2 * kDay);
    turn.Invoke();
    EXPECT_EQ(data.Value().currentTurn, 4) << "a cooling bank counts nothing";
    MoveClock(2 * kDay);
    ASSERT_EQ(State(), PiggyBankState::InProgress);
    EXPECT_EQ(data.Value().diceAmount, 0);
    EXPECT_EQ(data.Value().currentTurn, 0);
    world->Frames(1);
    // The minimum is reported once here, at turn 3 with exactly 3 dice; turn 4 already holds 4. A
    // turn that adds no die while the bank holds 3 would report it again.
    EXPECT_EQ(Actions(), (std::vector<std::string>{"bank_available", "dice_milestone1_reached",
                                                   "bank_expired", "bank_available"}));
}

TEST_F(PiggyBankTest, AClockMovedBackOrOnOrAnOffsetChangeNeverCrashesNorCountsBelowZero) {
    Start();
    PiggyBankSystem* bank = &system;
    auto remaining = [&] {
        // What the popup's countdown shows.
        struct Probe : UI_PiggyBankPopupTimerText {};
        Probe probe;
        probe._system = bank;
        probe._timer = &timer;
        return probe.GetRemainingTime().count();
    };
    EXPECT_EQ(remaining(), 7 * kDay);
    // Without a limit the countdown would show 7 + 1 = 8 days after this step.
    MoveClock(-kDay);  // back a day
    EXPECT_EQ(State(), PiggyBankState::InProgress);
    EXPECT_GE(remaining(), 0);
    EXPECT_LE(remaining(), 7 * kDay) << "never more than the period";
    // Net of the day back, the clock stands 49 days after the start, enough for several cycles of
    // 7 + 2 days. The bank still moves a single step, from open to cooldown, and the missed cycles
    // are not played through.
    MoveClock(kDay + 7 * 7 * kDay);  // on seven weeks: one step per expiry
    EXPECT_EQ(State(), PiggyBankState::Cooldown);
    EXPECT_EQ(remaining(), 0) << "a closed bank counts nothing down";
    // The debug offset (a time-zone change moves nothing: the bank runs on UTC).
    offset.SetValue(TimerOffset{3, 0, 0, 0});
    world->Frames(2);
    EXPECT_EQ(State(), PiggyBankState::InProgress) << "three days on end the two-day cooldown";
    EXPECT_GE(remaining(), 0);
    // Pulls the bank's time far behind the start of the period that the first offset opened, so
    // the countdown has to be limited at its upper end again.
    offset.SetValue(TimerOffset{-30, 0, 0, 0});
    world->Frames(2);
    EXPECT_GE(remaining(), 0);
    EXPECT_LE(remaining(), 7 * kDay);
}

// The record and the timer are given as defaults before the start and so act as what the last
// session saved: an open bank whose period ended two days ago.
TEST_F(PiggyBankTest, ABankLeftOpenWhileTheGameWasClosedMovesOneStepAtTheNextStart) {
    data._defaultValue = PiggyBankData{PiggyBankState::InProgress, 5, 3, true, false, 0};
    timer._defaultValue = TimerDataWithOffset{Now() - 9 * kDay, Now() - 2 * kDay, {}};
    Start();
    EXPECT_EQ(State(), PiggyBankState::Cooldown);
    // Counted from the stored end, the two-day cooldown would be over at this very moment and the
    // bank could open again at once. Counting from now makes the player wait the full two days.
    EXPECT_EQ(timer.Value().startTimestamp, Now()) << "counted from the start, not from the stored end";
    EXPECT_EQ(timer.Value().endTimestamp, Now() + 2 * kDay);
}

// The grant of a bought bank, inside the purchase system's confirmation.
class PiggyBankPurchaseTest : public PiggyBankTest {
  protected:
    // The store hands its answers to the main-thread dispatcher, so they arrive during a later
    // frame and not inside Buy. The tests therefore run two frames before they look at the result.
    engine::HeadlessStore store{
        [this](std::function<void()> fn) { world->ctx.dispatcher.RunOnMain(std::move(fn)); },
        {{"piggy_1", "$1.99"}, {"piggy_2", "$2.99"}},
        ""};
    PurchasesDataVariable& purchaseRecords = registry.Create<PurchasesDataVariable>("Purchases");
    PackTransactionsVariable& transactions = registry.Create<PackTransactionsVariable>("Transactions");
    BoolVariable& noAds = registry.Create<BoolVariable>("NoAds");
    StorageSystem& storage = registry.Create<StorageSystem>("StorageSystem");
    SimpleEvent& initialized = registry.Create<SimpleEvent>("Initialized");
    StringEvent& succeeded = registry.Create<StringEvent>("Succeeded");
    IAPSystem& iap = registry.Create<IAPSystem>("IAPSystem");
    // Pack adds the new asset to iap._packs, so iap has to stay declared above the two packs:
    // members are initialized in the order of their declaration.
    IAP_PiggyBank& milestonePack = Pack("IAP_PiggyMilestone", "piggy_milestone_pack", "piggy_1");
    IAP_PiggyBank& finalPack = Pack("IAP_PiggyFinal", "piggy_final_pack", "piggy_2");

    PiggyBankPurchaseTest() {
        iap.SetStore(&store);
        iap._purchasesData = &purchaseRecords;
        iap._transactions = &transactions;
        iap._boughtNoAds = &noAds;
        iap._storageSystem = &storage;
        iap._onPurchaseSucceeded = &succeeded;
        iap._onSystemsInitialized = &initialized;
    }
    // Creates a pack, links it to the bank, the dice and the purchase system, and registers it
    // there, all before the registry is enabled by Start.
    IAP_PiggyBank& Pack(const char* name, const char* key, const char* code) {
        auto& pack = registry.Create<IAP_PiggyBank>(name);
        pack.configName = key;
        pack._onFetch = &onFetch;
        pack._items = &items;
        pack.iapSystem = &iap;
        pack._piggyBankSystem = &system;
        pack._diceResource = &dice;
        iap._packs.push_back(&pack);
        // The document names the store product and leaves the rewards empty, so any dice paid out
        // by these packs come from the bank itself.
        remote.SetActiveValue(key, std::string(R"({"code": ")") + code + R"(", "rewards": []})");
        return pack;
    }
};

// Four dice reach the minimum 3 but not the maximum 6. Three unconfirmed outcomes must leave the
// balance, the state and the purchase count as they were, before a confirmed one pays.
TEST_F(PiggyBankPurchaseTest, OnlyAConfirmationCreditsTheBanksDiceOnceAsAnIncrementWithItsBoughtState) {
    Start();
    initialized.Invoke();
    for (int i = 0; i < 4; ++i) turn.Invoke();
    ASSERT_TRUE(system.IsThresholdReached());
    ASSERT_FALSE(system.IsFinalThresholdReached());
    dice.SetValue(10);
    for (auto outcome : {engine::PurchaseOutcome::Cancelled, engine::PurchaseOutcome::Failed,
                         engine::PurchaseOutcome::Pending}) {
        SCOPED_TRACE(engine::ToString(outcome));
        store.nextOutcome = outcome;
        // Starts as true so that a callback that is never called fails the check below. In the
        // confirmed case the flag starts as false for the same reason.
        bool granted = true;
        // The second argument is null when nothing was granted, so the pointer itself serves as
        // the answer.
        iap.Buy(milestonePack, [&](const engine::PurchaseResult&, const PackGrant* g) { granted = g; });
        world->Frames(2);
        EXPECT_FALSE(granted);
        EXPECT_EQ(dice.Value(), 10);
        EXPECT_EQ(State(), PiggyBankState::InProgress);
        EXPECT_EQ(purchases.Value(), 0);
    }
    store.nextOutcome = engine::PurchaseOutcome::Confirmed;
    bool granted = false;
    int balanceAtAnswer = 0;
    iap.Buy(milestonePack, [&](const engine::PurchaseResult&, const PackGrant* g) {
        granted = g;
        // Read inside the callback, which shows that the dice are credited by the time the answer
        // is given.
        balanceAtAnswer = dice.Value();
    });
    // Dice spent while the store thinks are not written back by the grant.
    dice.TrySpend(3, "bonus_roll_solo");
    // 10 dice less the 3 spent make 7, and the bank adds 4, so 11. A grant that wrote back the
    // balance of the moment of purchase would give 14.
    world->Frames(2);
    EXPECT_TRUE(granted);
    EXPECT_EQ(balanceAtAnswer, 7 + 4) << "credited by the answer, before any animation";
    EXPECT_EQ(dice.Value(), 11);
    EXPECT_EQ(State(), PiggyBankState::Cooldown);
    EXPECT_EQ(purchases.Value(), 1);
    EXPECT_EQ(data.Value().diceAmount, 4) << "kept until the next bank opens";
    EXPECT_EQ(timer.Value().endTimestamp - timer.Value().startTimestamp, 2 * kDay);
    ASSERT_EQ(transactions.Value().transactions.size(), 1u);
    EXPECT_TRUE(transactions.Value().transactions[0].granted);
    // The same confirmation handed back at a start pays nothing more.
    EXPECT_FALSE(iap.Confirm({transactions.Value().transactions[0].id, "piggy_1"}).has_value());
    EXPECT_EQ(dice.Value(), 11);
    EXPECT_EQ(purchases.Value(), 1);
    world->Frames(1);
    EXPECT_EQ(Actions(),
              (std::vector<std::string>{"bank_available", "dice_milestone1_reached", "bank_purchased"}));
}

TEST_F(PiggyBankPurchaseTest,
       ThePurchaseCountMovesTheNextBankToItsMilestoneAndTheFinalPackIsOfferedWhenFull) {
    Start();
    initialized.Invoke();
    // Sets the dice to the maximum 6 without counting turns. The turn below is therefore refused
    // because of the dice, while the turn counter still stands at 0.
    system.DebugComplete();
    EXPECT_EQ(data.Value().diceAmount, 6);
    EXPECT_TRUE(system.IsFinalThresholdReached());
    EXPECT_EQ(OfferedPiggyBankPack(system, &milestonePack, &finalPack), &finalPack);
    turn.Invoke();
    EXPECT_EQ(data.Value().currentTurn, 0) << "the next turn of a filled bank is refused";
    // Two purchases move the bank to the range from 4 to 8. The 6 dice it holds now lie between
    // the two, so the same bank is offered with the milestone pack and not the final one.
    purchases.SetValue(2);
    EXPECT_EQ(config.GetMilestone(), (std::pair<int, int>{4, 8}));
    EXPECT_FALSE(system.IsFinalThresholdReached());
    EXPECT_EQ(OfferedPiggyBankPack(system, &milestonePack, &finalPack), &milestonePack);
}

// The popup's buy button over a small scene: the input block and the loading indicator end however the
// store answers; a confirmation counts the bar up from the old balance and closes the popup.
class PiggyBankBuyButtonTest : public PiggyBankPurchaseTest {
  protected:
    ProcessesVariable& processes = registry.Create<ProcessesVariable>("Processes");
    ResourcesCollectionHandler& display = registry.Create<ResourcesCollectionHandler>("Display");
    VisibleCurrencyHandler& layer = registry.Create<VisibleCurrencyHandler>("Layer");
    SimpleEvent& showLoading = registry.Create<SimpleEvent>("ShowLoading");
    SimpleEvent& hideLoading = registry.Create<SimpleEvent>("HideLoading");
    GenericPopupEvent& openMessage = registry.Create<GenericPopupEvent>("OpenMessage");
    SimpleEvent& closeMessage = registry.Create<SimpleEvent>("CloseMessage");
    // The three references below point into what nav creates, so nav has to stay declared before
    // them.
    PiggyBankNavigation nav{registry};
    UISystem& ui = nav.ui;
    UIState& homeState = nav.homeState;
    UIStatePopup& popupState = nav.popupState;
    engine::Scene scene{loop};
    UI_PiggyBankBuyButton* button = nullptr;
    int shown = 0, hidden = 0, messages = 0;
    // The last member, so it is destroyed first and the handlers, which write to this fixture, are
    // unsubscribed while the fixture's other members still exist.
    SubscriptionBag subs;

    PiggyBankBuyButtonTest() {
        display._resources = {&dice};
        engine::Node& node = scene.Root().AddChild("Buy");
        // The node stays inactive while its components are added and wired; Open switches it on
        // once everything the button reads is running.
        node.SetActive(false);
        auto& image = node.AddComponent<engine::Image>();
        node.AddComponent<engine::Button>();
        button = &node.AddComponent<UI_PiggyBankBuyButton>();
        button->_system = &system;
        button->onShowIngameLoading = &showLoading;
        button->onHideIngameLoading = &hideLoading;
        button->globalInputBlocked = &processes;
        button->milestoneIAP = &milestonePack;
        button->finalMilestoneIAP = &finalPack;
        // The cast is unchecked, so the item named "dice" has to be an ItemResource.
        button->diceResource = static_cast<ItemResource*>(items.GetItem("dice"));
        button->_iapSystem = &iap;
        button->uiSystem = &ui;
        button->visibleCurrencyHandler = &layer;
        button->_resourcesCollectionHandler = &display;
        button->_onOpenGenericPopup = &openMessage;
        button->_onCloseGenericPopup = &closeMessage;
        button->buttonImage = &image;
        subs += showLoading.Subscribe([this] { ++shown; });
        subs += hideLoading.Subscribe([this] { ++hidden; });
        subs += openMessage.Subscribe([this](const std::string&, const std::string&,
                                             const std::vector<GenericPopupButton>&) { ++messages; });
    }
    // The order matters: the bank and the purchase system run first, then home is shown with the
    // popup over it, and the button comes last, so its first view is drawn from an open bank.
    void Open() {
        Start();
        initialized.Invoke();
        ui.Initialize();
        homeState.Activate();
        popupState.Activate();
        button->GetNode().SetActive(true);
        world->Frames(1);
    }
};

// Goes from a grey button at 2 dice to a live one at 3. Then it lets the store answer in three
// unconfirmed ways, and after each the player must be able to try again.
TEST_F(PiggyBankBuyButtonTest, AnUnconfirmedPurchaseEndsTheBlockAndTheIndicatorAndPaysNothing) {
    Open();
    for (int i = 0; i < 2; ++i) turn.Invoke();
    // The popup opening again draws it.
    button->GetNode().SetActive(false);
    button->GetNode().SetActive(true);
    EXPECT_FALSE(button->ThisButton()->interactable) << "below the minimum: grey";
    EXPECT_EQ(button->buttonImage->color, button->greyColor);
    // The handler is called directly, past the disabled button, so it has to check the bank itself
    // and ask the store nothing.
    button->OnButtonClick();
    EXPECT_EQ(shown, 0);
    turn.Invoke();
    // The extra die does not redraw the button in this test, so the view is asked to update before
    // it is checked.
    button->UpdateView();
    EXPECT_TRUE(button->ThisButton()->interactable);
    dice.SetValue(10);
    struct Case {
        engine::PurchaseOutcome outcome;
        int messages;
    };
    int round = 0;
    for (Case c : {Case{engine::PurchaseOutcome::Cancelled, 0}, Case{engine::PurchaseOutcome::Failed, 1},
                   Case{engine::PurchaseOutcome::Pending, 0}}) {
        SCOPED_TRACE(engine::ToString(c.outcome));
        // The counts of the loading events run on over all cases, so they are compared with the
        // round number, while messages starts from 0 in each.
        ++round;
        store.nextOutcome = c.outcome;
        messages = 0;
        // The store's answer is still on its way after this call, so the indicator is up and the
        // input block is held until frames are run.
        button->OnButtonClick();
        EXPECT_EQ(shown, round);
        EXPECT_EQ(processes.HeldAmount(UI_PiggyBankBuyButton::kProcessName), 1)
            << "input waits for the store";
        // A second click during the wait must not start another purchase, so the number of times
        // the indicator was shown stays the same.
        button->OnButtonClick();
        EXPECT_EQ(shown, round) << "one question to the store at a time";
        world->Frames(2);
        EXPECT_EQ(hidden, round);
        EXPECT_EQ(processes.HeldAmount(UI_PiggyBankBuyButton::kProcessName), 0);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(dice.Value(), 10);
        EXPECT_EQ(display.GetDisplayValue(dice), 10);
        EXPECT_EQ(ui.CurrentState(), &popupState) << "the popup stays for another try";
        EXPECT_EQ(State(), PiggyBankState::InProgress);
    }
}

TEST_F(PiggyBankBuyButtonTest, AConfirmedPurchaseCountsTheBarUpFromTheOldBalanceThenClosesThePopup) {
    // A collection that reports half way on a first frame and lands on a later one.
    struct SlowCollection : UI_RewardCollectionBase {
        engine::FrameLoop* loop = nullptr;
        void OnCollected(engine::Vec2, std::function<void()> landed,
                         std::function<void(float)> progress) override {
            // The callbacks are captured by copy, because the parameters are gone by the time the
            // timers run.
            loop->CallAfter(0.1, [progress] { progress(0.5f); });
            loop->CallAfter(0.3, [landed, progress] {
                progress(1.0f);
                landed();
            });
        }
    };
    SlowCollection slow;
    slow.loop = &loop;
    // Set before the purchase, so that this collection plays the dice coming home. It is a local
    // object and has to outlive the animation that uses it.
    static_cast<ItemResource*>(items.GetItem("dice"))->rewardCollectionBase = &slow;
    Open();
    for (int i = 0; i < 4; ++i) turn.Invoke();
    dice.SetValue(10);
    store.nextOutcome = engine::PurchaseOutcome::Confirmed;
    button->OnButtonClick();
    world->Frames(2);
    EXPECT_EQ(dice.Value(), 14) << "credited at the answer";
    EXPECT_EQ(State(), PiggyBankState::Cooldown);
    // The real balance and the displayed one part here: 14 is already credited, while the bar
    // waits at 10 for the animation to report progress.
    EXPECT_EQ(display.GetDisplayValue(dice), 10) << "the bar shows the old balance";
    EXPECT_EQ(processes.HeldAmount(UI_PiggyBankBuyButton::kProcessName), 1) << "until the dice are home";
    // Past the report of 0.5 at 0.1 s and before the landing at 0.3 s, so the bar stands half way:
    // 10 + 0.5 * 4 = 12.
    world->Advance(0.15);
    EXPECT_EQ(display.GetDisplayValue(dice), 12);
    // Takes the animation past its landing, which completes the count and releases the input
    // block; the popup is gone a frame later.
    world->Advance(0.3);
    EXPECT_EQ(display.GetDisplayValue(dice), 14);
    EXPECT_FALSE(display.IsAnimationInProgress(dice));
    EXPECT_EQ(processes.HeldAmount(UI_PiggyBankBuyButton::kProcessName), 0);
    world->Frames(1);
    EXPECT_NE(ui.CurrentState(), &popupState) << "closed";
    EXPECT_EQ(purchases.Value(), 1);
}

// The piggy badge on the bonus-roll button follows the bank at each of the button's view updates.
TEST_F(PiggyBankTest, TheBonusRollBadgeShowsOnlyBeforeATurnThatAddsADie) {
    // With a die on every second counted turn the badge has to alternate, which shows that it
    // looks ahead to the next turn and not back to the last one.
    earnTurns._defaultValue = 2;
    Start(1);
    engine::Scene scene{loop};
    engine::Node& buttonNode = scene.Root().AddChild("BonusRoll");
    buttonNode.SetActive(false);  // the match screen's button, not under test
    auto& bonusRoll = buttonNode.AddComponent<UI_BonusRollButton>();
    engine::Node& holder = scene.Root().AddChild("Holder");
    // Kept inactive until the view's fields are set. The badge is a child of the holder, so hiding
    // it does not switch off the view that has to show it again.
    holder.SetActive(false);
    engine::Node& badge = holder.AddChild("Badge");
    auto& view = holder.AddComponent<UI_BonusRollPiggyBankView>();
    view._system = &system;
    view.bonusRollButton = &bonusRoll;
    view.piggyBankElements = &badge;
    view.scaleDuration = 0.2f;
    holder.SetActive(true);
    EXPECT_FALSE(badge.ActiveSelf()) << "hidden from the start";
    // The view listens to the button's update event. The 0.3 s are longer than the scaling of 0.2
    // s, so the badge is read after it has finished growing or shrinking.
    auto update = [&] {
        bonusRoll.OnUpdateView.Raise();
        world->Advance(0.3);
        return badge.ActiveSelf();
    };
    EXPECT_FALSE(update()) << "locked";
    level.SetValue(3);
    world->Frames(1);
    ASSERT_TRUE(system.IsActive());
    // Milestone (3, 6) with a die on counted turns 1, 3, 5, ...
    std::vector<bool> shown;
    for (int i = 0; i < 12; ++i) {
        // Read before the turn is played, so entry i tells whether turn i + 1 will add a die. The
        // six true entries are the six dice that fill the bank.
        shown.push_back(update());
        turn.Invoke();
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false, true, false, true, false, true,
                                        false}));
    EXPECT_FALSE(update()) << "full";
    EXPECT_FLOAT_EQ(badge.rect.localScale.x, 0.0f);
    // Opens an empty bank, whose first turn adds a die again, so the badge has to come back at
    // full size.
    system.UnlockPiggyBank();
    EXPECT_TRUE(update());
    EXPECT_FLOAT_EQ(badge.rect.localScale.x, 1.0f);
    system.PiggyBankBought();
    EXPECT_FALSE(update()) << "cooling down";
}

// The home button shows an open bank and highlights until its popup has been opened in the period.
TEST_F(PiggyBankTest, TheHomeButtonShowsAnOpenBankAndHighlightsUntilItsPopupIsOpened) {
    // Level 1 keeps the bank locked, so the view begins with its button hidden and has to react to
    // the level change without being activated again.
    Start(1);
    engine::Scene scene{loop};
    engine::Node& holder = scene.Root().AddChild("Holder");
    engine::Node& button = holder.AddChild("Button");
    engine::Node& highlight = button.AddChild("Highlight");
    auto& view = holder.AddComponent<UI_PiggyBankHomeButtonView>();
    view._system = &system;
    view.button = &button;
    view.highlight = &highlight;
    view.Activated();
    EXPECT_FALSE(button.ActiveSelf()) << "locked";
    level.SetValue(3);
    world->Frames(1);
    EXPECT_TRUE(button.ActiveSelf());
    // Leaves home and returns, as a player would, before the highlight is checked.
    view.Deactivated();
    view.Activated();  // home shown again
    EXPECT_TRUE(view.isHighlight);
    EXPECT_TRUE(highlight.ActiveSelf());
    // Marks the bank as seen. The view hears the change while it is shown: the highlight ends and
    // the idle animation takes its place.
    system.SetPiggyBankPopupOpened();
    EXPECT_FALSE(view.isHighlight);
    EXPECT_FALSE(highlight.ActiveSelf());
    EXPECT_TRUE(view.isAnimationPlaying) << "idles";
    system.PiggyBankBought();
    EXPECT_FALSE(button.ActiveSelf());
    // The cooldown of two days ends and a new bank opens, which brings the button back without a
    // new activation of home.
    MoveClock(2 * kDay);
    EXPECT_TRUE(button.ActiveSelf()) << "a new bank";
    // The bank is still open here, so it is leaving home that has to stop the animation.
    view.Deactivated();
    EXPECT_FALSE(view.isAnimationPlaying);
}

// The testers' button, pressed as a person would: the bank holds the maximum of the milestone its
// purchases reached, the record is saved at once, and the next turn is refused.
TEST_F(PiggyBankTest, TheDebugButtonFillsTheBankToTheCurrentMilestonesMaximumAndSavesIt) {
    Start();
    ASSERT_TRUE(system.IsActive());
    engine::Scene scene{loop};
    engine::Node& node = scene.Root().AddChild("Fill");
    auto& button = node.AddComponent<engine::Button>();
    node.AddComponent<UI_PiggyBankDebugCompleteButton>()._system = &system;
    int heard = 0;
    auto sub = data.Subscribe([&] { ++heard; });
    struct Case {
        int purchases, turnsBefore, max;
    };
    // Milestones (3, 6) from 0 purchases, (4, 8) from 2.
    const Case cases[] = {{0, 0, 6}, {0, 4, 6}, {1, 1, 6}, {2, 0, 8}, {7, 3, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.purchases) + " purchases, " + std::to_string(c.turnsBefore) + " turns");
        purchases.SetValue(c.purchases);
        system.UnlockPiggyBank();
        for (int i = 0; i < c.turnsBefore; ++i) turn.Invoke();
        world->Frames(1);
        // The turns above have changed the record too, so the flag and the counter are cleared
        // right before the press and show its effect alone.
        data.SetIsDirty(false);
        heard = 0;
        // Filling the bank leaves the turn counter alone, so this number must also stand after the
        // refused turn.
        const int turns = data.Value().currentTurn;
        button.Press();
        EXPECT_EQ(data.Value().diceAmount, c.max);
        EXPECT_TRUE(data.isDirty()) << "marked for the storage";
        EXPECT_EQ(heard, 1) << "its listeners hear it at once";
        EXPECT_TRUE(system.IsFinalThresholdReached());
        turn.Invoke();
        EXPECT_EQ(data.Value().currentTurn, turns) << "a full bank counts no more turns";
        EXPECT_EQ(data.Value().diceAmount, c.max);
    }
}

// The popup's two-part bar.
TEST(PiggyBankProgressBarTest, TheFillHasTwoSegmentsMeetingAtTheMinimum) {
    struct Case {
        int dice, min, max;
        float fill;
    };
    // Designer fills: first segment ends at 0.4, the second runs 0.5 .. 1.0.
    const Case cases[] = {
        {0, 4, 8, 0.0f}, {2, 4, 8, 0.2f},  {4, 4, 8, 0.4f},  {5, 4, 8, 0.625f},
        {8, 4, 8, 1.0f}, {12, 4, 8, 1.0f}, {-1, 4, 8, 0.0f}, {1, 0, 8, 0.5f + 0.5f / 8},
        {3, 2, 2, 1.0f},
    };
    // Up to the minimum the fill rises to 0.4: 2 of 4 gives 0.2. Above it the second part runs
    // from 0.5: 5 dice of 4 to 8 give 0.5 + 0.5 * 1 / 4 = 0.625. Counts outside the range are held
    // at 0 and 1. With a minimum of 0 the second part alone is used, and with equal limits there
    // is no range to divide by, so 3 dice give 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dice) + " of " + std::to_string(c.min) + ".." + std::to_string(c.max));
        EXPECT_FLOAT_EQ(UI_PiggyBankProgressBar::Fill(c.dice, c.min, c.max, 0.4f, 0.5f, 1.0f), c.fill);
    }
}

// The full-bank steps of home and the results screen, over the navigation system.
class PiggyBankCompletedTest : public PiggyBankTest {
  protected:
    // Declared before the references that point into it, as in the fixture of the buy button.
    PiggyBankNavigation nav{registry};
    UISystem& ui = nav.ui;
    UIState& homeState = nav.homeState;
    UIStatePopup& popupState = nav.popupState;
    TimeController& time = registry.Create<TimeController>("TimeController");
    SimpleEvent& closed = registry.Create<SimpleEvent>("PiggyClosed");
    AwaitableBoolPromise& homePromise = registry.Create<AwaitableBoolPromise>("HomePromise");
    AwaitablePromise& resultsPromise = registry.Create<AwaitablePromise>("ResultsPromise");
    IntVariable_Configurable& sessionFrequency =
        Int("SessionFrequency", "piggy_bank_session_start_frequency", 1);
    BoolVariable_Configurable& resultsPopup = registry.Create<BoolVariable_Configurable>("ResultsPopup");
    UI_PiggyBankCompletedHomeTrigger& home = registry.Create<UI_PiggyBankCompletedHomeTrigger>("HomeTrigger");
    ResultsScreenPiggyBankCompletedHandler& results =
        registry.Create<ResultsScreenPiggyBankCompletedHandler>("ResultsHandler");

    PiggyBankCompletedTest() {
        // The same offset that the bank's timer uses, so the home step and the bank agree on the
        // current day.
        time._mainTimeOffset = &offset;
        resultsPopup.key = "piggy_bank_results_popup";
        resultsPopup._defaultValue = true;
        resultsPopup._onFetch = &onFetch;
        home._system = &system;
        home._timeController = &time;
        home.piggyBankSessionStartFrequency = &sessionFrequency;
        home.onPiggyBankPopupClosed = &closed;
        home.piggyBankPopupState = &popupState;
        home._promise = &homePromise;
        results.piggyBankSystem = &system;
        results.onShowCompletedPiggyBank = &resultsPromise;
        results.onPiggyBankPopupClosed = &closed;
        results.piggyBankPopupState = &popupState;
        results.piggyBankResultsPopup = &resultsPopup;
    }
    // Ends with home as the current state, so any popup seen later was opened by one of the steps.
    void StartAtHome() {
        Start();
        ui.Initialize();
        homeState.Activate();
        world->Frames(1);
    }
    bool PopupOpen() const { return ui.CurrentState() == &popupState; }
    // Runs a step: when it opens the popup, the popup is closed a frame later. Whether it opened it.
    template <class T>
    bool Run(T task) {
        // Two frames are enough for a step either to open the popup or to finish; the result tells
        // which of the two happened.
        world->Frames(2);
        const bool open = PopupOpen();
        if (open) {
            EXPECT_FALSE(task.IsDone()) << "the step waits for the popup";
            ui.OnBack();
            // Going back closes the popup, but the step waits for the closed event, which no popup
            // view raises in this small world, so the test raises it.
            closed.Invoke();
            world->Frames(2);
        }
        EXPECT_TRUE(task.IsDone());
        return open;
    }
};

TEST_F(PiggyBankCompletedTest, HomeShowsAFullBankAgainOnlyAfterMoreWholeDaysThanItsFrequency) {
    StartAtHome();
    system.DebugComplete();
    struct Case {
        int frequency;
        int64_t daysAfter;
        bool shown;
    };
    // The days passed must exceed the frequency: with 1, the next day is too early and the second
    // day shows the bank. A frequency of 0 still means at most once a day.
    const Case cases[] = {{0, 0, false}, {0, 1, true},  {1, 1, false},
                          {1, 2, true},  {3, 3, false}, {3, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("frequency " + std::to_string(c.frequency) + ", " + std::to_string(c.daysAfter) +
                     " days");
        sessionFrequency.SetValue(c.frequency);
        // Shown late in the day; the check comes early on a later day: calendar days count.
        clock.SetSeconds(PiggyBankSystem::DayStart(Now()) + 23 * 3600);
        system.SetPiggyBankSessionStartDisplayTime(Now());
        // One minute past midnight on the later day. Two days on from 23:00 is then little more
        // than 25 hours, yet it counts as 2 days because both times are cut to the start of their
        // day.
        clock.SetSeconds(PiggyBankSystem::DayStart(Now()) + c.daysAfter * kDay + 60);
        auto task = homePromise.Get();
        EXPECT_EQ(Run(std::move(task)), c.shown);
        if (c.shown) {
            // Showing the popup stores the start of the day and not the moment, so the next
            // comparison works on whole days.
            EXPECT_EQ(data.Value().sessionStartDisplayDateTime, PiggyBankSystem::DayStart(Now()));
        }
    }
    // Never shown before (0): shown; not full or not open: not.
    data.MutableValue().sessionStartDisplayDateTime = 0;
    EXPECT_TRUE(home.Qualifies());
    // One die below the maximum of 6 is enough to disqualify the bank, even though it has never
    // been shown.
    data.MutableValue().diceAmount = 5;
    EXPECT_FALSE(home.Qualifies());
    // A gate that refuses answers true at once.
    system.DebugComplete();
    home.canOpenView = [](const std::string&) { return false; };
    auto refused = homePromise.Get();
    EXPECT_FALSE(Run(std::move(refused)));
}

// Each condition is refused alone before the step is allowed to run: first a bank that is not
// full, then a full one with the setting switched off.
TEST_F(PiggyBankCompletedTest, TheResultsScreenShowsAFullBankOncePerInstallationWhenAllowed) {
    StartAtHome();
    auto notFull = resultsPromise.Get();
    EXPECT_FALSE(Run(std::move(notFull)));
    system.DebugComplete();
    resultsPopup.SetValue(false);
    auto off = resultsPromise.Get();
    EXPECT_FALSE(Run(std::move(off)));
    resultsPopup.SetValue(true);
    auto first = resultsPromise.Get();
    EXPECT_TRUE(Run(std::move(first)));
    EXPECT_TRUE(data.Value().completedShown);
    // A new bank is filled again with the setting still on, so the flag in the record is the one
    // thing left that can hold the popup back.
    system.UnlockPiggyBank();
    system.DebugComplete();
    auto again = resultsPromise.Get();
    EXPECT_FALSE(Run(std::move(again))) << "completedShown is never cleared";
}

}  // namespace
}  // namespace kestro::testing
