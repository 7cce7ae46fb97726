/*
 * Exercises screens that open, close and lose focus as the active UI state changes. The fixture
 * builds a canvas and screens bound to lists of states; activating a state makes a screen play its
 * transition, call its views and switch groups of components on or off. Tests run one frame after
 * building a screen, then activate states. Some effects are immediate and others wait for the end
 * of the transition, so world time is advanced past its duration before the latter are checked.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/Canvas.h"
#include "foundation/ArgumentError.h"
#include "foundation/TransitionBase.h"
#include "foundation/UIAnimatable.h"
#include "foundation/UIBehaviour.h"
#include "foundation/UITestWorld.h"

namespace kestro::testing {
namespace {

// Three empty markers, one for each list in the configuration, so a test can tell by type which of
// the rules switched a part off.
struct FocusPart : engine::Component {};
struct TransitionPart : engine::Component {};
struct ClosedPart : engine::Component {};

// Counts the calls made by the screen. The throw comes last, so a failing view still shows that it
// was reached.
struct View : UIBehaviour_Component {
    int activated = 0, deactivated = 0;
    bool throwing = false;
    void Activated() override {
        UIBehaviour_Component::Activated();
        ++activated;
        if (throwing) throw std::runtime_error("view broke");
    }
    void Deactivated() override {
        UIBehaviour_Component::Deactivated();
        ++deactivated;
        if (throwing) throw std::runtime_error("view broke");
    }
};

// Records which transition played, and in which direction.
struct RecordingTransition : TransitionBase {
    // Must point to the test's list before the first transition plays, since both directions write
    // through it.
    std::vector<std::string>* played = nullptr;
    void Activate(UIBehaviour& b) override {
        played->push_back(name + " in");
        // Moves the content to the origin, the position that Shown reads as visible.
        b.Content()->rect.SetLocalPosition({0, 0, 0});
    }
    void Deactivate(UIBehaviour&) override { played->push_back(name + " out"); }
};

class UIBehaviourTest : public UITest {
  protected:
    // Ties each marker to its rule: loss of focus, the time around a transition, and being closed.
    // The shared transition lasts 0.2 seconds, which the waits of 0.25 seconds in the tests are
    // meant to outlast.
    UIBehaviourTest() {
        canvas = &scene.CreateCanvas("MainCanvas");
        config->componentsToDeactivateOnFocusLost = {ComponentType::Of<FocusPart>()};
        config->componentsToDeactivateBeforeTransition = {ComponentType::Of<TransitionPart>()};
        config->componentsToDeactivate = {ComponentType::Of<ClosedPart>()};
        toggle = &registry.Create<InstantToggleTransition>("Toggle");
        toggle->duration = 0.2f;
    }
    // Adds the components first and activates the node last, because a screen gathers its parts
    // when it is enabled. Without a transition argument the shared toggle is used.
    UIBehaviour& Screen(const std::string& name, std::vector<UIStateBase*> states,
                        TransitionBase* t = nullptr) {
        UIBehaviour& b = AddScreen<UIBehaviour>(*canvas, name, *ui, std::move(states), t ? t : toggle);
        b.content->AddComponent<FocusPart>();
        b.content->AddComponent<TransitionPart>();
        b.content->AddComponent<ClosedPart>();
        b.content->AddComponent<View>();
        b.GetNode().SetActive(true);
        return b;
    }
    // The pointer carries nothing but a type and is not dereferenced, so callers pass a cast null.
    static bool On(UIBehaviour& b, auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        return b.content->GetComponent<T>()->enabled();
    }
    static View& ViewOf(UIBehaviour& b) { return *b.content->GetComponent<View>(); }
    // Judges by position, because hiding moves the content away and need not disable it.
    static bool Shown(UIBehaviour& b) { return b.content->rect.LocalPosition() == engine::Vec3{0, 0, 0}; }

    engine::Node* canvas = nullptr;
    InstantToggleTransition* toggle = nullptr;
};

TEST_F(UIBehaviourTest, APopupCoversAScreenWithoutClosingIt) {
    UIBehaviour& homeScreen = Screen("HomeScreen", {home, shop});
    world->Frames(1);
    EXPECT_FALSE(On(homeScreen, (ClosedPart*)nullptr));  // closed at start: the always-off parts are off
    home->Activate();
    EXPECT_TRUE(homeScreen.IsOpen());
    EXPECT_EQ(ViewOf(homeScreen).activated, 1);
    EXPECT_TRUE(On(homeScreen, (ClosedPart*)nullptr));
    settings->Activate();
    EXPECT_FALSE(On(homeScreen, (TransitionPart*)nullptr));  // off as soon as closing starts
    home->Activate();
    EXPECT_FALSE(On(homeScreen, (TransitionPart*)nullptr));  // and until the opening has run
    world->Advance(0.25);
    EXPECT_TRUE(On(homeScreen, (TransitionPart*)nullptr));

    popupA->Activate();
    EXPECT_TRUE(homeScreen.IsOpen());
    EXPECT_FALSE(On(homeScreen, (FocusPart*)nullptr));
    ui->OnBack();
    EXPECT_TRUE(On(homeScreen, (FocusPart*)nullptr));
    shop->Activate();  // another of its states: focus back, nothing replayed
    // Home opened the screen twice. Neither covering it with the popup nor moving on to Shop adds
    // a call.
    EXPECT_EQ(ViewOf(homeScreen).activated, 2);
    // Keeps the state that opened the screen, even though Shop is now the active one.
    EXPECT_EQ(homeScreen.currentActiveState, home);
}

// The screen listing both popups stays open across the change without being activated again, while
// the one listing just the first closes. A passive popup closes neither of the two left.
TEST_F(UIBehaviourTest, PopupsCloseEachOtherUnlessPassiveOrListed) {
    UIBehaviour& p1 = Screen("P1", {popupA});
    UIBehaviour& p2 = Screen("P2", {popupB});
    UIBehaviour& both = Screen("Both", {popupA, popupB});
    world->Frames(1);
    popupA->Activate();
    EXPECT_TRUE(p1.IsOpen());
    EXPECT_TRUE(both.IsOpen());
    popupB->Activate();
    EXPECT_FALSE(p1.IsOpen());
    EXPECT_TRUE(p2.IsOpen());
    EXPECT_TRUE(both.IsOpen());
    EXPECT_EQ(ViewOf(both).activated, 1);
    passive->Activate();
    EXPECT_TRUE(p2.IsOpen());
    EXPECT_TRUE(both.IsOpen());
}

TEST_F(UIBehaviourTest, OverridesAreKeyedByTheStateLeftWhenOpeningAndEnteredWhenClosing) {
    std::vector<std::string> played;
    auto make = [&](const char* n) {
        auto& t = registry.Create<RecordingTransition>(n);
        t.played = &played;
        t.duration = 0.1f;
        return &t;
    };
    auto* normal = make("normal");
    auto* fromShop = make("fromShop");
    // Uses AddScreen directly because Screen would enable the node before the overrides are set.
    UIBehaviour& homeScreen = AddScreen<UIBehaviour>(*canvas, "HomeScreen", *ui, {home}, normal);
    homeScreen.overrideTransitionsForStates = {{shop, fromShop}};
    homeScreen.GetNode().SetActive(true);
    world->Frames(1);
    shop->Activate();
    home->Activate();      // left Shop: its override opens
    settings->Activate();  // entered Settings: none for it
    home->Activate();      // left Settings: none
    shop->Activate();      // entered Shop: its override closes
    // Four entries for five activations: the first, Shop, found the screen closed and so played
    // nothing.
    EXPECT_EQ(played, (std::vector<std::string>{"fromShop in", "normal out", "normal in", "fromShop out"}));
}

// The reopening comes 0.1 seconds into a close of 0.2 seconds. The wait that follows runs past the
// moment when the first close would have ended, so a leftover call would turn off the canvas and
// content of an open screen.
TEST_F(UIBehaviourTest, ReopeningWithinTheClosingDelayKeepsCanvasAndContent) {
    UIBehaviour& b = Screen("Shop", {shop});
    // With this set, the content node itself is deactivated once closing has ended.
    b._deactivateContent = true;
    world->Frames(1);
    shop->Activate();
    home->Activate();
    world->Advance(0.1);  // closing ends after 0.2 s
    shop->Activate();
    world->Advance(0.5);
    EXPECT_TRUE(b.GetCanvas()->enabled());
    EXPECT_TRUE(b.content->ActiveSelf());
    EXPECT_TRUE(On(b, (ClosedPart*)nullptr));
    home->Activate();
    world->Advance(0.25);
    EXPECT_FALSE(b.GetCanvas()->enabled());
    EXPECT_FALSE(b.content->ActiveSelf());
    EXPECT_FALSE(Shown(b));
    // The optional has to hold false; an empty one would not compare equal.
    EXPECT_EQ(b.RenderingOnScreen(), std::optional<bool>(false));
}

// The items are added before the screen is enabled so that it finds them. Opening is staggered,
// while closing has no delay per item: the first and third share the same scale halfway through.
TEST_F(UIBehaviourTest, AnimatablesRippleInAndShrinkTogether) {
    UIBehaviour& b = AddScreen<UIBehaviour>(*canvas, "Shop", *ui, {shop}, toggle);
    std::vector<engine::Node*> items;
    for (int i = 0; i < 3; ++i) {
        engine::Node& n = b.content->AddChild("Item" + std::to_string(i));
        n.AddComponent<UIAnimatable>();
        items.push_back(&n);
    }
    b.GetNode().SetActive(true);
    world->Frames(1);
    shop->Activate();
    world->Advance(0.05);
    EXPECT_GT(items[0]->rect.localScale.x, 0.0f);
    EXPECT_GT(items[1]->rect.localScale.x, 0.0f);
    EXPECT_EQ(items[2]->rect.localScale.x, 0.0f);  // index 2 waits 0.05 s
    world->Advance(0.02);
    EXPECT_GT(items[2]->rect.localScale.x, 0.0f);
    world->Advance(0.5);
    for (auto* n : items) EXPECT_FLOAT_EQ(n->rect.localScale.x, 1.0f);
    home->Activate();
    world->Advance(0.1);
    EXPECT_FLOAT_EQ(items[0]->rect.localScale.x, items[2]->rect.localScale.x);
    world->Advance(0.2);
    for (auto* n : items) EXPECT_NEAR(n->rect.localScale.x, 0.0f, 1e-5f);
}

// Hiding at start moves the content away and leaves alpha at 1, so the first opening has nothing
// to fade. A real closing brings alpha to 0, and 0.2 of 0.4 seconds into the next opening it is
// about 0.5.
TEST_F(UIBehaviourTest, FadeShowsNoFadeInAfterAnInstantHideButDoesAfterAClosing) {
    auto& fade = registry.Create<FadeTransition>("Fade");
    fade.duration = 0.4f;
    fade.areComponentsRequired = true;
    fade.requiredComponents = {ComponentType::Of<engine::CanvasGroup>()};
    UIBehaviour& b = Screen("Shop", {shop}, &fade);
    auto* group = b.GetNode().GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);  // added for the transition
    world->Frames(1);
    EXPECT_FALSE(Shown(b));
    EXPECT_EQ(group->alpha, 1.0f);
    shop->Activate();
    world->Frames(2);
    EXPECT_EQ(group->alpha, 1.0f);
    home->Activate();
    world->Advance(0.5);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(b.content->rect.LocalPosition(), kHiddenPosition);
    shop->Activate();
    world->Advance(0.2);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
}

TEST_F(UIBehaviourTest, MoveTransitionParksOutsideTheScreensRectangle) {
    UIBehaviour& b = Screen("Shop", {shop});
    // The rectangle gets its size from the layout. With a width of 0 the cases would check little
    // more than the margin of 100.
    scene.UpdateLayout();
    float w = b.GetNode().rect.Width(), h = b.GetNode().rect.Height();
    ASSERT_GT(w, 0.0f);
    auto& move = registry.Create<MoveTransition>("Move");
    const std::pair<Direction, engine::Vec3> cases[] = {{Direction::Top, {0, h + 100}},
                                                        {Direction::Right, {w + 100, 0}},
                                                        {Direction::Bottom, {0, -(h + 100)}},
                                                        {Direction::Left, {-(w + 100), 0}}};
    for (auto& [dir, point] : cases) {
        SCOPED_TRACE(int(dir));
        move.direction = dir;
        EXPECT_EQ(move.InactivePoint(b), point);
    }
    // A value outside the four directions must raise an error and not fall back to some point.
    move.direction = Direction(7);
    EXPECT_THROW(move.InactivePoint(b), ArgumentOutOfRangeError);
}

TEST_F(UIBehaviourTest, AThrowingViewIsLoggedAndTheOthersStillRunBothWays) {
    UIBehaviour& b = Screen("Shop", {shop});
    ViewOf(b).throwing = true;
    auto& second = b.content->AddChild("Second").AddComponent<View>();
    b.GetNode().SetActive(false);  // gathers the new view when enabled again
    b.GetNode().SetActive(true);
    world->Frames(1);
    shop->Activate();
    EXPECT_EQ(second.activated, 1);
    // The expected text spells out the view's type with its unnamed namespace, so renaming or
    // moving View means changing it here.
    EXPECT_TRUE(world->Logged(
        "Hierarchy: MainCanvas -> Shop, type: kestro::testing::(anonymous namespace)::View", "UI"));
    home->Activate();  // closing: the same guard
    EXPECT_EQ(second.deactivated, 1);
    EXPECT_FALSE(b.IsOpen());
}

TEST_F(UIBehaviourTest, DestroyedWhileClosingLeavesNothingBehind) {
    auto& fade = registry.Create<ScaleTransition>("Scale");
    fade.duration = 0.3f;
    UIBehaviour& b = Screen("Shop", {shop}, &fade);
    world->Frames(1);
    shop->Activate();
    home->Activate();
    // Closing takes 0.3 seconds and has only just begun, so both the delayed call and the
    // animation are still pending when the screen is destroyed.
    scene.Destroy(b.GetNode());
    world->Advance(1.0);  // the close call and the tween must not touch the freed screen
    // Raises a state the destroyed screen was bound to, which must no longer reach it. The test
    // passes by getting through without a crash.
    shop->Activate();
    SUCCEED();
}

// A screen's parts may be removed while it lives (a list rebuilt, a button gone): the screen forgets
// them, and opening, closing and disabling it never reach the freed parts.
TEST_F(UIBehaviourTest, PartsRemovedWhileTheScreenLivesAreNeverReachedAgain) {
    UIBehaviour& b = Screen("Shop", {shop});
    engine::Node& item = b.content->AddChild("Item");
    item.AddComponent<View>();
    item.AddComponent<UIAnimatable>();
    // Screen has already enabled the node, so a new child is unknown to it until it is disabled
    // and enabled again.
    b.GetNode().SetActive(false);
    b.GetNode().SetActive(true);  // the screen lists its parts again, the new item among them
    world->Frames(1);
    shop->Activate();
    world->Advance(0.5);
    scene.Destroy(item);
    world->Frames(1);  // the item is freed here
    home->Activate();
    world->Advance(0.5);
    shop->Activate();
    world->Advance(0.5);
    b.GetNode().SetActive(false);
    EXPECT_EQ(ViewOf(b).activated, 2);
    // One call comes from the change to Home and the second from disabling the node while the
    // screen is open.
    EXPECT_EQ(ViewOf(b).deactivated, 2);
}

}  // namespace
}  // namespace kestro::testing
