// The home arrival queue: the gate's limit and once-per-run rule, the priority order, the remote record,
// the two generic triggers, and the visit that runs no chain while the results screen runs its own.
#include <gtest/gtest.h>

#include "engine/RemoteConfig.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/TimeController.h"
#include "foundation/TransitionBase.h"
#include "foundation/UITestWorld.h"
#include "shell/HomeTriggerWithPromise.h"
#include "shell/HomeViewsController.h"
#include "shell/UI_HomeScreenKestro.h"

namespace kestro::testing {
namespace {

// The least a view needs in order to be asked about: an identifier. The gate tests pass these
// straight to CanOpenView and RegisterOpenedView, with no trigger chain.
struct View : IHomeScreenAwaitableView {
    std::string id;
    explicit View(std::string i) : id(std::move(i)) {}
    const std::string& UniqueViewIdentifier() const override { return id; }
    void SetupViewUniqueIdentifier(std::string i) override { id = std::move(i); }
};

// A trigger that notes when it is asked. Recorders that share one list show the order of the whole
// chain. It writes its label, not its id, because the id stays empty while the record is off. The
// list pointer is used unchecked, so it must be set before the first visit.
struct Recorder : IAwaitableTrigger, IHomeScreenAwaitableView {
    std::string id;
    std::vector<std::string>* asked = nullptr;
    std::string label;
    const std::string& UniqueViewIdentifier() const override { return id; }
    void SetupViewUniqueIdentifier(std::string i) override { id = std::move(i); }
    engine::Task<bool> CheckTrigger() override {
        asked->push_back(label);
        // Answering true lets the chain go on to the next trigger.
        co_return true;
    }
};

// Builds a home screen with its gate on the screen's content node. The two share the priorities
// record and the ready event, so a test that changes the record through Record affects both.
class HomeArrivalQueueTest : public UITest {
  protected:
    HomeArrivalQueueTest() {
        canvas = &scene.CreateCanvas("MainCanvas");
        views = &registry.Create<HomeScreenViewsPriorities_Configurable>("Views");
        views->key = "home_screen_views_priorities";
        // In order: enabled, the limit for one visit, and the priorities by identifier. The
        // default is on, one view, no priorities.
        views->_defaultValue = {true, 1, {}};
        ready = &registry.Create<SimpleEvent>("Ready");
        fade = &registry.Create<FadeTransition>("Fade");
        fade->duration = 0.25f;
        fade->areComponentsRequired = true;
        fade->requiredComponents = {ComponentType::Of<engine::CanvasGroup>()};
        processes = &registry.Create<ProcessesVariable>("Processes");
        resultsChain = &registry.Create<BoolVariable>("ResultsChain");
        offset = &registry.Create<TimeOffsetVariable>("Offset");
        time = &registry.Create<TimeController>("Time");
        time->_mainTimeOffset = offset;
        views->OnEnable();
        time->OnEnable();

        screen = &AddScreen<UI_HomeScreenKestro>(*canvas, "HomeScreen", *ui, {home}, fade);
        screen->_lastPlayedDate = &registry.Create<DateTimeVariable>("LastPlayed");
        screen->_globalInputBlocked = processes;
        screen->_viewsPrioritiesConfigurable = views;
        screen->_homeViewsControllerReady = ready;
        screen->_matchCompletedTriggersActive = resultsChain;
        screen->_timeController = time;
        gate = &screen->content->AddComponent<HomeViewsController>();
        gate->_viewsPrioritiesConfigurable = views;
        gate->_homeViewsControllerReady = ready;
        // Activation comes after the screen and the gate have their references, so neither starts
        // up with a null field.
        screen->GetNode().SetActive(true);
        world->Frames(1);
    }
    void Record(HomeScreenViewsData d) { views->SetValue(std::move(d)); }
    // Half a second is longer than the 0.25 second fade, so the arrival has finished and the chain
    // has run when this returns.
    void Visit() {
        home->Activate();
        world->Advance(0.5);
    }
    // Moves to the shop so that the next Visit is a new arrival and not a repeat of the current
    // state.
    void Leave() {
        shop->Activate();
        world->Advance(0.5);
    }

