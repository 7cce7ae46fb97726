// The small controls beside the home screen: the shared skip control, the navigation bar's tabs, and
// the bar's safe-area growth with its opening slide.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/Selectable.h"
#include "foundation/ButtonElement.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/UITestWorld.h"
#include "shell/UIAnimation_AnchoredMove.h"
#include "shell/UI_BottomNavBarElementView.h"
#include "shell/UI_BottomNavBarSafeAreaExpand.h"
#include "foundation/SafeAreaSystem.h"
#include "shell/UI_SkipHandler.h"
#include "support/TestContext.h"

namespace kestro::testing {
namespace {

// Builds the skip control under an inactive root and activates it once its events and nodes are
// connected. The shown state is read from the container, while the handler sits on the root and
// can go on listening when the container is hidden.
class SkipHandlerTest : public GameTest {
  protected:
    SkipHandlerTest() {
        engine::Node& root = scene.Root().AddChild("Skip");
        root.SetActive(false);
        container = &root.AddChild("Container");
        group = &container->AddComponent<engine::CanvasGroup>();
        button = &container->AddChild("Button");
        // The authored place, from which the offsets in the show requests are measured.
        button->rect.anchoredPosition = {100, -700};
        handler = &root.AddComponent<UI_SkipHandler>();
        handler->_onSystemsInitialized = &systemsReady;
        handler->_kestroSkipAnimationsEnabled = &enabled;
        handler->_onEnableSkipUI = &show;
        handler->_onDisableSkipUI = &hide;
        handler->_onSkipTriggered = &skip;
        handler->_globalInputBlocked = &blocker;
        handler->_skipButtonCanvasGroup = group;
        handler->_skipButton = button;
        // On by default, so tests that leave the variable alone run with the control available.
        enabled._defaultValue = true;
        registry.EnableAll();
        this->root = &root;
        root.SetActive(true);
    }
    int Held() const { return blocker.HeldAmount(UI_SkipHandler::kInputBlockProcess); }
    bool Shown() const { return container->ActiveSelf(); }

    engine::Scene scene{loop};
    SimpleEvent& systemsReady = registry.Create<SimpleEvent>("SystemsReady");
    BoolVariable& enabled = registry.Create<BoolVariable>("SkipEnabled");
    SkipFlowEvent& show = registry.Create<SkipFlowEvent>("ShowSkip");
    SimpleEvent& hide = registry.Create<SimpleEvent>("HideSkip");
    SimpleEvent& skip = registry.Create<SimpleEvent>("Skip");
    ProcessesVariable& blocker = registry.Create<ProcessesVariable>("Blocker");
    engine::Node *root = nullptr, *container = nullptr, *button = nullptr;
    engine::CanvasGroup* group = nullptr;
    UI_SkipHandler* handler = nullptr;
};

TEST_F(SkipHandlerTest, SwitchedOffAtStartUpTheControlIgnoresRequestsForTheWholeRun) {
    EXPECT_FALSE(Shown());
    EXPECT_EQ(group->alpha, 0);
    enabled.SetValue(false);
    systemsReady.Invoke();
    // Too late to matter: the handler took the setting when the systems became ready, so the
    // requests below are ignored, and even hide takes no input block.
    enabled.SetValue(true);
    world->Frames(1);
    show.Invoke(SkipFlowEventData(true, {0, 0}, true));
    hide.Invoke();
    world->Advance(0.6);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Held(), 0);
}

TEST_F(SkipHandlerTest, AShowRequestFadesInAndPlacesTheButton) {
    systemsReady.Invoke();
    struct Case {
        SkipFlowEventData data;
        engine::Vec2 position;
        bool buttonShown;
    };
    // The rows run on one handler with no hide between them. An offset of {0, -240} moves y from
    // -700 to -940, and the zero offset keeps that place. {30, 0} then gives {130, -700}, measured
    // from the authored place and not from the last one. The last row sets the final flag, which
    // puts the button at its authored place despite the offset.
    const engine::Vec2 home{100, -700};
    for (Case c :
         {Case{{true, {0, -240}, false}, {100, -940}, true},
          Case{{true, {0, 0}, false}, {100, -940}, true},  // a zero offset keeps the last place
          Case{{false, {30, 0}, false}, {130, -700}, false}, Case{{true, {30, 0}, true}, home, true}}) {
        SCOPED_TRACE(::testing::Message() << c.position.x << "," << c.position.y);
        show.Invoke(c.data);
        EXPECT_TRUE(Shown());
        EXPECT_TRUE(group->interactable);
        EXPECT_EQ(button->ActiveSelf(), c.buttonShown);
        EXPECT_EQ(button->rect.anchoredPosition, c.position);
        world->Advance(0.55);
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    }
    int skips = 0;
    auto sub = skip.Subscribe([&] { ++skips; });
    handler->OnSkip();
    EXPECT_EQ(skips, 1);
}

TEST_F(SkipHandlerTest, HidingFadesOutAndBlocksInputForHalfASecond) {
    systemsReady.Invoke();
    show.Invoke(SkipFlowEventData(true, {0, 0}, true));
    world->Advance(0.6);
    hide.Invoke();
    // Clicks are refused from the moment the fade-out starts, while the control is still visible.
    EXPECT_FALSE(group->interactable);
    EXPECT_EQ(Held(), 1);
    // At 0.45 seconds both the control and the block are still there; 0.1 more makes 0.55, past
    // the half second, and both are gone.
    world->Advance(0.45);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Held(), 1);
    world->Advance(0.1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Held(), 0);
}

