// The staged appear of reward slots: each active slot shows its content and pops its scaling part at
// its index times the scale duration plus the delay; an inactive slot keeps its place in the timing.
#include <gtest/gtest.h>

#include "economy/UI_RewardsAnimation.h"
#include "engine/scene/Scene.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

class RewardsAnimationTest : public testing::GameTest {
  protected:
    std::unique_ptr<engine::Scene> scene;
    UI_RewardsAnimation* rewards = nullptr;
    std::vector<engine::Node*> contents, parts;
    int built = 0;

    void SetUp() override {
        scene = std::make_unique<engine::Scene>(loop, &world->engineLog, engine::Vec2{1080, 1920});
        engine::Node& canvas = scene->CreateCanvas("Canvas");
        rewards = &canvas.AddComponent<UI_RewardsAnimation>();
        for (int i = 0; i < 3; ++i) {
            engine::Node& slot = canvas.AddChild("Slot" + std::to_string(i));
            engine::Node& content = slot.AddChild("Content");
            // Background has to come first: the icon is then Child(1), the part that the animation
            // scales and that a later test destroys by that index.
            content.AddChild("Background");
            parts.push_back(&content.AddChild("Icon"));
            contents.push_back(&content);
            rewards->_rewards.push_back(&slot);
        }
        rewards->_rewardDelay = 0.2f;
        rewards->_scaleDuration = 0.3f;
        rewards->OnAnimationInitialize = [this] { ++built; };
    }
    // Steps whole frames until `seconds` of game time have passed since the test began.
    void At(double seconds) { world->Advance(seconds - loop.Time()); }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        // Reads the content's own flag, not its parents', so a false under an inactive slot means
        // that the content itself was left off.
        for (engine::Node* c : contents) out.push_back(c->ActiveSelf());
        return out;
    }
};

TEST_F(RewardsAnimationTest, ResetHidesEverySlotAndTheThirdSlotShowsAtPointEightSeconds) {
    rewards->ResetAnimation();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    for (engine::Node* p : parts) EXPECT_EQ(p->rect.localScale.x, 0.0f);
    const double start = loop.Time();
    engine::SequencePtr sequence = rewards->StartAnimation();
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(built, 1);
    // The last of three slots starts at 0.2 + 2 * 0.3 = 0.8 s and pops for 0.3 s, giving 1.1 s in
    // all.
    EXPECT_NEAR(sequence->Duration(), 0.2 + 0.3 * 2 + 0.3, 1e-4);
    struct Step {
        double at;
        std::vector<bool> shown;
    };
    // Slots appear at 0.2, 0.5 and 0.8 s; each moment is checked 0.02 s before and after.
    const Step steps[] = {{0.18, {false, false, false}}, {0.22, {true, false, false}},
                          {0.48, {true, false, false}},  {0.52, {true, true, false}},
                          {0.78, {true, true, false}},   {0.82, {true, true, true}}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        // At takes an absolute time and advances by what remains, so rounding to whole frames does
        // not add up over the steps.
        At(start + step.at);
        EXPECT_EQ(Shown(), step.shown);
    }
    EXPECT_GT(parts[0]->rect.localScale.x, 0.9f) << "the first slot's pop ends at 0.5 s";
    EXPECT_LT(parts[2]->rect.localScale.x, 0.3f) << "the third has only begun";
    At(start + 1.2);
    for (engine::Node* p : parts) EXPECT_FLOAT_EQ(p->rect.localScale.x, 1.0f);
    EXPECT_FALSE(sequence->IsActive());
}

// The middle slot's moment at 0.5 s passes with nothing shown, and the third still waits for 0.8 s
// instead of moving up. The last check shows that reset zeroes an inactive slot's icon as well and
// that playing leaves it there.
TEST_F(RewardsAnimationTest, AnInactiveSlotLeavesAGapAndStaysHidden) {
    rewards->_rewards[1]->SetActive(false);
    rewards->ResetAnimation();
    const double start = loop.Time();
    rewards->StartAnimation();
    At(start + 0.52);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    At(start + 0.78);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false})) << "the third slot keeps its own moment";
    At(start + 0.82);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true}));
    At(start + 1.5);
    EXPECT_EQ(parts[1]->rect.localScale.x, 0.0f);
}

TEST_F(RewardsAnimationTest, ActivationResetsAndPlaysWhenAskedAndDeactivationResets) {
    struct Case {
        bool playOnEnable, resetOnActivated;
        std::vector<bool> afterActivation, later, afterDeactivation;
    };
    // Playing and resetting, resetting only, then neither. _resetOnActivated governs deactivation
    // too, which is why the last row stays visible throughout.
    const Case cases[] = {
        {true, true, {false, false, false}, {true, true, true}, {false, false, false}},
        {false, true, {false, false, false}, {false, false, false}, {false, false, false}},
        {false, false, {true, true, true}, {true, true, true}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.playOnEnable) + std::to_string(c.resetOnActivated));
        // Every content is shown first, so a row does not inherit the hidden state left by the one
        // before and a reset has something to hide.
        for (engine::Node* n : contents) n->SetActive(true);
        built = 0;
        rewards->_playOnEnable = c.playOnEnable;
        rewards->_resetOnActivated = c.resetOnActivated;
        rewards->Activated();
        EXPECT_EQ(Shown(), c.afterActivation);
        // 1.5 s is longer than the 1.1 s sequence, so anything that was started has finished.
        At(loop.Time() + 1.5);
        EXPECT_EQ(Shown(), c.later);
        EXPECT_EQ(built, c.playOnEnable ? 1 : 0);
        rewards->Deactivated();
        EXPECT_EQ(Shown(), c.afterDeactivation);
    }
}

TEST_F(RewardsAnimationTest, TheSequenceJoinsACallersSequenceAndAContentWithoutAScalingPartStillShows) {
    // Removes the first slot's icon. parts[0] must not be read from here on, so this test checks
    // only the contents' flags.
    scene->Destroy(contents[0]->Child(1));
    world->Frames(1);
    rewards->ResetAnimation();
    bool after = false;
    auto outer = scene->Tweens().CreateSequence();
    // Linear keeps the outer sequence's time equal to game time; another ease would shift the
    // moments checked below.
    outer->SetEase(engine::Ease::Linear);
    outer->AppendInterval(0.5f);
    // Nested after a 0.5 s interval, the slots appear at 0.7, 1.0 and 1.3 s. The inner sequence
    // ends at 1.6 s, and only then does the callback run, hence the last check at 1.7 s.
    outer->Append(rewards->StartAnimation());
    outer->AppendCallback([&] { after = true; });
    const double start = loop.Time();
    At(start + 0.68);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    At(start + 0.72);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(after);
    At(start + 1.7);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(after);
}

}  // namespace
}  // namespace kestro
