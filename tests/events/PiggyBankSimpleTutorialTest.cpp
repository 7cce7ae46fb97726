// The piggy-bank popup's short explanation over a real popup: its parts fade in one after another and
// its "got it" takes taps only once shown; closing or destroying the popup mid-way leaves no fade behind.
#include <gtest/gtest.h>

#include "engine/scene/Canvas.h"
#include "engine/scene/Selectable.h"
#include "events/UI_PiggyBankSimpleTutorial.h"
#include "foundation/UITestWorld.h"

namespace kestro::testing {
namespace {

// Builds the explanation inside the popup's content. The tutorial component sits on the content
// and not on the node it shows, because that node is inactive until the explanation is asked for.
class PiggyBankSimpleTutorialTest : public UITest {
  protected:
    engine::Node& canvas = scene.CreateCanvas("Canvas");
    UIBehaviour& popup = AddScreen<UIBehaviour>(canvas, "Popup", *ui, {popupA}, nullptr);
    engine::CanvasGroup* layer = nullptr;
    engine::CanvasGroup* step1 = nullptr;
    engine::CanvasGroup* step2 = nullptr;
    engine::CanvasGroup* gotIt = nullptr;
    UI_PiggyBankSimpleTutorial* tutorial = nullptr;

    // The component's fields are filled before the popup's node is switched on and its state
    // activated, so it never runs half wired. Home is activated first, which leaves a state for
    // the popup to close back to.
    PiggyBankSimpleTutorialTest() {
        engine::Node& node = popup.content->AddChild("SimpleTutorial");
        layer = &node.AddComponent<engine::CanvasGroup>();
        step1 = &node.AddChild("Step1").AddComponent<engine::CanvasGroup>();
        step2 = &node.AddChild("Step2").AddComponent<engine::CanvasGroup>();
        engine::Node& button = node.AddChild("GotIt");
        button.AddComponent<engine::Button>();
        gotIt = &button.AddComponent<engine::CanvasGroup>();
        // Hidden before the popup opens, so opening alone does not show the explanation.
        node.SetActive(false);
        tutorial = &popup.content->AddComponent<UI_PiggyBankSimpleTutorial>();
        tutorial->tutorial = layer;
        tutorial->step1 = step1;
        tutorial->step2 = step2;
        tutorial->gotItButton = gotIt;
        tutorial->fadeDuration = 1.0f;
        tutorial->delayBetweenSteps = 1.0f;
        popup.GetNode().SetActive(true);
        home->Activate();
        popupA->Activate();
        world->Frames(1);
    }
    // Asks the whole hierarchy, so it is also false when the popup above the layer is hidden.
    bool Shown() const { return layer->GetNode().ActiveInHierarchy(); }
};

// The first round stops in the middle of the fade of step 2 and the second calls the show again
// from there, so it passes only if the second call resets all four alphas and the button.
TEST_F(PiggyBankSimpleTutorialTest, ItsPartsFadeInOneAfterAnotherAndGotItTakesTapsOnlyAtTheEnd) {
    ASSERT_TRUE(popup.IsOpen());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first show, cut short by a second" : "shown again mid-way: starts over");
        tutorial->ShowSimpleTutorial();
        EXPECT_TRUE(Shown());
        struct Case {
            double at;
            float layer, step1, step2, gotIt;
            bool interactable;
        };
        // Fades of 1 s with pauses of 1 s: backdrop 0-1, step 1 1-2, step 2 3-4, "got it" 5-6.
        const Case cases[] = {{0.0, 0, 0, 0, 0, false},    {0.5, 0.5f, 0, 0, 0, false},
                              {1.5, 1, 0.5f, 0, 0, false}, {2.5, 1, 1, 0, 0, false},
                              {3.5, 1, 1, 0.5f, 0, false}, {4.5, 1, 1, 1, 0, false},
                              {5.5, 1, 1, 1, 0.5f, false}, {6.2, 1, 1, 1, 1, true}};
        double elapsed = 0;
        for (const Case& c : cases) {
            // Ends the first round after the row at 3.5 s, with step 2 half faded in.
            if (round == 0 && c.at > 3.6) break;
            SCOPED_TRACE("at " + std::to_string(c.at) + " s");
            // The rows hold times since the show, so the clock moves by the difference: from 0.5
            // to 1.5 it advances 1 s.
            world->Advance(c.at - elapsed);
            elapsed = c.at;
            EXPECT_NEAR(layer->alpha, c.layer, 0.05f);
            EXPECT_NEAR(step1->alpha, c.step1, 0.05f);
            EXPECT_NEAR(step2->alpha, c.step2, 0.05f);
            EXPECT_NEAR(gotIt->alpha, c.gotIt, 0.05f);
            EXPECT_EQ(gotIt->interactable, c.interactable);
        }
    }
    tutorial->CloseSimpleTutorial();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(popup.IsOpen()) << "the popup stays";
}

TEST_F(PiggyBankSimpleTutorialTest, ClosingOrDestroyingThePopupMidFadeLeavesNoFadeBehind) {
    // The later counts are compared with this one and not with 0, so tweens that do not belong to
    // the explanation do not disturb the test.
    const size_t idle = scene.Tweens().ActiveCount();
    tutorial->ShowSimpleTutorial();
    // 1.5 s falls in the middle of the fade of step 1, so a tween is certain to be running when
    // the popup closes.
    world->Advance(1.5);
    ASSERT_GT(scene.Tweens().ActiveCount(), idle);
    ui->OnBack();
    world->Frames(2);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_FALSE(layer->GetNode().ActiveSelf()) << "closed with its popup";
    EXPECT_EQ(scene.Tweens().ActiveCount(), idle);
    // Six more seconds would be enough for the whole sequence to finish, so a fade that outlived
    // the popup would change this alpha or make the button usable.
    const float step1Alpha = step1->alpha;
    world->Advance(6);
    EXPECT_FLOAT_EQ(step1->alpha, step1Alpha);
    EXPECT_FALSE(gotIt->interactable);
    // Opened again: the popup without the explanation until it is asked for.
    popupA->Activate();
    world->Frames(2);
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_FALSE(Shown());

    tutorial->ShowSimpleTutorial();
    // Half way through the fade of step 2. After the node is destroyed the pointers to its parts
    // must not be read, so the check uses the tween count alone.
    world->Advance(3.5);
    scene.Destroy(popup.GetNode());
    world->Frames(1);
    world->Advance(4);
    EXPECT_EQ(scene.Tweens().ActiveCount(), idle);
}

}  // namespace
}  // namespace kestro::testing
