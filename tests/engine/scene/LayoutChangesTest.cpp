// Layout after changes: a tree laid out frame after frame and then changed must end up exactly where
// the same tree, built with the change already made, lands on its first layout.
#include <functional>
#include <map>

#include "SceneFixture.h"
#include "engine/scene/LayoutGroup.h"

namespace kestro::engine::testing {
namespace {

// Panel (top-left) > Body (stretched, inset) > Card > Leaf; a vertical List of three rows, the middle
// one a text sized by the list; a horizontal Bar of a text and an icon; a Fitted text.
struct Tree {
    // Borrowed pointers into the scene that Build was given. They are valid only while that scene
    // lives, and a node destroyed by a change leaves its pointer dangling once the frame ends.
    Node* panel;
    Node* body;
    Node* card;
    Node* leaf;
    Node* list;
    Node* rows[3];
    Text* rowText;
    Node* bar;
    Text* barText;
    Node* icon;
    Text* fitted;
    Node* spare;  // an empty node beside the panel
};

// Where every shown node is (a hidden one keeps wherever a group last put it).
void Collect(const Node& n, std::map<std::string, Rect>& out) {
    if (!n.ActiveInHierarchy()) return;
    // Keyed by path, so two siblings of one name would overwrite each other; Build and the changes
    // keep names distinct. A moved node gets a new key: Leaf under Spare becomes
    // Canvas/Spare/Leaf.
    out[n.Path()] = n.rect.WorldRect();
    for (auto& c : n.Children()) Collect(*c, out);
}

struct Change {
    const char* name;
    // Runs twice per case, on a tree already laid out and on one that never was, so it must reach
    // nodes only through its arguments and never capture them.
    std::function<void(Scene&, Tree&)> apply;
};

class LayoutChangesTest : public SceneTest {
  protected:
    // Box, the fixture's, places nodes in any scene's tree.
    Tree Build(Node& canvas) {
        Tree t{};
        auto box = [this](Node& parent, const char* name, float x, float y, float w, float h) -> Node& {
            return Box(parent, name, x, y, w, h);
        };
        t.panel = &box(canvas, "Panel", 40, 60, 600, 500);
        t.body = &t.panel->AddChild("Body");
        t.body->rect.Stretch();
        // On a stretched node the size is relative to the parent: inside the 600 x 500 panel Body
        // is 560 x 460, and it becomes 760 x 260 when the panel is resized to 800 x 300.
        t.body->rect.sizeDelta = {-40, -40};
        t.card = &box(*t.body, "Card", 20, 30, 300, 200);
        t.leaf = &t.card->AddChild("Leaf");
        // Pinned to the card's bottom-right corner, so the leaf's place depends on the card's size
        // and pivot as well as on every position above it.
        t.leaf->rect.anchorMin = t.leaf->rect.anchorMax = {1, 0};
        t.leaf->rect.sizeDelta = {50, 50};
        t.leaf->AddComponent<Image>();

        t.list = &box(canvas, "List", 40, 700, 500, 900);
        auto& v = t.list->AddComponent<VerticalLayoutGroup>();
        v.spacing = 10;
        v.padding = {5, 5, 15, 15};
        // The group writes the rows' sizes: 490 wide (500 less 5 on each side), and as tall as
        // each row prefers.
        v.childControlWidth = v.childControlHeight = true;
        v.childForceExpandWidth = true;
        for (int i = 0; i < 3; ++i) {
            t.rows[i] = &t.list->AddChild("Row" + std::to_string(i));
            // Row1 gets no fixed preference, so its height has to come from its text. That is what
            // lets a longer text push Row2 down.
            if (i != 1) t.rows[i]->AddComponent<LayoutElement>().preferredHeight = 80;
            t.rows[i]->AddComponent<Image>();
        }
        t.rowText = &t.rows[1]->AddComponent<Text>();
        t.rowText->SetText("A line of text in the middle row");
        t.rowText->fontSize = 40;

        t.bar = &box(canvas, "Bar", 40, 1650, 1000, 100);
        auto& h = t.bar->AddComponent<HorizontalLayoutGroup>();
        h.spacing = 20;
        // Only widths are controlled here; the icon keeps the height of 60 from its own sizeDelta.
        h.childControlWidth = true;
        Node& label = t.bar->AddChild("Label");
        t.barText = &label.AddComponent<Text>();
        t.barText->SetText("Coins");
        t.barText->fontSize = 50;
        t.icon = &t.bar->AddChild("Icon");
        t.icon->rect.sizeDelta = {60, 60};
        t.icon->AddComponent<LayoutElement>().preferredWidth = 60;

        Node& fit = canvas.AddChild("Fitted");
        fit.rect.anchoredPosition = {100, 0};
        t.fitted = &fit.AddComponent<Text>();
        t.fitted->SetText("Fit me");
        auto& f = fit.AddComponent<ContentSizeFitter>();
        // Both axes follow the text, so changing the string alone must change this node's
        // rectangle.
        f.horizontalFit = f.verticalFit = ContentSizeFitter::Fit::PreferredSize;

        t.spare = &canvas.AddChild("Spare");
        t.spare->rect.anchoredPosition = {-200, 300};
        return t;
    }

