#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/scene/Mask.h"
#include "engine/scene/ScrollRect.h"

namespace kestro::engine::testing {
namespace {

// Two buttons stacked at the same place: "Back" below, "Front" on top (a later sibling).
class HitTest : public SceneTest {
  protected:
    int backClicks = 0, frontClicks = 0;
    Button& back = ButtonBox(canvas, "Back", 100, 100, 200, 200, &backClicks);
    Node& frontPanel = canvas.AddChild("Panel");
    Button& front = ButtonBox(frontPanel, "Front", 100, 100, 200, 200, &frontClicks);
    void SetUp() override {
        frontPanel.rect.Stretch();
        loop.Frames(1);
    }
};

TEST_F(HitTest, TopmostTargetTakesTheClick) {
    Tap(150, 150);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    Tap(50, 50);  // outside both
    EXPECT_EQ(frontClicks + backClicks, 1);
}

TEST_F(HitTest, CanvasGroupsAndActivityDecideWhoIsHit) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int front, back;
    };
    std::vector<Case> cases = {
        {"group blocks raycasts off: the click falls through",
         [&] { frontPanel.AddComponent<CanvasGroup>().blocksRaycasts = false; }, 0, 1},
        {"group not interactable: swallowed, nothing behind gets it",
         [&] { frontPanel.AddComponent<CanvasGroup>().interactable = false; }, 0, 0},
        {"ignoreParentGroups restores interaction",
         [&] {
             frontPanel.AddComponent<CanvasGroup>().interactable = false;
             front.GetNode().AddComponent<CanvasGroup>().ignoreParentGroups = true;
         },
         1, 0},
        {"inactive node: falls through", [&] { frontPanel.SetActive(false); }, 0, 1},
        {"button not interactable: swallowed", [&] { front.interactable = false; }, 0, 0},
        {"image not a raycast target: falls through",
         [&] { front.GetNode().GetComponent<Image>()->raycastTarget = false; }, 0, 1},
        {"nested canvas without raycaster: falls through",
         [&] {
             auto& c = frontPanel.AddComponent<Canvas>();
             c.overrideSorting = true;
         },
         0, 1},
        {"input switched off: nobody", [&] { scene.Events().inputEnabled = false; }, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        frontClicks = backClicks = 0;
        c.setUp();
        Tap(150, 150);
        EXPECT_EQ(frontClicks, c.front);
        EXPECT_EQ(backClicks, c.back);
        // Undo.
        for (auto* g : frontPanel.GetComponents<CanvasGroup>()) frontPanel.DestroyComponent(*g);
        for (auto* g : front.GetNode().GetComponents<CanvasGroup>()) front.GetNode().DestroyComponent(*g);
        for (auto* g : frontPanel.GetComponents<Canvas>()) frontPanel.DestroyComponent(*g);
        frontPanel.SetActive(true);
        front.interactable = true;
        front.GetNode().GetComponent<Image>()->raycastTarget = true;
        scene.Events().inputEnabled = true;
        loop.Frames(1);
    }
}

TEST_F(HitTest, HigherSortingCanvasIsOnTopWhateverTheTreeOrder) {
    // Move the back button into its own canvas sorted above.
    Node& top = scene.CreateCanvas("Overlay", 5);
    back.GetNode().SetParent(top);
    top.SetAsFirstSibling();
    Tap(150, 150);
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(frontClicks, 0);
}

TEST_F(HitTest, APlatformOverlayTakesTapsWhileTheInputSwitchIsOff) {
    // The back button in an overlay canvas on top, standing for a view the platform draws (an ad).
    Node& top = scene.CreateCanvas("Overlay", 5);
    top.GetComponent<Canvas>()->platformOverlay = true;
    back.GetNode().SetParent(top);
    scene.Events().inputEnabled = false;
    Tap(150, 150);
    EXPECT_EQ(backClicks, 1);
    // Outside the overlay the switch holds: the game's own button stays dead.
    back.GetNode().SetActive(false);
    loop.Frames(1);
    Tap(150, 150);
    EXPECT_EQ(frontClicks, 0);
    // A press that began on the game's UI before the switch went off is still cancelled.
    scene.Events().inputEnabled = true;
    scene.Events().PointerDown({150, 150});
    scene.Events().inputEnabled = false;
    scene.Events().PointerUp({150, 150});
    EXPECT_EQ(frontClicks, 0);
}

TEST_F(HitTest, MaskClipsHitsOutsideIt) {
    Node& view = Box(canvas, "View", 500, 500, 100, 100);
    view.AddComponent<Mask>();
    int inner = 0;
    ButtonBox(view, "Big", 0, 0, 400, 400, &inner);
    loop.Frames(1);
    Tap(550, 550);
    EXPECT_EQ(inner, 1);
    Tap(800, 800);  // inside the button, outside the mask
    EXPECT_EQ(inner, 1);
}

TEST_F(HitTest, ReleasingElsewhereOrDraggingCancelsTheClick) {
    scene.Events().PointerDown({150, 150});
    scene.Events().PointerUp({600, 600});
    EXPECT_EQ(frontClicks, 0);
    // A press that stays within the drag threshold still clicks.
    scene.Events().PointerDown({150, 150});
    scene.Events().PointerMove({155, 152});
    scene.Events().PointerUp({155, 152});
    EXPECT_EQ(frontClicks, 1);
    // Switching input off mid-press cancels it.
    scene.Events().PointerDown({150, 150});
    scene.Events().inputEnabled = false;
    scene.Events().PointerUp({150, 150});
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(SceneTest, DragInsideScrollViewScrollsInsteadOfClicking) {
    Node& view = Box(canvas, "View", 0, 0, 500, 500);
    view.AddComponent<Mask>();
    auto& scroll = view.AddComponent<ScrollRect>();
    Node& content = view.AddChild("Content");
    content.rect.anchorMin = {0, 1};
    content.rect.anchorMax = {1, 1};
    content.rect.pivot = {0.5f, 1};
    content.rect.sizeDelta = {0, 2000};
    scroll.content = &content;
    scroll.inertia = false;
    int clicks = 0;
    ButtonBox(content, "Row", 0, 0, 500, 100, &clicks);
    std::vector<Vec2> changes;
    conns.push_back(scroll.onValueChanged.Add([&](Vec2 p) { changes.push_back(p); }));
    loop.Frames(1);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1, 1e-4);
    auto& ev = scene.Events();
    ev.PointerDown({250, 400});
    ev.PointerMove({250, 300});
    ev.PointerMove({250, 100});
    ev.PointerUp({250, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content.rect.anchoredPosition.y, 300, 1e-3);
    EXPECT_FALSE(changes.empty());
    // Dragging far past the end is clamped.
    ev.PointerDown({250, 450});
    ev.PointerMove({250, -5000});
    ev.PointerUp({250, -5000});
    EXPECT_NEAR(content.rect.anchoredPosition.y, 1500, 1e-3);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0, 1e-4);
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content.rect.anchoredPosition.y, 750, 1e-3);
}