TEST_F(SkipHandlerTest, AShowRightAfterAHideStopsTheFadeOutWhileTheInputBlockRuns) {
    systemsReady.Invoke();
    show.Invoke(SkipFlowEventData(true, {0, 0}, true));
    world->Advance(0.6);
    hide.Invoke();
    show.Invoke(SkipFlowEventData(true, {0, 0}, true));
    // The second show cancels the fade-out but not the block that the hide started, which runs for
    // its own time.
    EXPECT_EQ(Held(), 1);
    world->Advance(0.6);
    // Past the half second at which the hide would have switched the container off, it is still
    // active, so the cancelled fade left nothing behind to do so.
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(Held(), 0);
}

TEST_F(SkipHandlerTest, TheInputBlockEndsEvenWhenTheControlIsDestroyed) {
    systemsReady.Invoke();
    show.Invoke(SkipFlowEventData(true, {0, 0}, true));
    hide.Invoke();
    // Destroyed while the block is held. The release must not depend on the control's node, or
    // input would stay blocked for good.
    scene.Destroy(*root);
    world->Frames(1);
    world->Advance(0.6);
    EXPECT_EQ(Held(), 0);
    hide.Invoke();  // no listener left
    EXPECT_EQ(Held(), 0);
}

// Two tabs (home and shop) on a bar that stays open on the home, shop and settings screens; the
// tabs follow only home and shop.
class NavBarTest : public UITest {
  protected:
    NavBarTest() {
        engine::Node& canvas = scene.CreateCanvas("Canvas");
        // Settings is in the bar's list but not in the tabs' list, which gives a screen where the
        // bar stays open and the tabs have nothing to follow.
        bar = &AddScreen<UIBehaviour>(canvas, "NavBar", *ui, {home, shop, settings}, nullptr);
        homeTab = &Tab("HomeTab", home);
        shopTab = &Tab("ShopTab", shop);
        bar->GetNode().SetActive(true);
        world->Frames(1);
    }
    UI_BottomNavBarElementView& Tab(const char* name, UIStateBase* state) {
        engine::Node& tab = bar->content->AddChild(name);
        auto& image = tab.AddComponent<engine::Image>();
        image.color = kInactive;
        tab.AddComponent<engine::Button>();
        tab.AddComponent<UIStateButton>()._state = state;
        engine::Node& icon = tab.AddChild("Icon");
        // Added after the image and the button. The test assigns neither to the view, yet LookOf
        // reads both through it, so the view finds them itself.
        auto& view = tab.AddComponent<UI_BottomNavBarElementView>();
        view._activeState = state;
        view._possibleStates = {home, shop};
        view._activeColor = kActive;
        view._inactiveColor = kInactive;
        view._icon = &icon;
        view._activeScale = 1.5f;
        view._inactiveScale = 1.0f;
        // The tests wait 0.3 seconds after a change, longer than this 0.2, so they read the
        // finished colour and scale.
        view._time = 0.2f;
        return view;
    }
    struct Look {
        bool interactable;
        engine::Color color;
        float scale;
    };
    Look LookOf(UI_BottomNavBarElementView& tab) const {
        return {tab._button->interactable, tab._image->color, tab._icon->rect.localScale.x};
    }
    // The active tab is the one that can't be pressed, so interactable is expected to be the
    // opposite of active.
    void ExpectLook(UI_BottomNavBarElementView& tab, bool active) const {
        Look look = LookOf(tab);
        EXPECT_EQ(look.interactable, !active);
        EXPECT_EQ(look.color, active ? kActive : kInactive);
        EXPECT_FLOAT_EQ(look.scale, active ? 1.5f : 1.0f);
    }