    // Laid out from nothing, with the change made before the first layout.
    std::map<std::string, Rect> Fresh(const Change& c) {
        // Own loop and scene, apart from those of the fixture and of the caller. The scene is
        // built on the loop, so the loop is declared first and destroyed last.
        FrameLoop loop;
        Scene scene(loop, nullptr, {1080, 1920});
        Node& canvas = scene.CreateCanvas("Canvas");
        Tree t = Build(canvas);
        c.apply(scene, t);
        loop.Frames(3);  // a wrapped text in a group settles on its width a frame later
        std::map<std::string, Rect> out;
        Collect(scene.Root(), out);
        return out;
    }
};

// Each case builds its tree anew, so changes do not add up. The tree is settled, changed and
// settled again, then compared path by path with what Fresh returns for the same change.
TEST_F(LayoutChangesTest, AChangedTreeLandsWhereAFreshlyBuiltOneDoes) {
    const Change changes[] = {
        {"the top panel moves: its deepest leaf follows",
         [](Scene&, Tree& t) {
             // From (40, -60) to (90, -10): 50 right and 50 up. Body, Card and Leaf must shift by
             // the same amount although none of their own fields were written.
             t.panel->rect.anchoredPosition = {90, -10};
         }},
        {"a middle node grows: what is stretched in it follows",
         [](Scene&, Tree& t) {
             t.panel->rect.sizeDelta = {800, 300};
         }},
        {"a pivot, anchors, a scale and a rotation deep down",
         [](Scene&, Tree& t) {
             // anchoredPosition places the pivot, so moving the pivot from the top-left corner to
             // the centre shifts the 300 x 200 card 150 left and 100 up in its parent's units.
             t.card->rect.pivot = {0.5f, 0.5f};
             // anchorMax stays at {1, 0}, so the leaf now spans the card's bottom edge and its
             // width becomes 300 + 50 = 350.
             t.leaf->rect.anchorMin = {0, 0};
             t.body->rect.localScale = {0.5f, 2};
             t.card->rect.rotation = 30;
         }},
        {"a row grows: the rows after it move down",
         [](Scene&, Tree& t) { t.rows[0]->GetComponent<LayoutElement>()->preferredHeight = 200; }},
        {"the group's spacing and padding",
         [](Scene&, Tree& t) {
             // The top padding goes from 15 to 100, which moves the first row down by 85; the
             // wider spacing adds 30 more at each gap, so the third row moves by 145.
             auto* v = t.list->GetComponent<VerticalLayoutGroup>();
             v->spacing = 40;
             v->padding.top = 100;
         }},
        {"a row is deactivated: the others close the gap",
         [](Scene&, Tree& t) { t.rows[0]->SetActive(false); }},
        {"a row is destroyed", [](Scene& s, Tree& t) { s.Destroy(*t.rows[0]); }},
        {"rows swap places", [](Scene&, Tree& t) { t.rows[2]->SetSiblingIndex(0); }},
        {"a row is added",
         [](Scene&, Tree& t) {
             t.list->AddChild("Row3").AddComponent<LayoutElement>().preferredHeight = 50;
         }},
        {"a text in a group gets longer: its neighbour moves",
         [](Scene&, Tree& t) { t.barText->SetText("Coins and more coins"); }},
        {"a text in a group gets bigger", [](Scene&, Tree& t) { t.barText->fontSize = 80; }},
        {"a wrapped text gets longer: its row grows",
         [](Scene&, Tree& t) {
             // The effect passes through several steps: the list's width decides the wrapping, the
             // wrapping decides the text's preferred height, that sets the row's height, and Row2
             // moves.
             t.rowText->SetText("A much longer line of text that wraps over several lines here");
         }},
        {"a fitted text changes", [](Scene&, Tree& t) { t.fitted->SetText("Fit me, and me too"); }},
        {"a leaf moves to another parent", [](Scene&, Tree& t) { t.leaf->SetParent(*t.spare); }},
        {"a card moves into the list", [](Scene&, Tree& t) { t.card->SetParent(*t.list, 1); }},
        {"the panel moves while hidden, then shows again",
         [](Scene&, Tree& t) {
             // All three calls fall between two frames, so no frame runs with the panel hidden.
             // The position written while it was inactive must still be picked up when it shows
             // again.
             t.panel->SetActive(false);
             t.panel->rect.anchoredPosition = {10, -900};
             t.panel->SetActive(true);
         }},
        {"the screen turns",
         [](Scene& s, Tree&) {
             // No node of the tree is written; the new input reaches them all through the root
             // canvas.
             s.SetScreenSize({1920, 1080});
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        FrameLoop loop;
        Scene scene(loop, nullptr, {1080, 1920});
        Node& canvas = scene.CreateCanvas("Canvas");
        Tree t = Build(canvas);
        // Lets the wrapped text settle first, so that the change meets a finished layout and not
        // one still in progress.
        loop.Frames(3);
        std::map<std::string, Rect> before;
        Collect(scene.Root(), before);
        c.apply(scene, t);
        loop.Frames(3);
        std::map<std::string, Rect> after;
        Collect(scene.Root(), after);
        // Guards the case itself: a change without effect would leave both trees alike and pass
        // the comparison below. A node that vanishes or changes its path counts as a difference
        // too.
        EXPECT_NE(before, after) << "the change moves something";
        std::map<std::string, Rect> fresh = Fresh(c);
        // Equal sizes, together with finding every fresh path below, prove that both maps hold the
        // same paths, with no stale node left over.
        ASSERT_EQ(after.size(), fresh.size());
        for (auto& [path, rect] : fresh) {
            SCOPED_TRACE(path);
            // Has to come before the lookup, because operator[] on a map would insert an empty
            // Rect for a missing path.
            ASSERT_TRUE(after.count(path));
            EXPECT_EQ(after[path], rect);
        }
    }
}

// Records what the layout tells a component about its rectangle.
struct SizeWatcher : Component {
    int* changes;
    explicit SizeWatcher(int* c) : changes(c) {}
    void OnRectTransformDimensionsChange() override { ++*changes; }
    bool WantsUpdate() const override { return false; }
};

// Inner's own fields are not written after setup, so any call it gets comes from its parent's
// layout. The first layout does not count as a change, and neither does a move that keeps the
// size.
TEST_F(SceneTest, AResizeFromAboveReachesAComponentOnceAndStillFramesDoNot) {
    Node& outer = Box(canvas, "Outer", 0, 0, 400, 400);
    Node& inner = outer.AddChild("Inner");
    inner.rect.Stretch();
    int changes = 0;
    inner.AddComponent<SizeWatcher>(&changes);
    loop.Frames(3);
    EXPECT_EQ(changes, 0);
    outer.rect.sizeDelta = {500, 400};
    loop.Frames(3);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(inner.rect.Width(), 500);
    outer.rect.anchoredPosition = {10, -10};  // moves, same size
    loop.Frames(2);
    EXPECT_EQ(changes, 1);
}

// Advances grow with the size and the weight, so every input of a text shows in its layout.
struct TestFont final : Font {
    float em;
    explicit TestFont(float e) : em(e) {}
    std::string_view Name() const override { return "test"; }
    // With em 0.5 a character at size 40 takes 20 units, or 28 in bold; with em 0.9 it takes 36. A
    // line break takes none.
    float Advance(char32_t cp, float size, bool bold) override {
        return cp == '\n' ? 0 : size * (em + (bold ? 0.2f : 0));
    }
    bool HasGlyph(char32_t) override { return true; }
    FontMetrics Metrics(float size, bool) override { return {size * 0.8f, size * 0.2f, size * 1.2f}; }
};

// For each input, a text laid out and then changed is compared with a new text that had the same
// change before its first frame.
TEST_F(SceneTest, ATextLaysItselfOutAgainWhenWhatItIsLaidOutFromChanges) {
    TestFont base(0.5f), other(0.9f);
    scene.SetDefaultFont(&base);
    const std::pair<const char*, std::function<void(Text&)>> changes[] = {
        {"string", [](Text& t) { t.SetText("Another string, somewhat longer than the first one"); }},
        {"size", [](Text& t) { t.fontSize = 20; }},
        {"bold", [](Text& t) { t.bold = true; }},
        {"wrap", [](Text& t) { t.wrap = false; }},
        {"line spacing", [](Text& t) { t.lineSpacing = 2; }},
        {"overflow", [](Text& t) { t.overflow = Text::Overflow::Ellipsis; }},
        {"auto size", [](Text& t) { t.autoSize = true; }},
        {"rectangle",
         [](Text& t) {
             t.GetNode().rect.sizeDelta = {150, 300};
         }},
        {"font", [&other](Text& t) { t.font = &other; }},
    };
    for (auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // At 20 units a character the 32 characters need 640, so the string wraps in the 300 wide
        // box. The overflow case can show only if the wrapped lines are also too tall for 120.
        auto make = [&](const std::string& nodeName) -> Text& {
            Node& n = canvas.AddChild(nodeName);
            n.rect.sizeDelta = {300, 120};
            auto& t = n.AddComponent<Text>();
            t.SetText("Some words to lay out over lines");
            t.fontSize = 40;
            return t;
        };
        Text& used = make(std::string("Used ") + name);
        loop.Frames(1);
        // A copy, unlike the references got and want below: the old layout must survive the text
        // laying itself out again.
        TextLayout first = used.Layout();
        float firstWidth = used.PreferredWidth(), firstHeight = used.PreferredHeight();
        change(used);
        loop.Frames(1);
        Text& fresh = make(std::string("Fresh ") + name);
        change(fresh);
        loop.Frames(1);
        const TextLayout& got = used.Layout();
        const TextLayout& want = fresh.Layout();
        ASSERT_EQ(got.lines.size(), want.lines.size());
        for (size_t i = 0; i < want.lines.size(); ++i) EXPECT_EQ(got.lines[i].text, want.lines[i].text);
        EXPECT_EQ(got.fontSize, want.fontSize);
        EXPECT_EQ(got.height, want.height);
        EXPECT_EQ(got.truncated, want.truncated);
        EXPECT_EQ(used.PreferredWidth(), fresh.PreferredWidth());
        EXPECT_EQ(used.PreferredHeight(), fresh.PreferredHeight());
        // Without this, an input that the layout ignores would pass, since both texts would ignore
        // it alike. Reading first.lines[0] needs no check of its own: the line counts are compared
        // first, so by then both lists have the same length and got's is not empty.
        bool differs = first.lines.size() != got.lines.size() || first.fontSize != got.fontSize ||
                       first.height != got.height || first.truncated != got.truncated ||
                       firstWidth != used.PreferredWidth() || firstHeight != used.PreferredHeight() ||
                       (!got.lines.empty() && first.lines[0].width != got.lines[0].width);
        EXPECT_TRUE(differs) << "the change shows in the layout";
    }
}

}  // namespace
}  // namespace kestro::engine::testing
