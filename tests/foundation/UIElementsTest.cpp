/*
 * Checks one-dot text fitting, a sliding progress bar, buttons that move through the state stack,
 * an animation sequence and a recycled list. Each test builds its nodes under one canvas, sets the
 * components' fields directly, drives them by calls, presses or simulated time, then reads back
 * fields and node positions. The list tests use a second fixture, which wires a scroll view and
 * its row template before switching the list on. Within a test the stack, clock and scroll
 * position carry over from step to step.
 */
#include <gtest/gtest.h>

#include "engine/Font.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/Selectable.h"
#include "foundation/AnimationController.h"
#include "foundation/ButtonElement.h"
#include "foundation/ProgressBar.h"
#include "foundation/UIMethodExtensions.h"
#include "foundation/UITestWorld.h"
#include "foundation/VerticalRecyclerView.h"

namespace kestro::testing {
namespace {

// Letters advance 10, the dot 2; '~' is missing from the font.
struct TestFont final : engine::Font {
    std::string_view Name() const override { return "test"; }
    // The other two arguments are ignored, so the widths in the cases hold whatever the text
    // component's settings.
    float Advance(char32_t cp, float, bool) override { return cp == U'.' ? 2 : cp == U'~' ? 0 : 10; }
    bool HasGlyph(char32_t cp) override { return cp != U'~'; }
    engine::FontMetrics Metrics(float size, bool) override { return {size, 0, size}; }
};

class UIElementsTest : public UITest {
  protected:
    UIElementsTest() { canvas = &scene.CreateCanvas("MainCanvas"); }
    engine::Node* canvas = nullptr;
};

TEST_F(UIElementsTest, TextWithOneDotFitsOneLine) {
    TestFont font;
    auto& text = canvas->AddChild("Name").AddComponent<engine::Text>();
    text.font = &font;
    struct Case {
        const char* in;
        float width;
        const char* out;
    };
    // "abcd" needs 40. At 35 it is cut to "abc" plus the dot, 32; at 31 that is one too wide, so
    // "ab.", 22, remains.
    const Case cases[] = {
        {"abcd", 40, "abcd"},                   // fits exactly
        {"abcd", 35, "abc."},                   // the dot still fits after "abc"
        {"abcd", 31, "ab."},                    // it does not: one character fewer
        {"a~b~", 20, "a~b~"},                   // missing characters take no room
        {"\xC3\xA9\xC3\xA9", 15, "\xC3\xA9."},  // whole UTF-8 characters are kept
        {"abc", 5, "."},                        // the first character overflows, the dot fits
        {"abc", 1, "."},  // neither fits: nothing is kept, never "one fewer" than nothing
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.in) + " in " + std::to_string(c.width));
        EXPECT_EQ(UIMethodExtensions::FitWithOneDot(text, c.in, c.width), c.out);
    }
}

TEST_F(UIElementsTest, ProgressBarClampsItsTweenedFillButNotTheInstantOne) {
    engine::Node& bar = canvas->AddChild("Bar");
    bar.rect.sizeDelta = {500, 40};
    engine::Node& fill = bar.AddChild("Fill");
    fill.rect.Stretch();
    auto& progress = bar.AddComponent<ProgressBar>();
    progress._fillBar = &fill;
    world->Frames(1);
    progress.SetFillAmountInstant(0.5f);
    // The fill's x is (amount - 1) * 500, the bar's width: 0.25 gives -375 and 1 gives 0.
    const std::tuple<float, float, float> cases[] = {
        {1.4f, 1.0f, 0}, {-0.5f, 0.0f, -500}, {0.25f, 0.25f, -375}};
    for (auto [in, stored, x] : cases) {
        SCOPED_TRACE(in);
        progress.SetFillAmount(in);
        // The clamped amount is stored at once; only the position takes time to follow.
        EXPECT_EQ(progress.FillAmount(), stored);
        world->Advance(0.2);
        EXPECT_NE(fill.rect.anchoredPosition.x, x);  // still sliding
        world->Advance(0.2);
        EXPECT_NEAR(fill.rect.anchoredPosition.x, x, 1e-3);
    }
    // The instant setter keeps 1.4 as it is, so x becomes 0.4 * 500 = 200.
    progress.SetFillAmountInstant(1.4f);
    EXPECT_FLOAT_EQ(progress.FillAmount(), 1.4f);
    EXPECT_NEAR(fill.rect.anchoredPosition.x, 200, 1e-3);  // past its end
}