TEST_F(SceneTest, ControlsRespondToPointer) {
    Node& tn = Box(canvas, "Toggle", 0, 0, 100, 100);
    Node& check = tn.AddChild("Check");
    auto& toggle = tn.AddComponent<Toggle>();
    toggle.graphic = &check;
    std::vector<bool> seen;
    conns.push_back(toggle.onValueChanged.Add([&](bool on) { seen.push_back(on); }));
    Node& sn = Box(canvas, "Slider", 0, 200, 1000, 50);
    auto& slider = sn.AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    Node& field = Box(canvas, "Field", 0, 400, 600, 100);
    auto& input = field.AddComponent<InputField>();
    input.characterLimit = 5;
    loop.Frames(1);
    Tap(50, 50);
    EXPECT_TRUE(check.ActiveSelf());
    Tap(50, 50);
    EXPECT_FALSE(check.ActiveSelf());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    Tap(740, 225);
    EXPECT_EQ(slider.value(), 7);
    Tap(100, 450);
    EXPECT_TRUE(input.IsFocused());
    scene.Events().TextInput("héllo world\n");
    EXPECT_EQ(input.text(), "héllo") << "limit counts characters, not bytes; control characters dropped";
    scene.Events().KeyDown(Key::Backspace);
    EXPECT_EQ(input.text(), "héll");
    std::string ended;
    conns.push_back(input.onEndEdit.Add([&](const std::string& t) { ended = t; }));
    Tap(900, 1500);  // tapping elsewhere ends the edit
    EXPECT_FALSE(input.IsFocused());
    EXPECT_EQ(ended, "héll");
}

}  // namespace
}  // namespace kestro::engine::testing

namespace kestro::engine::testing {
namespace {

// A button's state tint multiplies the colour its screen gave it; it never paints over it.
TEST_F(SceneTest, ButtonTintKeepsTheGraphicsOwnColour) {
    int clicks = 0;
    Button& b = ButtonBox(canvas, "Roll", 0, 0, 200, 100, &clicks);
    auto& img = *b.GetNode().GetComponent<Image>();
    img.color = {0.2f, 0.4f, 0.8f, 1};
    b.targetGraphic = &img;
    b.colorTint = true;
    loop.Frames(1);
    EXPECT_FLOAT_EQ(img.DrawColor().b, 0.8f);
    scene.Events().PointerDown({50, 50});
    EXPECT_FLOAT_EQ(img.DrawColor().b, 0.8f * b.pressedColor.b);
    scene.Events().PointerUp({50, 50});
    b.interactable = false;
    loop.Frames(1);
    EXPECT_FLOAT_EQ(img.color.b, 0.8f);
    EXPECT_FLOAT_EQ(img.DrawColor().a, b.disabledColor.a);
}

}  // namespace
}  // namespace kestro::engine::testing