    engine::Node* canvas = nullptr;
    HomeScreenViewsPriorities_Configurable* views = nullptr;
    SimpleEvent* ready = nullptr;
    FadeTransition* fade = nullptr;
    ProcessesVariable* processes = nullptr;
    BoolVariable* resultsChain = nullptr;
    TimeOffsetVariable* offset = nullptr;
    TimeController* time = nullptr;
    UI_HomeScreenKestro* screen = nullptr;
    HomeViewsController* gate = nullptr;
};

TEST_F(HomeArrivalQueueTest, TheGateCountsOnlyWhileOnAndRefusesAViewShownOnceThisRun) {
    struct Case {
        const char* name;
        HomeScreenViewsData record;
        std::vector<bool> opensInFirstVisit;  // views a, b, c asked in turn, each opened when allowed
        // Whether view "a" may open on the following visit. In the "limit 2" row "a" and "b" open
        // and "c" is refused; the next visit starts counting at 0, yet "a" stays refused because
        // it was already shown in this run. With the record off nothing is remembered, so "a" may
        // open again.
        bool aAgainNextVisit;
    };
    for (const Case& c : {Case{"off", {false, 0, {}}, {true, true, true}, true},
                          Case{"limit 0", {true, 0, {}}, {false, false, false}, false},
                          Case{"limit 2", {true, 2, {}}, {true, true, false}, false},
                          Case{"negative limit", {true, -3, {}}, {false, false, false}, false}}) {
        SCOPED_TRACE(c.name);
        // The cache outlives Activated by design of the once-per-run rule, and the rows reuse the
        // same three identifiers, so it is emptied by hand.
        gate->_openedViewsCache.clear();
        Record(c.record);
        gate->Activated();
        std::vector<View> v{View("a"), View("b"), View("c")};
        std::vector<bool> opened;
        for (View& view : v) {
            bool can = gate->CanOpenView(view);
            opened.push_back(can);
            if (can) gate->RegisterOpenedView(view);
        }
        EXPECT_EQ(opened, c.opensInFirstVisit);
        // A new visit resets the count of opened views but leaves the cache of identifiers.
        gate->Activated();
        EXPECT_EQ(gate->_amountTriggeredViews, 0);
        EXPECT_EQ(gate->CanOpenView(v[0]), c.aAgainNextVisit);
    }
}

TEST_F(HomeArrivalQueueTest, TwoTriggersSharingAnIdShareOneShowing) {
    // A limit of 5 leaves plenty of room, so the refusal below can come only from the shared
    // identifier.
    Record({true, 5, {}});
    gate->Activated();
    View first("offer"), second("offer");
    gate->RegisterOpenedView(first);
    EXPECT_FALSE(gate->CanOpenView(second));
}

TEST_F(HomeArrivalQueueTest, EachVisitOrdersTheChainByPriorityKeepingTiesInTheirAuthoredOrder) {
    std::vector<std::string> asked;
    // Sized up front: the trigger list keeps pointers to these elements, and growing the vector
    // would leave them dangling.
    std::vector<Recorder> r(5);
    const char* ids[] = {"late", "", "unlisted", "early", "also_unlisted"};
    for (size_t i = 0; i < r.size(); ++i) {
        r[i].label = ids[i][0] ? ids[i] : "no id";
        r[i].asked = &asked;
        screen->_awaitableTriggers.triggers.push_back({ids[i], false, nullptr, &r[i]});
    }
    Record({false, 1, {{"late", 20}, {"early", 5}}});
    Visit();
    EXPECT_EQ(asked, (std::vector<std::string>{"late", "no id", "unlisted", "early", "also_unlisted"}))
        << "off: authored order";
    EXPECT_EQ(r[0].id, "") << "off: no identifiers given";
    Leave();
    asked.clear();
    Record({true, 1, {{"late", 20}, {"early", 5}}});
    Visit();
    // Identifiers missing from the record come first, then the listed ones from low to high, 5
    // before 20, and the entry without an identifier goes last. "unlisted" stays ahead of
    // "also_unlisted" because that is their authored order.
    EXPECT_EQ(asked, (std::vector<std::string>{"unlisted", "also_unlisted", "early", "late", "no id"}));
    // The trigger receives its identifier from the list entry during a visit with the record on.
    EXPECT_EQ(r[0].id, "late");
    Leave();
    asked.clear();
    Visit();
    EXPECT_EQ(asked, (std::vector<std::string>{"unlisted", "also_unlisted", "early", "late", "no id"}))
        << "sorting the sorted list again keeps it";
}

TEST_F(HomeArrivalQueueTest, NoChainNorBlockWhileTheResultsScreenRunsItsOwn) {
    std::vector<std::string> asked;
    Recorder r;
    r.label = "x";
    r.asked = &asked;
    screen->_awaitableTriggers.triggers.push_back({"x", false, nullptr, &r});
    resultsChain->SetValue(true);
    home->Activate();
    // Checked straight after activation, before time moves, so a block taken and quickly released
    // would still be noticed.
    EXPECT_EQ(processes->HeldAmount(UI_HomeScreen::kWaitProcess), 0);
    world->Advance(1.0);
    EXPECT_TRUE(asked.empty());
    // The last played date is still the default value: a visit that runs no chain does not stamp
    // it.
    EXPECT_EQ(screen->_lastPlayedDate->Value(), DateTime{});
    Leave();
    // With the flag cleared, the same screen runs its chain on the next arrival, so the earlier
    // silence came from the flag and not from the wiring.
    resultsChain->SetValue(false);
    clock.SetSeconds(1'900'000'000);
    Visit();
    EXPECT_EQ(asked, std::vector<std::string>{"x"});
    EXPECT_EQ(screen->_lastPlayedDate->Value(), time->Now()) << "dated on the game clock";
}

TEST_F(HomeArrivalQueueTest, TheRemoteRecordKeepsItsLastGoodValue) {
    struct Case {
        const char* text;
        HomeScreenViewsData expected;
        bool logged;
    };
    // The first row stores this value and the next three send bad text and expect it to survive,
    // so the order of the rows matters. One bad field rejects the whole record: a priority of "x"
    // also discards the valid fields beside it. A limit of -4 is not an error and becomes 0, and
    // leaving out the priorities gives an empty map, not the previous one.
    const HomeScreenViewsData good{true, 2, {{"a", 3}}};
    for (const Case& c : {Case{R"({"IsEnabled":true,"LimitPerSession":2,"ViewPriorities":{"a":3}})", good, false},
                          Case{"not json", good, true},
                          Case{R"({"IsEnabled":"yes"})", good, true},
                          Case{R"({"IsEnabled":true,"LimitPerSession":2,"ViewPriorities":{"a":"x"}})", good, true},
                          Case{R"({"IsEnabled":true,"LimitPerSession":-4})", {true, 0, {}}, false},
                          Case{R"({"IsEnabled":true,"LimitPerSession":1})", {true, 1, {}}, false}}) {
        SCOPED_TRACE(c.text);
        // Emptied for each row so that the count below covers this row's sync and no earlier one.
        world->logs.clear();
        ctx.defaultRemoteConfig.SetActiveValue("home_screen_views_priorities", c.text);
        views->Sync();
        world->Frames(1);
        EXPECT_EQ(views->Value(), c.expected);
        // A rejected record must log exactly one line naming its key, and an accepted one none.
        size_t lines = 0;
        for (auto& l : world->logs)
            if (l.channel == "RemoteConfig" && l.GetMessage().find("home_screen_views_priorities") != std::string::npos)
                ++lines;
        EXPECT_EQ(lines, c.logged ? 1u : 0u);
        if (!c.logged) EXPECT_EQ(views->Value(), c.expected);
    }
}

TEST_F(HomeArrivalQueueTest, APromiseThatAnswersAtOnceUsesNoneOfTheVisitsLimit) {
    Record({true, 1, {}});
    gate->Activated();
    auto& promise = registry.Create<AwaitableBoolPromise>("Promise");
    auto& trigger = canvas->AddChild("T").AddComponent<HomeTriggerWithPromise>();
    trigger._homeViewsController = gate;
    trigger._tryShowHomePopup = &promise;
    trigger.SetupViewUniqueIdentifier("subscription_claim");
    bool answered = false;
    // Finishes immediately with false. The trigger still answers true, since no popup was opened
    // and the chain has no reason to stop.
    promise.Set([&]() -> engine::Task<bool> { co_return false; });
    auto first = trigger.CheckTrigger();
    world->Frames(1);
    EXPECT_TRUE(first.Result()) << "decided at once: the chain goes on";
    // Nothing was registered, which matters for the second half: with a limit of 1, or with the
    // identifier already cached, the next check would be refused.
    EXPECT_EQ(gate->_amountTriggeredViews, 0);

    promise.Clear();
    engine::TaskCompletionSource<bool> popup(ctx.tasks);
    // This task stays pending until SetResult, as a popup on screen would. The trigger then waits,
    // takes up one place in the visit's limit, and passes on the provider's own answer, here
    // false.
    promise.Set([&] { return popup.Task(); });
    auto second = trigger.CheckTrigger();
    world->Frames(2);
    EXPECT_FALSE(second.IsDone());
    popup.SetResult(false);
    world->Frames(2);
    ASSERT_TRUE(second.IsDone());
    EXPECT_FALSE(second.Result()) << "the provider's answer";
    EXPECT_EQ(gate->_amountTriggeredViews, 1);
    (void)answered;
}

TEST_F(HomeArrivalQueueTest, TheFreeDicePopupIsRaisedOncePerDueFlagAndAwaitedUntilItCloses) {
    Record({true, 1, {}});
    gate->Activated();
    auto& due = registry.Create<BoolVariable>("Due");
    auto& request = registry.Create<FreeDicePopupEvent>("OnShowFreeDice");
    // Marks the event as one that expects a listener, which is what makes raising it with nobody
    // subscribed show up in the log.
    request.MarkAsRequest();
    auto& trigger = canvas->AddChild("F").AddComponent<UIHomeFreeDiceViewTrigger>();
    trigger._homeViewsController = gate;
    trigger._willShowFreeDicePopup = &due;
    trigger._onShowFreeDicePopup = &request;
    trigger.SetupViewUniqueIdentifier("free_dice");

    // Nothing listens yet: logged, not awaited, nothing registered.
    due.SetValue(true);
    auto unanswered = trigger.CheckTrigger();
    world->Frames(1);
    EXPECT_TRUE(unanswered.IsDone() && unanswered.Result());
    EXPECT_TRUE(world->Logged("unanswered request: OnShowFreeDice", "Core"));
    EXPECT_EQ(gate->_amountTriggeredViews, 0);

    std::vector<FreeDicePopupData> raised;
    auto sub = request.Subscribe([&](const FreeDicePopupData& d) { raised.push_back(d); });
    // Set again so that this check does not depend on what the unanswered attempt did to the flag.
    due.SetValue(true);
    auto shown = trigger.CheckTrigger();
    world->Frames(2);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].resourceSource, "close_shop");
    EXPECT_EQ(raised[0].rewardedAdPlacement, "free_dice");
    EXPECT_EQ(raised[0].diceAmount, 1);
    EXPECT_FALSE(raised[0].isSpecial);
    // The flag is cleared when the popup is raised, not when it closes, so the same offer can't be
    // raised twice while the popup is open.
    EXPECT_FALSE(due.Value());
    EXPECT_FALSE(shown.IsDone()) << "waits for the popup to close";
    // The trigger's task ends through this callback; a popup that did not call it would hold up
    // the chain.
    raised[0].onComplete();
    world->Frames(2);
    EXPECT_TRUE(shown.IsDone() && shown.Result());
    EXPECT_EQ(gate->_amountTriggeredViews, 1);

    // Refused by the gate: the flag waits for a later visit.
    due.SetValue(true);
    gate->Activated();
    gate->_openedViewsCache.clear();
    // Set after Activated, which would put it back to 0. The cache has been emptied too, so the
    // refusal comes from the limit alone: one view counted against a limit of 1.
    gate->_amountTriggeredViews = 1;
    auto refused = trigger.CheckTrigger();
    world->Frames(1);
    EXPECT_TRUE(refused.IsDone() && refused.Result());
    EXPECT_EQ(raised.size(), 1u);
    EXPECT_TRUE(due.Value());
}

}  // namespace
}  // namespace kestro::testing