    static constexpr engine::Color kActive{1, 0.8f, 0.2f, 1};
    static constexpr engine::Color kInactive{0.5f, 0.5f, 0.5f, 1};
    UIBehaviour* bar = nullptr;
    UI_BottomNavBarElementView *homeTab = nullptr, *shopTab = nullptr;
};

TEST_F(NavBarTest, TheOpenScreensTabIsHighlightedAndCannotBePressed) {
    ui->ChangeState(home);
    world->Advance(0.3);
    ExpectLook(*homeTab, true);
    ExpectLook(*shopTab, false);

    // Focus alone would not reveal a change from home to home, so the number of screen_change
    // events is compared as well.
    const size_t changes = analytics.Count("screen_change");
    homeTab->_button->Press();  // the open screen's tab does nothing
    EXPECT_EQ(analytics.Count("screen_change"), changes);
    EXPECT_EQ(Focus(), "Home");

    shopTab->_button->Press();
    world->Advance(0.3);
    EXPECT_EQ(Focus(), "Shop");
    ExpectLook(*homeTab, false);
    ExpectLook(*shopTab, true);
}

TEST_F(NavBarTest, PopupsAndScreensOutsideItsListLeaveTheTabsAsTheyWere) {
    ui->ChangeState(shop);
    world->Advance(0.3);
    // Neither state is in the tabs' list. The shop tab keeps its highlight under the popup and
    // also on settings, so the tabs show the last listed screen and not the current one.
    ui->ChangeState(popupA);
    world->Advance(0.3);
    ExpectLook(*shopTab, true);
    ExpectLook(*homeTab, false);
    ui->ChangeState(settings);
    world->Advance(0.3);
    ExpectLook(*shopTab, true);
    ExpectLook(*homeTab, false);
}

// The bar follows the safe area's bottom: it grows from its authored size by the inset and its opening
// slide starts just below the screen, again at each change of the insets.
class NavBarSafeArea : public GameTest {};

TEST_F(NavBarSafeArea, TheBarGrowsByTheInsetFromItsAuthoredSizeAndSlidesInFromBelow) {
    engine::Scene scene{world->loop};
    scene.SetScreenSize({1080, 2400});
    auto& system = registry.Create<SafeAreaSystem>("SafeArea");
    system._screen = &scene;
    registry.EnableAll();
    system.Initialize();
    world->Frames(1);
    engine::Node& bar = scene.CreateCanvas("Canvas").AddChild("Bar");
    bar.SetActive(false);
    bar.rect.sizeDelta = {0, 150};
    UIAnimation_AnchoredMove slide;
    slide.target = &bar;
    auto& expand = bar.AddComponent<UI_BottomNavBarSafeAreaExpand>();
    expand.safeAreaSystem = &system;
    // The component gets just the slide's parameters: it rewrites the start position there, and
    // the animation reads it when it plays.
    expand._paramOpenMove = &slide.parameters;
    bar.SetActive(true);
    EXPECT_EQ(bar.rect.sizeDelta, (engine::Vec2{0, 150}));
    // The start is one full bar height below the resting place, so with no inset a height of 150
    // gives -150.
    EXPECT_EQ(slide.parameters.startPosition, (engine::Vec2{0, -150}));

    for (int twice = 0; twice < 2; ++twice) {  // from the authored size each time
        // An inset of 90 makes 150 + 90 = 240 on both passes. Adding to the current size instead
        // would give 330 on the second.
        scene.SetSafeAreaInsets({0, 90, 0, 0});
        system.CheckSafeArea();
    }
    EXPECT_EQ(bar.rect.sizeDelta, (engine::Vec2{0, 240}));
    EXPECT_EQ(slide.parameters.startPosition, (engine::Vec2{0, -240}));

    auto tween = slide.Play(0, false);
    // Puts the bar at the start position, so the next check sees the grown height of 240 before
    // time moves.
    slide.SetStartValue(false);
    EXPECT_EQ(bar.rect.anchoredPosition, (engine::Vec2{0, -240}));
    // Slightly more than the full duration, so the slide has ended and the bar rests at zero.
    world->Advance(slide.parameters.duration + 0.05);
    EXPECT_EQ(bar.rect.anchoredPosition, (engine::Vec2{0, 0}));
}

}  // namespace
}  // namespace kestro::testing