TEST_F(UIElementsTest, ButtonsRouteOneClickWhileEnabled) {
    engine::Node& node = canvas->AddChild("Buttons");
    auto& b1 = node.AddChild("State").AddComponent<engine::Button>();
    auto& state = b1.GetNode().AddComponent<UIStateButton>();
    state._state = popupA;
    auto& b2 = node.AddChild("Back").AddComponent<engine::Button>();
    b2.GetNode().AddComponent<UIButton_Back>()._uiSystem = ui;
    auto& b3 = node.AddChild("BackScreen").AddComponent<engine::Button>();
    b3.GetNode().AddComponent<UIButton_BackScreen>()._uiSystem = ui;

    home->Activate();
    shop->Activate();
    // Disabling must drop the press subscription and enabling add it again; a leftover one would
    // push PopupA twice.
    state.SetEnabled(false);
    state.SetEnabled(true);
    b1.Press();  // re-enabled: subscribed once, so one push
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Home", "Shop", "PopupA"}));
    b2.Press();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Home", "Shop"}));
    b3.Press();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Home"}));
    EXPECT_EQ(Focus(), "Home");
    state.SetEnabled(false);
    b1.Press();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Home"}));
}

TEST_F(UIElementsTest, AnimationControllerResumesAPausedSequenceAndReportsItsTime) {
    engine::Node& node = canvas->AddChild("Pop");
    auto& scale = node.AddComponent<Anim_Scale>();
    scale.target = &node;
    scale.useFrom = true;
    scale.from = 0;
    scale.to = 1;
    auto& ctl = node.AddComponent<AnimationController>();
    int started = 0, completed = 0, called = 0;
    ctl._onStart = [&] { ++started; };
    ctl._onComplete = [&] { ++completed; };
    // The steps make a two-second sequence: one second of scaling, one of delay, then the callback
    // at the end.
    ctl._animation.push_back(std::make_unique<AddAnimationStep>(
        OperationType::Append, &scale, AnimBaseParameters{.duration = 1.0f, .ease = engine::Ease::Linear}));
    ctl._animation.push_back(std::make_unique<DelayAnimationStep>(DelayOperationType::Append, 1.0f));
    ctl._animation.push_back(std::make_unique<CallbackAnimationStep>([&] { ++called; }));

    ctl.PlayButton();
    world->Advance(0.5);
    // The time is a share of the whole sequence, not seconds: 0.5 s of 2 s is 0.25.
    EXPECT_NEAR(ctl.time(), 0.25f, 0.02f);
    ctl.Pause();
    EXPECT_FALSE(ctl.IsPlaying());
    auto first = ctl._sequence;
    ctl.PlayButton();
    EXPECT_EQ(ctl._sequence, first);  // resumed, not rebuilt
    // With the 0.5 s run before the pause this passes the end at 2 s. A restart would reach only
    // 1.7 s and leave both counters at 0.
    world->Advance(1.7);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(node.rect.localScale.x, 1.0f);

    ctl.PlayButton();  // the old one finished: a new one
    EXPECT_NE(ctl._sequence, first);
    // SetTime takes the same share: 0.25 is 0.5 s in, halfway through the scaling. It also leaves
    // the sequence not playing.
    ctl.SetTime(0.25f);
    EXPECT_FALSE(ctl.IsPlaying());
    EXPECT_NEAR(node.rect.localScale.x, 0.5f, 0.02f);
    // Stopping drops the sequence, and without one the time reads 0.
    ctl.StopAtCurrentPosition();
    EXPECT_EQ(ctl._sequence, nullptr);
    EXPECT_EQ(ctl.time(), 0.0f);
}

