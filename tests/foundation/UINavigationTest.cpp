/*
 * Checks the history stack of UI states: what each move leaves on it, which state has the focus,
 * and what is announced, reported and logged on the way. A table test replays short lists of
 * moves, each from a reloaded system; the other tests take one matter each, such as the order of
 * notifications or a change made inside a listener. Stack and focus are checked separately because
 * a move can change one without the other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "foundation/UIStateBase.h"
#include "foundation/UITestWorld.h"

namespace kestro::testing {
namespace {

class UINavigationTest : public UITest {
  protected:
    // One navigation move per word: a state name activates it; the rest are the system's moves.
    void Run(const std::vector<std::string>& steps) {
        // These words win over state names. Anything else is looked up in the registry, so a step
        // must be one of them or the name of a registered state.
        std::map<std::string, std::function<void()>> moves = {
            {"back", [&] { ui->OnBack(); }},
            {"backAll", [&] { ui->OnBackAll(); }},
            {"backScreen", [&] { ui->OnBack_Screen(); }},
            {"clear", [&] { ui->ClearAllPopups(); }},
            {"loops", [&] { ui->RemoveStateLoops(); }},
        };
        for (auto& step : steps) {
            if (auto it = moves.find(step); it != moves.end())
                it->second();
            else
                registry.Get<UIStateBase>(step).Activate();
        }
    }
};

TEST_F(UINavigationTest, StackAndFocusAfterEachMove) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        std::vector<std::string> stack;
        std::string focus;
        bool removeLoops = false;
        bool homeIsRoot = false;
    };
    // A loop is cut together with the earlier copy: Home, PopupA, Home, Shop, PopupA becomes Home,
    // Shop, PopupA, and back then removes PopupA. Screen back focuses the remaining screen even
    // when a popup lies above it; with no screen left, the focus stays on the state just removed.
    const Case cases[] = {
        {"activating the focused state again pushes a copy", {"Home", "Home"}, {"Home", "Home"}, "Home"},
        {"a root state clears the stack", {"Shop", "PopupA", "Home"}, {"Home"}, "Home", false, true},
        {"back removes the last popup, not the top",
         {"Home", "PopupA", "Shop", "back"},
         {"Home", "Shop"},
         "Shop"},
        {"back without popups refocuses the top", {"Home", "Shop", "back"}, {"Home", "Shop"}, "Shop"},
        {"back on an empty stack focuses the empty popup", {"back"}, {}, assets::UIEmptyPopup},
        {"a passive popup is a popup for back", {"Home", "Passive", "back"}, {"Home"}, "Home"},
        {"screen back keeps the popups above",
         {"Home", "Shop", "PopupA", "backScreen"},
         {"Home", "PopupA"},
         "Home"},
        {"screen back of the only screen keeps the focus", {"Home", "backScreen"}, {}, "Home"},
        {"screen back with no screen does nothing", {"PopupA", "backScreen"}, {"PopupA"}, "PopupA"},
        {"clearing popups focuses the empty popup",
         {"Home", "PopupA", "clear"},
         {"Home"},
         assets::UIEmptyPopup},
        {"clearing while a screen is focused",
         {"Home", "PopupA", "Shop", "clear"},
         {"Home", "Shop"},
         assets::UIEmptyPopup},
        {"back all drops every popup",
         {"Home", "PopupA", "Shop", "PopupB", "backAll"},
         {"Home", "Shop"},
         "Shop"},
        {"back collapses loops first when set",
         {"Home", "PopupA", "Home", "Shop", "PopupA", "back"},
         {"Home", "Shop"},
         "Shop",
         true},
        {"without the flag back leaves loops",
         {"Home", "PopupA", "Home", "Shop", "PopupA", "back"},
         {"Home", "PopupA", "Home", "Shop"},
         "Shop"},
        {"loop collapsing keeps the later copy",
         {"Home", "Shop", "PopupB", "Home", "Settings", "loops"},
         {"Home", "Settings"},
         "Settings"},
        {"the empty popup is never pushed", {"Home", assets::UIEmptyPopup}, {"Home"}, assets::UIEmptyPopup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the stack left by the case before; "back on an empty stack" depends on it.
        ui->Reload();
        config->removeStateLoops = c.removeLoops;
        // The config outlives a case, so both options are written every time. A root Home left in
        // the list would clear the stack in later cases.
        config->resetHistoryForStates.clear();
        if (c.homeIsRoot) config->resetHistoryForStates.push_back(home);
        Run(c.steps);
        EXPECT_EQ(StackNames(), c.stack);
        EXPECT_EQ(Focus(), c.focus);
    }
}

TEST_F(UINavigationTest, EveryChangeIsReportedAsScreenChange) {
    home->Activate();
    home->Activate();
    popupA->Activate();
    ui->OnBack();
    auto changes = analytics.Named("screen_change");
    ASSERT_EQ(changes.size(), 4u);
    auto fromTo = [&](size_t i) {
        return std::get<std::string>(*changes[i]->Find("from")) + ">" +
               std::get<std::string>(*changes[i]->Find("to"));
    };
    EXPECT_EQ(fromTo(0), ">Home");  // the first change of the run comes from nowhere
    EXPECT_EQ(fromTo(1), "Home>Home");
    EXPECT_EQ(fromTo(2), "Home>PopupA");
    EXPECT_EQ(fromTo(3), "PopupA>Home");
    EXPECT_EQ(changes[0]->params[0].name, "from");
    // The first change has no old state: analytics gets an empty "from", but no log line with an
    // empty oldState is written.
    EXPECT_FALSE(world->Logged("HandleStateChange - oldState: , "));
    EXPECT_TRUE(
        world->Logged("HandleStateChange - oldState: Home, newState: PopupA", "UI", LogSeverity::Debug));
}

TEST_F(UINavigationTest, NotificationsRunInOrderWithThePopupFlag) {
    std::vector<std::string> seen;
    auto a = ui->onStateChanged.Add([&](UIStateBase* const& s, const bool& popup) {
        seen.push_back("changed " + s->name + (popup ? " popup" : ""));
    });
    auto b = ui->onStatesWillTransition.Add([&](UIStateBase* const& from, UIStateBase* const& to) {
        // On the first change there is no state to leave, so "from" is null and must be tested
        // before use.
        seen.push_back("transition " + (from ? from->name : std::string("null")) + ">" + to->name);
    });
    home->Activate();
    passive->Activate();
    ui->ChangeState(nullptr);  // ignored: nothing sent
    // For each change onStateChanged comes before onStatesWillTransition, and Passive is flagged
    // as a popup.
    EXPECT_EQ(seen, (std::vector<std::string>{"changed Home", "transition null>Home", "changed Passive popup",
                                              "transition Home>Passive"}));
    EXPECT_EQ(analytics.Count("screen_change"), 2u);
}

TEST_F(UINavigationTest, AListenerThatChangesStateReentersBeforeTheFirstChangeLogs) {
    home->Activate();
    auto sub = ui->onStatesWillTransition.Add([&](UIStateBase* const&, UIStateBase* const& to) {
        // Only Shop starts an inner change; the notification for PopupA fails this test, which
        // ends the recursion.
        if (to == shop) popupA->Activate();
    });
    shop->Activate();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Home", "Shop", "PopupA"}));
    EXPECT_EQ(Focus(), "PopupA");
    std::vector<std::string> lines;
    for (auto& l : world->logs)
        if (l.GetMessage().rfind("HandleStateChange", 0) == 0) lines.push_back(l.GetMessage());
    // A change logs after its listeners return, so the inner change to PopupA is written before
    // the outer one to Shop. Home, as the first change, adds no line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "HandleStateChange - oldState: Shop, newState: PopupA");
    EXPECT_EQ(lines[1], "HandleStateChange - oldState: Home, newState: Shop");
}

TEST_F(UINavigationTest, BeforeInitializationEveryChangeStartsFromAnEmptyStack) {
    // Until initialization is done, each change empties the stack first, so Shop replaces Home.
    // Initialize keeps what is there, and after a frame Home is pushed on top of Shop.
    ui->Reset();
    home->Activate();
    shop->Activate();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Shop"}));
    ui->Initialize();
    world->Frames(1);
    home->Activate();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Shop", "Home"}));
}

TEST_F(UINavigationTest, QueriesAnswerForTheStack) {
    // With no popup in the stack the empty popup is returned, and with no state the index is -1.
    EXPECT_EQ(ui->GetLastPopup(), empty);
    EXPECT_EQ(ui->GetIndexLastUIState(), -1);
    home->Activate();
    popupA->Activate();
    shop->Activate();
    EXPECT_EQ(ui->GetIndexLastUIStatePopup(), 1);
    EXPECT_EQ(ui->GetIndexLastUIState(), 2);
    EXPECT_EQ(ui->GetLastPopup(), popupA);
    EXPECT_TRUE(ui->IsFocusedStatePopup());  // a focused screen counts too
    // PopupA goes first, from beneath Shop, then Shop itself.
    ui->RemoveLastPopupState();
    ui->RemoveLastState();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Home"}));
    EXPECT_EQ(Focus(), "Shop");  // silent edits move no focus
    // Clearing moves the focus to the empty popup, which does not count as a popup here.
    ui->ClearAllPopups();
    EXPECT_FALSE(ui->IsFocusedStatePopup());
}

TEST_F(UINavigationTest, ActivateDelayedWaitsItsSeconds) {
    static_cast<UIState*>(shop)->ActivateDelayed(0.5f);
    // 0.45 s is short of the delay; the next 0.1 s makes 0.55 and passes it.
    world->Advance(0.45);
    EXPECT_EQ(Focus(), "null");
    world->Advance(0.1);
    EXPECT_EQ(Focus(), "Shop");
}

}  // namespace
}  // namespace kestro::testing
