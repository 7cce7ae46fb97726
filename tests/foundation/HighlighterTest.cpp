// The highlight overlay: lifting objects above the fader and putting them back exactly, one click on
// the fader, holes cut into its picture; and the loading circles' turn.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "foundation/CirclesLoadingAnimation.h"
#include "foundation/UI_Highlighter.h"
#include "support/TestContext.h"

namespace kestro::testing {
namespace {

// Three bare objects on a main canvas, and an overlay canvas created with 50 that holds the fader
// and the parent for the masks. Requests reach the highlighter through the two events, as they
// would from other code.
class HighlighterTest : public GameTest {
  protected:
    HighlighterTest() {
        engine::Node& ui = scene.CreateCanvas("MainCanvas");
        for (int i = 0; i < 3; ++i) objects.push_back(&ui.AddChild("Object" + std::to_string(i)));
        engine::Node& overlay = scene.CreateCanvas("HighlightCanvas", 50);
        // The overlay stays inactive while the highlighter is added and wired, and is activated
        // once its references are set. Activated earlier, the component would start with null
        // events and images.
        overlay.SetActive(false);
        engine::Node& fader = overlay.AddChild("Fader");
        fader.rect.Stretch();
        engine::Node& masks = overlay.AddChild("Masks");
        masks.rect.Stretch();
        highlighter = &overlay.AddComponent<UI_Highlighter>();
        highlighter->_onHighlightObject = &onHighlight;
        highlighter->_onDeactivateHighlight = &onDeactivate;
        highlighter->_canvas = overlay.GetComponent<engine::Canvas>();
        highlighter->_mainFader = &fader.AddComponent<engine::Image>();
        highlighter->_masksParent = &masks;
        highlighter->_softMask = &fader.AddComponent<HighlightSoftMask>();
        highlighter->_fadeDuration = 0.2f;
        overlay.SetActive(true);
        world->Frames(1);
    }
    // The canvas pointer is not checked, and a bare object has a canvas only while it is lifted.
    // Call this between a highlight and its clear, not after.
    int Order(int i) const { return objects[size_t(i)]->GetComponent<engine::Canvas>()->sortingOrder; }

    engine::Scene scene{loop};
    HighlightObjectEvent& onHighlight = registry.Create<HighlightObjectEvent>("OnHighlight");
    SimpleEvent& onDeactivate = registry.Create<SimpleEvent>("OnDeactivate");
    UI_Highlighter* highlighter = nullptr;
    std::vector<engine::Node*> objects;
};

// The second round must give 51, 52 and 53 again. A counter that was not put back by the clear
// would go on with 54.
TEST_F(HighlighterTest, LiftedObjectsTakeTheNextOrdersAboveTheOverlayAndStartAgainAfterAClear) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        onHighlight.Invoke(objects, nullptr, true, 0.6f, true, true);
        EXPECT_EQ(Order(0), 51);
        EXPECT_EQ(Order(1), 52);
        EXPECT_EQ(Order(2), 53);
        EXPECT_NE(objects[0]->GetComponent<engine::GraphicRaycaster>(), nullptr);
        EXPECT_FLOAT_EQ(highlighter->_mainFader->color.a, 0.6f) << "instant";
        EXPECT_TRUE(highlighter->_mainFader->raycastTarget);
        onDeactivate.Invoke();
        // Clicks pass through as soon as the clear is asked for, while the picture still needs its
        // 0.2 s to fade out.
        EXPECT_FALSE(highlighter->_mainFader->raycastTarget);
        // 0.3 s is longer than the 0.2 s fade, so the fade has ended and the sorting counter is
        // back at its default.
        world->Advance(0.3);
        EXPECT_FLOAT_EQ(highlighter->_mainFader->color.a, 0.f);
        EXPECT_EQ(highlighter->_sortingOrder, UI_Highlighter::DEFAULT_SORTING_ORDER);
        // Destroyed components go at the end of a frame, so one more frame runs before the lookups
        // must find nothing.
        world->Frames(1);
        EXPECT_EQ(objects[0]->GetComponent<engine::Canvas>(), nullptr) << "the added canvas is removed";
        EXPECT_EQ(objects[0]->GetComponent<engine::GraphicRaycaster>(), nullptr);
    }
}

// The values 7, 3 and false are chosen to differ from what the highlight sets, so a restore that
// wrote defaults or the overlay's own values would show.
TEST_F(HighlighterTest, AnObjectWithItsOwnCanvasGetsItsExactSortingBack) {
    auto& own = objects[1]->AddComponent<engine::Canvas>();
    own.sortingOrder = 7;
    own.sortingLayerID = 3;
    own.overrideSorting = false;
    highlighter->_canvas->sortingLayerID = 9;
    // The empty opacity makes the fader use its own _faderOpacity, and the request is not instant,
    // so the alpha is read after the fade.
    onHighlight.Invoke({objects[1]}, nullptr, false, {}, false, false);
    EXPECT_TRUE(own.overrideSorting);
    EXPECT_EQ(own.sortingLayerID, 9);
    world->Advance(0.3);
    EXPECT_FLOAT_EQ(highlighter->_mainFader->color.a, highlighter->_faderOpacity) << "faded to its own opacity";
    onDeactivate.Invoke();
    world->Advance(0.3);
    world->Frames(1);
    // The address is compared as well: the object must keep its own canvas, not receive a new one
    // with the same numbers.
    ASSERT_EQ(objects[1]->GetComponent<engine::Canvas>(), &own);
    EXPECT_EQ(own.sortingOrder, 7);
    EXPECT_EQ(own.sortingLayerID, 3);
    EXPECT_FALSE(own.overrideSorting);
}