// Adds nothing of its own; Index, which the tests read, comes from the bases.
struct Row : engine::ClonedComponent<Row, ScrollElementBase> {};

class RecyclerTest : public UIElementsTest {
  protected:
    // The list stays off while it is wired, so the recycler first becomes active with its content
    // and row template set. Content and rows are anchored to the top, which makes row positions
    // further down more negative.
    RecyclerTest() {
        engine::Node& list = canvas->AddChild("List");
        list.SetActive(false);
        list.rect.sizeDelta = {400, 620};  // 6.2 rows
        auto& scroll = list.AddComponent<engine::ScrollRect>();
        content = &list.AddChild("Content");
        content->rect.anchorMin = {0, 1};
        content->rect.anchorMax = {1, 1};
        content->rect.pivot = {0.5f, 1};
        scroll.content = content;
        engine::Node& templ = canvas->AddChild("RowTemplate");
        templ.rect.sizeDelta = {400, 100};
        templ.rect.anchorMin = {0.5f, 1};
        templ.rect.anchorMax = {0.5f, 1};
        row = &templ.AddComponent<Row>();
        templ.SetActive(false);
        recycler = &list.AddComponent<VerticalRecyclerView<Row>>();
        recycler->_scrollElementTemplate = row;
        list.SetActive(true);
        world->Frames(1);
    }
    // Moves the content down to `y` and reports the scroll as the view would.
    void ScrollTo(float y) {
        content->rect.anchoredPosition = {0, y};
        // The scroll value is 1 at the top and 0 at the bottom. With 50 rows the range is 5000 -
        // 620 = 4380, so y = 300 gives about 0.93. The range is a divisor and must not be zero.
        float range = recycler->_contentHeight - recycler->_viewportHeight;
        recycler->OnScroll({0, 1 - y / range});
    }
    std::vector<int> Indices() const {
        std::vector<int> out;
        for (Row* r : recycler->_elements) out.push_back(r->Index);
        return out;
    }
    engine::Node* content = nullptr;
    Row* row = nullptr;
    VerticalRecyclerView<Row>* recycler = nullptr;
};

TEST_F(RecyclerTest, BuildsRowsForTheViewportAndRecyclesPastOneRowOfScroll) {
    // The rows exist before Initialize is called: six whole rows fit in 620, and two more make 8.
    ASSERT_EQ(recycler->_requiredElements, 8);
    ASSERT_EQ(recycler->_elements.size(), 8u);
    recycler->Initialize(50);
    EXPECT_EQ(content->rect.sizeDelta.y, 5000);
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // A row is placed by its centre: index 2 covers 200 to 300 below the top, hence -250.
    EXPECT_EQ(recycler->_elements[2]->GetNode().rect.anchoredPosition.y, -250);

    ScrollTo(300);  // the top row is 250 above the top: it goes to the bottom
    EXPECT_EQ(Indices(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(recycler->_elements.back()->GetNode().rect.anchoredPosition.y, -850);
    ScrollTo(380);  // less than one row's share since the last update: ignored
    EXPECT_EQ(Indices().front(), 1);
    // The ignored call does not count as an update: 400 is measured from 300, a full row, not from
    // 380.
    ScrollTo(400);
    EXPECT_EQ(Indices().front(), 2);
    ScrollTo(0);  // back to the top: every row below 600 under the top moves up, past index 0 (not clamped)
    // Rows 2 to 9 were in use. Rows 6 to 9, at -650 to -950, take the indices 1 down to -2, and
    // index -2 lies at 200 - 50 = 150.
    EXPECT_EQ(Indices(), (std::vector<int>{-2, -1, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(recycler->_elements.front()->GetNode().rect.anchoredPosition.y, 150);
}

}  // namespace
}  // namespace kestro::testing
