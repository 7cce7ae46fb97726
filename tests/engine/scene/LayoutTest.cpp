/*
 * Checks the exact rectangles that a layout pass gives for anchors, pivots, canvas scaling,
 * stacking groups, a grid and a content fitter. The tests set fields on nodes of the fixture's
 * 1080 x 1920 canvas, call UpdateLayout themselves instead of running frames, and then read the
 * rectangles back. World rectangles count y up from the bottom while Box takes it down from the
 * top, so the group tests convert through TopLeft.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/scene/LayoutGroup.h"

namespace kestro::engine::testing {
namespace {

// Top-left corner and size of a node in canvas units (y down from the canvas top), scale 1.
Rect TopLeft(const Scene& scene, const Node& n) {
    Rect r = n.rect.WorldRect();
    // A row 100 tall whose top is 20 below the canvas top has world y 1800, and 1920 - 1800 - 100
    // gives back 20.
    return {r.x, scene.ScreenSize().y - r.y - r.height, r.width, r.height};
}

TEST_F(SceneTest, AnchorsPivotAndCanvasScaler) {
    Node& n = canvas.AddChild("N");
    n.rect.anchorMin = {0.5f, 0.5f};
    n.rect.anchorMax = {0.5f, 0.5f};
    n.rect.pivot = {0, 0};
    n.rect.anchoredPosition = {10, 20};
    n.rect.sizeDelta = {100, 50};
    Node& stretch = canvas.AddChild("S");
    stretch.rect.anchorMin = {0.1f, 0};
    stretch.rect.anchorMax = {0.9f, 1};
    stretch.rect.sizeDelta = {-8, -20};
    scene.UpdateLayout();
    // The anchor is the canvas centre (540, 960); the offset adds (10, 20), and a pivot of {0, 0}
    // puts the lower-left corner there.
    EXPECT_EQ(n.rect.WorldRect(), (Rect{550, 980, 100, 50}));
    // The anchors span 864 of the 1080 units, and the negative sizeDelta takes 8 off, leaving 856.
    EXPECT_FLOAT_EQ(stretch.rect.Width(), 1080 * 0.8f - 8);
    EXPECT_FLOAT_EQ(stretch.rect.Height(), 1900);
    // A half-size window keeps the canvas at 1080 units wide, drawn at half scale.
    scene.SetScreenSize({540, 960});
    scene.UpdateLayout();
    EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->ScaleFactor(), 0.5f);
    EXPECT_EQ(n.rect.WorldRect(), (Rect{275, 490, 50, 25}));
}

TEST_F(SceneTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    Node& list = Box(canvas, "List", 0, 0, 400, 1000);
    auto& g = list.AddComponent<VerticalLayoutGroup>();
    g.padding = {10, 10, 20, 0};
    g.spacing = 5;
    g.childControlWidth = true;
    g.childForceExpandWidth = true;
    std::vector<Node*> rows;
    for (int i = 0; i < 3; ++i) {
        Node& r = list.AddChild("R" + std::to_string(i));
        r.rect.sizeDelta = {50, 100.0f + float(i) * 10};
        rows.push_back(&r);
    }
    rows[1]->SetActive(false);  // inactive children take no room
    scene.UpdateLayout();
    EXPECT_EQ(TopLeft(scene, *rows[0]), (Rect{10, 20, 380, 100}));
    // 20 of padding, 100 of R0 and a single gap of 5: the hidden row takes away its gap along with
    // its height.
    EXPECT_EQ(TopLeft(scene, *rows[2]), (Rect{10, 125, 380, 120}));
    EXPECT_FLOAT_EQ(g.PreferredSize().y, 245);
}

TEST_F(SceneTest, HorizontalGroupAlignsAndGridWraps) {
    Node& bar = Box(canvas, "Bar", 0, 0, 1000, 100);
    auto& h = bar.AddComponent<HorizontalLayoutGroup>();
    h.childAlignment = TextAnchor::MiddleRight;
    h.spacing = 10;
    Node& a = bar.AddChild("A");
    a.rect.sizeDelta = {100, 40};
    Node& b = bar.AddChild("B");
    b.rect.sizeDelta = {200, 60};
    Node& grid = Box(canvas, "Grid", 0, 200, 350, 1000);
    auto& gl = grid.AddComponent<GridLayoutGroup>();
    gl.cellSize = {100, 100};
    gl.spacing = {10, 20};
    std::vector<Node*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&grid.AddChild("C" + std::to_string(i)));
    scene.UpdateLayout();
    // The content is 100 + 10 + 200 = 310 wide, so aligned right it starts at 690. Each child is
    // centred on its own height: (100 - 40) / 2 = 30 for A and 20 for B.
    EXPECT_EQ(TopLeft(scene, a), (Rect{690, 30, 100, 40}));
    EXPECT_EQ(TopLeft(scene, b), (Rect{800, 20, 200, 60}));
    // 350 wide: three columns of 100 with 10 between.
    EXPECT_EQ(gl.GridShape(5, {350, 1000}), (std::pair<int, int>{3, 2}));
    EXPECT_EQ(TopLeft(scene, *cells[2]), (Rect{220, 200, 100, 100}));
    // The fourth cell opens the second row, at 200 + 100 + 20 = 320.
    EXPECT_EQ(TopLeft(scene, *cells[3]), (Rect{0, 320, 100, 100}));
}

TEST_F(SceneTest, ContentSizeFitterFollowsItsGroup) {
    // Starts with no height, so the 230 expected below can only come from the fitter.
    Node& content = Box(canvas, "Content", 0, 0, 300, 0);
    content.AddComponent<VerticalLayoutGroup>().spacing = 10;
    auto& fit = content.AddComponent<ContentSizeFitter>();
    fit.verticalFit = ContentSizeFitter::Fit::PreferredSize;
    for (int i = 0; i < 4; ++i) content.AddChild("R").rect.sizeDelta = {300, 50};
    scene.UpdateLayout();
    EXPECT_FLOAT_EQ(content.rect.Height(), 4 * 50 + 3 * 10);
}

}  // namespace
}  // namespace kestro::engine::testing
