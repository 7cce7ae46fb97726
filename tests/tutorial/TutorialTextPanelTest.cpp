// The tutorials' text panel and its helper requests: the two containers swapping, the helper's slide,
// requests that queue behind each other and a hide that stops them, and nodes destroyed mid-sequence.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Scene.h"
#include "support/TestContext.h"
#include "tutorial/TutorialTextPanel.h"
#include "tutorial/UI_TutorialHelper.h"

namespace kestro::testing {
namespace {

class TutorialTextPanelTest : public GameTest {
  protected:
    engine::Scene scene{loop};
    ShowTutorialHelperEvent& show = registry.Create<ShowTutorialHelperEvent>("Show");
    SimpleEvent& hide = registry.Create<SimpleEvent>("Hide");
    TutorialTextPanel* panel = nullptr;
    UI_TutorialHelper* requests = nullptr;
    engine::Node* helper = nullptr;
    engine::Node* box[3] = {};
    engine::Text* texts[3][2] = {};

    void SetUp() override {
        registry.EnableAll();
        engine::Node& canvas = scene.CreateCanvas("Canvas");
        helper = &canvas.AddChild("Helper");
        helper->rect.sizeDelta = {200, 200};
        helper->rect.anchoredPosition = {-210, 0};
        engine::Node& holder = canvas.AddChild("Panel");
        holder.SetActive(false);
        panel = &holder.AddComponent<TutorialTextPanel>();
        for (int i = 1; i <= 2; ++i) {
            box[i] = &holder.AddChild("Container" + std::to_string(i));
            box[i]->rect.SetUniformScale(0);
            for (int t = 0; t < 2; ++t) {
                texts[i][t] = &box[i]->AddChild("Text" + std::to_string(t)).AddComponent<engine::Text>();
                (i == 1 ? panel->_textsContainer1 : panel->_textsContainer2).push_back(texts[i][t]);
            }
        }
        panel->_textContainer1 = box[1];
        panel->_textContainer2 = box[2];
        panel->_diceHelper = helper;
        requests = &holder.AddComponent<UI_TutorialHelper>();
        requests->_onShowHelper = &show;
        requests->_onHideHelper = &hide;
        requests->_tutorialTextPanel = panel;
        requests->_helper = helper;
        requests->_helperDefaultPosition = helper->rect.LocalPosition();
        holder.SetActive(true);
    }
    float Scale(int i) const { return box[i]->rect.localScale.x; }
    float Duration() const { return panel->_textPanelScaleDuration + panel->_diceHelperMoveDuration; }
    // A helper request: the slide and the text together.
    float Request() const { return std::max(panel->_textPanelScaleDuration, panel->_diceHelperMoveDuration); }
};

// Each text goes to the container not shown, on all its text elements, and the two swap scales.
TEST_F(TutorialTextPanelTest, TextsAlternateBetweenTheContainersAndHidingScalesTheShownOneOut) {
    struct Case {
        const char* text;
        int shown;
    };
    for (Case c : {Case{"one", 1}, Case{"two", 2}, Case{"three", 1}}) {
        SCOPED_TRACE(c.text);
        panel->_sequence = panel->SetPanelText(c.text);
        EXPECT_EQ(panel->_activeContainer, c.shown) << "at once";
        EXPECT_EQ(texts[c.shown][0]->text(), c.text);
        EXPECT_EQ(texts[c.shown][1]->text(), c.text);
        world->Advance(panel->_textPanelScaleDuration + 0.05);
        EXPECT_FLOAT_EQ(Scale(c.shown), 1);
        EXPECT_FLOAT_EQ(Scale(3 - c.shown), 0);
    }
    panel->_sequence = panel->HideTextPanel();
    EXPECT_EQ(panel->_activeContainer, 0);
    world->Advance(panel->_textPanelScaleDuration + 0.05);
    EXPECT_FLOAT_EQ(Scale(1), 0);
    // The helper slides to the edge and just past it.
    panel->_sequence = panel->SetStateHelper(true);
    world->Advance(panel->_diceHelperMoveDuration + 0.05);
    EXPECT_FLOAT_EQ(helper->rect.anchoredPosition.x, 0);
    panel->_sequence = panel->HideHelper();
    world->Advance(Duration() + 0.05);
    EXPECT_FLOAT_EQ(helper->rect.anchoredPosition.x, -210);
}

// Two requests in quick succession play one after the other; a hide stops what still waits, hides
// both containers and puts the helper back where it was authored, at scale 1.
TEST_F(TutorialTextPanelTest, HelperRequestsQueueAndAHideStopsThemAndPutsTheHelperBack) {
    const float unit = scene.FindByPath("Canvas")->rect.World().a;
    show.Invoke(std::string("first"), engine::Vec3{300 * unit, 400 * unit, 5}, 0.5f);
    show.Invoke(std::string("second"), engine::Vec3{600 * unit, 400 * unit, 0}, 1.0f);
    EXPECT_EQ(requests->Pending(), 2u);
    world->Advance(0.1);
    EXPECT_NEAR(helper->rect.localScale.x, 0.5f, 1e-4) << "the first request placed the helper";
    EXPECT_EQ(helper->rect.positionZ, 0);
    EXPECT_GT(Scale(1), 0) << "the first text scales in with the helper";
    EXPECT_FLOAT_EQ(Scale(2), 0) << "the second waits";
    world->Advance(Request());
    EXPECT_EQ(requests->Pending(), 1u);
    EXPECT_NEAR(helper->rect.localScale.x, 1.0f, 1e-4) << "the second one started";
    world->Advance(Request());
    EXPECT_FLOAT_EQ(Scale(2), 1);
    EXPECT_EQ(texts[2][0]->text(), "second");

    show.Invoke(std::string("third"), engine::Vec3{100 * unit, 100 * unit, 0}, 2.0f);
    show.Invoke(std::string("fourth"), engine::Vec3{100 * unit, 100 * unit, 0}, 2.0f);
    world->Advance(0.05);
    hide.Invoke();
    world->Advance(Duration() + 0.1);
    EXPECT_FLOAT_EQ(Scale(1), 0);
    EXPECT_FLOAT_EQ(Scale(2), 0);
    EXPECT_EQ(panel->_activeContainer, 0);
    EXPECT_EQ(helper->rect.LocalPosition(), (engine::Vec3{-210, 0, 0}));
    EXPECT_FLOAT_EQ(helper->rect.localScale.x, 1);
    world->Advance(2 * Duration());
    EXPECT_FLOAT_EQ(Scale(1), 0) << "the stopped requests never play";
    EXPECT_FLOAT_EQ(Scale(2), 0);
}

// The panel destroyed while its sequences run and requests wait: nothing touches it afterwards.
TEST_F(TutorialTextPanelTest, APanelDestroyedMidSequenceLeavesNothingRunning) {
    show.Invoke(std::string("first"), engine::Vec3{}, 1.0f);
    show.Invoke(std::string("second"), engine::Vec3{}, 1.0f);
    panel->_sequence = panel->SetPanelText("third");
    world->Advance(0.05);
    scene.Destroy(*scene.FindByPath("Canvas/Panel"));
    world->Frames(1);
    show.Invoke(std::string("late"), engine::Vec3{}, 1.0f);
    hide.Invoke();
    world->Advance(3);
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0u);
}

}  // namespace
}  // namespace kestro::testing