// The first click uses up the callback, so a fast second click, with no frame between them, finds
// nothing to run.
TEST_F(HighlighterTest, TwoClicksOnTheFaderRunTheCallbackOnce) {
    int clicks = 0;
    onHighlight.Invoke({objects[0]}, [&] { ++clicks; }, false, {}, true, true);
    highlighter->OnFaderClicked();
    highlighter->OnFaderClicked();
    EXPECT_EQ(clicks, 1);
}

TEST_F(HighlighterTest, HolesAreCutIntoTheFaderAndGoBackToThePoolOnClear) {
    world->Frames(1);  // the overlay's rectangle is laid out
    // Mask positions are in world space, so the points are worked out from the fader's laid-out
    // rectangle, not from fixed numbers.
    engine::Rect r = highlighter->_mainFader->GetNode().rect.WorldRect();
    engine::Vec2 centre = r.Center();
    HighlightData data;
    data.instant = true;
    data.AddMasks({std::make_shared<HighlightMaskDataCircle>(centre, 100.f),
                   std::make_shared<HighlightMaskDataRect>(centre + engine::Vec2{0, 400}, 200.f, 80.f)});
    onHighlight.Invoke(data);
    world->Frames(1);
    ASSERT_TRUE(highlighter->_softMaskActive);
    EXPECT_EQ(highlighter->_masks.size(), 2u);
    const HighlightSoftMask& mask = *highlighter->_softMask;
    // Alpha 0 is a hole and 1 is the untouched fader. The point (90, 90) lies about 127 from the
    // centre, outside the radius of 100 though inside the square around it. The rectangle spans
    // 100 to each side and 360 to 440 in height, so (90, 400) is in it, while (0, 250) falls
    // between the two shapes.
    EXPECT_FLOAT_EQ(mask.AlphaAt(centre), 0.f);
    EXPECT_FLOAT_EQ(mask.AlphaAt(centre + engine::Vec2{90, 90}), 1.f) << "outside the circle, inside its square";
    EXPECT_FLOAT_EQ(mask.AlphaAt(centre + engine::Vec2{90, 400}), 0.f) << "inside the rectangle";
    EXPECT_FLOAT_EQ(mask.AlphaAt(centre + engine::Vec2{0, 250}), 1.f);
    onDeactivate.Invoke();
    world->Advance(0.3);
    EXPECT_FALSE(highlighter->_softMaskActive);
    // The masks leave the active list once the fade out has run, and the soft mask component is
    // switched off with them.
    EXPECT_TRUE(highlighter->_masks.empty());
    EXPECT_FALSE(highlighter->_softMask->enabled());
}

TEST_F(HighlighterTest, AnOverridingRequestClearsFirstAndLightsOnTheNextFrame) {
    onHighlight.Invoke({objects[0], objects[1]}, nullptr, false, {}, true, false);
    HighlightData data;
    data.objectsToHighlight = {objects[2]};
    data.overrideOldHighlight = true;
    data.instant = true;
    onHighlight.Invoke(data);
    // The clear takes effect within the call and the new object is lifted a frame later, so
    // between the two nothing is highlighted.
    EXPECT_EQ(highlighter->_highlightedObjects.size(), 0u);
    world->Frames(1);
    ASSERT_EQ(highlighter->_highlightedObjects.size(), 1u);
    // 51 and not 53: the two objects lifted before gave their orders back before the new one took
    // its own.
    EXPECT_EQ(Order(2), 51);
}

TEST_F(HighlighterTest, TheLoadingCirclesLightOneAfterAnother) {
    engine::Node& node = scene.CreateCanvas("Loading");
    // The node is inactive until the duration and the list of circles are set, because the
    // sequence is built from them when it wakes.
    node.SetActive(false);
    auto& circles = node.AddComponent<CirclesLoadingAnimation>();
    circles.duration = 1.0f;
    std::vector<engine::Image*> images;
    for (int i = 0; i < 4; ++i) images.push_back(&node.AddChild("C" + std::to_string(i)).AddComponent<engine::Image>());
    circles.circles = images;
    node.SetActive(true);
    world->Frames(1);
    ASSERT_TRUE(circles._sequence);
    EXPECT_FALSE(circles._sequence->IsPlaying()) << "built paused";
    circles.Play();
    world->Advance(0.5);
    // Half a turn: v_i = (1 + i/4) - 0.5.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // At 0.5 s of a 1 s turn the four values are 0.5, 0.75, 1.0 and 1.25, each circle a
        // quarter of a turn from the next. The tolerance of 0.03 leaves room for time moving in
        // whole frames.
        float v = 1 + float(i) / 4 - 0.5f;
        EXPECT_NEAR(images[size_t(i)]->color.a, CirclesLoadingAnimation::AlphaFor(v), 0.03f);
    }
    // This brings the time since Play to 1.5 s, past the end of the first turn, where a sequence
    // that did not loop would have stopped.
    world->Advance(1.0);
    EXPECT_TRUE(circles._sequence->IsPlaying()) << "loops for ever";
}

}  // namespace
}  // namespace kestro::testing
