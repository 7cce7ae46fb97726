// The mascot: the state ids it looks up by feature step, its delayed activation, and its idle loops.
#include <gtest/gtest.h>

#include "engine/scene/Canvas.h"
#include "engine/scene/Scene.h"
#include "support/TestContext.h"
#include "tutorial/TutorialCharacter.h"

namespace kestro::testing {
namespace {

class TutorialCharacterTest : public GameTest {
  protected:
    engine::Scene scene{loop};
    TutorialCharacterHandler& handler = registry.Create<TutorialCharacterHandler>("Handler");
    StringEvent& start = registry.Create<StringEvent>("Start");
    ShowTutorialCharacterEvent& show = registry.Create<ShowTutorialCharacterEvent>("Show");
    SimpleEvent& hide = registry.Create<SimpleEvent>("Hide");
    StringVariable& name = registry.Create<StringVariable>("Name");
    IntVariable& counter = registry.Create<IntVariable>("Counter");
    StringVariable& status = registry.Create<StringVariable>("Status");
    engine::Node* container = nullptr;
    TutorialCharacterController* controller = nullptr;
    TutorialCharacterAnimationController* animation = nullptr;
    std::vector<std::string> poses;

    void SetUp() override {
        registry.EnableAll();
        engine::Node& canvas = scene.CreateCanvas("Canvas");
        engine::Node& holder = canvas.AddChild("Holder");
        holder.SetActive(false);
        container = &holder.AddChild("Mascot");
        for (const char* pose : {"Pose_Default", "Pose_Happy", "Pose_Thinking"}) {
            engine::Node& p = container->AddChild(pose);
            engine::Node& eyes = p.AddChild("Eyes");
            (void)eyes;
            p.AddChild("Brow_L");
            p.AddChild("Brow_R");
            p.AddChild("Brows");
        }
        container->AddChild("Tail");
        animation = &container->AddComponent<TutorialCharacterAnimationController>();
        animation->_random = &ctx.random;
        controller = &holder.AddComponent<TutorialCharacterController>();
        controller->_characterHandler = &handler;
        controller->_onStartFeatureTutorial = &start;
        controller->_onShowTutorialCharacter = &show;
        controller->_onHideHelper = &hide;
        controller->_featureTutorialName = &name;
        controller->_featureTutorialCounter = &counter;
        controller->_featureTutorialStepStatus = &status;
        controller->_characterContainer = container;
        controller->_animationController = animation;
        controller->Bind();
        holder.SetActive(true);
        TutorialCharacterState happy;
        happy.CharacterAnimationState = TutorialCharacterAnimationState::Happy;
        for (int i = 1; i <= 3; ++i)
            handler._characterStates["epicrace_tutorial_" + std::to_string(i)] = happy;
        TutorialCharacterState late = happy;
        late.CharacterActivationDelay = 2;
        handler._characterStates["late_1"] = late;
    }
    TutorialCharacterAnimationState Pose() const { return animation->CurrentAnimationState; }
};

TEST_F(TutorialCharacterTest, AFeatureCountsItsStepsFromOneAndAnIdShowsWithoutCounting) {
    start.Invoke("epicrace_tutorial_");
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        show.Invoke(std::nullopt);
        EXPECT_EQ(counter.Value(), step);
        EXPECT_EQ(Pose(), TutorialCharacterAnimationState::Happy);
        EXPECT_TRUE(container->ActiveSelf());
    }
    // An empty id is no state: the default state, shown at once, and the counter stays.
    show.Invoke(std::string());
    EXPECT_EQ(counter.Value(), 3);
    EXPECT_EQ(Pose(), TutorialCharacterAnimationState::Default);
    // Past the authored steps: the default state too.
    show.Invoke(std::nullopt);
    EXPECT_EQ(counter.Value(), 4);
    EXPECT_EQ(Pose(), TutorialCharacterAnimationState::Default);
    hide.Invoke();
    EXPECT_FALSE(container->ActiveSelf());
}

TEST_F(TutorialCharacterTest, AHiddenMascotShowsAfterItsStatesDelayAndADestroyedOneLeavesNoTimer) {
    show.Invoke(std::string("late_1"));
    EXPECT_FALSE(container->ActiveSelf());
    EXPECT_TRUE(controller->ActivationPending());
    world->Advance(1.9);
    EXPECT_FALSE(container->ActiveSelf());
    world->Advance(0.2);
    EXPECT_TRUE(container->ActiveSelf());
    // Destroyed while an activation waits: the wait ends with the mascot and touches nothing.
    hide.Invoke();
    show.Invoke(std::string("late_1"));
    ASSERT_TRUE(controller->ActivationPending());
    scene.Destroy(*scene.FindByPath("Canvas/Holder"));
    world->Frames(1);
    world->Advance(3);
    EXPECT_EQ(scene.FindByPath("Canvas/Holder"), nullptr);
}

TEST_F(TutorialCharacterTest, TheThinkingLoopRaisesTheRightThenTheLeftEyebrow) {
    TutorialCharacterState thinking;
    thinking.CharacterAnimationState = TutorialCharacterAnimationState::Thinking;
    handler._characterStates["t_1"] = thinking;
    show.Invoke(std::string("t_1"));
    EXPECT_TRUE(animation->IsPlayingAnimationLoop());
    EXPECT_EQ(animation->EyebrowAnimCounter(), 0);
    // A pass: blink, 1 s, blink, 1.5 s, the eyebrow up (0.2 s), 1 s, down, 1 s: 5.22 s in all.
    auto y = [&](const char* brow) {
        return container->Find(std::string("Pose_Thinking/") + brow)->rect.anchoredPosition.y;
    };
    world->Advance(3.1);
    EXPECT_GT(y("Brow_R"), 0) << "the first pass raises the right eyebrow";
    EXPECT_EQ(y("Brow_L"), 0);
    world->Advance(1.3);
    EXPECT_EQ(animation->EyebrowAnimCounter(), 1);
    EXPECT_NEAR(y("Brow_R"), 0, 1e-3);
    world->Advance(4.0);
    EXPECT_GT(y("Brow_L"), 0) << "the second the left one";
    EXPECT_NEAR(y("Brow_R"), 0, 1e-3);
    world->Advance(1.5);
    EXPECT_EQ(animation->EyebrowAnimCounter(), 2);
    animation->KillIdleAnimations();
    world->Advance(8);
    EXPECT_EQ(animation->EyebrowAnimCounter(), 2) << "a killed loop ends";
}

}  // namespace
}  // namespace kestro::testing
