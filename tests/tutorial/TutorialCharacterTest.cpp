// The mascot: the state ids it looks up by feature step, its three presentations and their delayed
// activations, and its idle loops.
#include <gtest/gtest.h>

#include "engine/scene/Canvas.h"
#include "engine/scene/Scene.h"
#include "foundation/LanguageDataMap.h"
#include "foundation/Localization.h"
#include "support/TestContext.h"
#include "tutorial/TutorialCharacter.h"

namespace kestro::testing {
namespace {

// Builds a mascot holder under a canvas, with a main and a static character, and wires its
// controller to events and variables from the registry. Tests author states in the handler, raise
// `show`, `helper` or `hide`, and read the result from the nodes' active flags, the poses and the
// step counter.
class TutorialCharacterTest : public GameTest {
  protected:
    engine::Scene scene{loop};
    TutorialCharacterHandler& handler = registry.Create<TutorialCharacterHandler>("Handler");
    StringEvent& start = registry.Create<StringEvent>("Start");
    ShowTutorialCharacterEvent& show = registry.Create<ShowTutorialCharacterEvent>("Show");
    SimpleEvent& hide = registry.Create<SimpleEvent>("Hide");
    ShowTutorialHelperEvent& helper = registry.Create<ShowTutorialHelperEvent>("Helper");
    HighlightObjectEvent& highlight = registry.Create<HighlightObjectEvent>("Highlight");
    // Declared before the subscription whose callback fills it, so it exists first and outlives
    // it.
    std::vector<HighlightData> highlights;
    Subscription highlightSub =
        highlight.Subscribe([this](const HighlightData& d) { highlights.push_back(d); });
    LanguageDataMap& map = registry.Create<LanguageDataMap>("LanguageDataMap");
    StringVariable& language = registry.Create<StringVariable>("CurrentLanguage");
    LocalizationSystem& localization = registry.Create<LocalizationSystem>("LocalizationSystem");
    StringVariable& name = registry.Create<StringVariable>("Name");
    // The step within the feature last started. Requests without an id advance it, and the state
    // id is the feature's prefix followed by this number.
    IntVariable& counter = registry.Create<IntVariable>("Counter");
    StringVariable& status = registry.Create<StringVariable>("Status");
    // These pointers refer to nodes and components the scene owns, so they dangle once the holder
    // is destroyed; the test that destroys it looks the holder up by path afterwards.
    engine::Node* container = nullptr;
    engine::Node* staticContainer = nullptr;
    engine::Node* banner = nullptr;
    engine::Text* bannerText = nullptr;
    TutorialCharacterController* controller = nullptr;
    TutorialCharacterAnimationController* animation = nullptr;
    TutorialCharacterAnimationController* staticAnimation = nullptr;
    std::vector<std::string> poses;

    // Gives each pose its own eyes and brows, and the names matter: the eyebrow test finds its
    // nodes through paths such as "Pose_Thinking/Brow_R". Inside this method `name` is the
    // parameter, not the fixture's variable.
    TutorialCharacterAnimationController& Character(engine::Node& parent, const char* name) {
        engine::Node& node = parent.AddChild(name);
        for (const char* pose : {"Pose_Default", "Pose_Happy", "Pose_Thinking"}) {
            engine::Node& p = node.AddChild(pose);
            p.AddChild("Eyes");
            p.AddChild("Brow_L");
            p.AddChild("Brow_R");
            p.AddChild("Brows");
        }
        node.AddChild("Tail");
        auto& a = node.AddComponent<TutorialCharacterAnimationController>();
        // The context's generator has a fixed seed, so idle loops that draw from it repeat from
        // run to run.
        a._random = &ctx.random;
        return a;
    }

    void SetUp() override {
        localization.CurrentLanguage = &language;
        language._defaultValue = "English";
        // Stored in mixed case, so capitals in the banner show that the title was converted. This
        // text is the default title, used when a state names none.
        map.languages["English"].texts["new_event"] = "New event";
        map.languages["English"].texts["banner_tip"] = "Did you know?";
        registry.EnableAll();
        localization.Initialize();
        world->Frames(1);
        engine::Node& canvas = scene.CreateCanvas("Canvas");
        engine::Node& holder = canvas.AddChild("Holder");
        // Kept inactive while the components are added and their fields filled in; it is activated
        // only after `Bind`, so the controller never becomes active half wired.
        holder.SetActive(false);
        animation = &Character(holder, "Mascot");
        container = &animation->GetNode();
        staticAnimation = &Character(holder, "StaticMascot");
        staticContainer = &staticAnimation->GetNode();
        // A place other than the origin, so a test can tell the authored position plus padding
        // from padding alone.
        staticContainer->rect.anchoredPosition = {100, 50};
        banner = &staticContainer->AddChild("Banner");
        bannerText = &banner->AddComponent<engine::Text>();
        controller = &holder.AddComponent<TutorialCharacterController>();
        controller->_localizationSystem = &localization;
        controller->_onShowHelper = &helper;
        controller->_staticCharacterContainer = staticContainer;
        controller->_staticAnimationController = staticAnimation;
        controller->_banner = banner;
        controller->_bannerText = bannerText;
        controller->_onHighlightObject = &highlight;
        controller->_characterHandler = &handler;
        controller->_onStartFeatureTutorial = &start;
        controller->_onShowTutorialCharacter = &show;
        controller->_onHideHelper = &hide;
        controller->_featureTutorialName = &name;
        controller->_featureTutorialCounter = &counter;
        controller->_featureTutorialStepStatus = &status;
        controller->_characterContainer = container;
        controller->_animationController = animation;
        // Comes after every field is assigned and before the holder is activated, since the events
        // and variables it works with are those fields.
        controller->Bind();
        holder.SetActive(true);
        TutorialCharacterState happy;
        happy.CharacterAnimationState = TutorialCharacterAnimationState::Happy;
        // Three steps are authored, so a fourth request in this feature has no state and exercises
        // the fallback.
        for (int i = 1; i <= 3; ++i)
            handler._characterStates["epicrace_tutorial_" + std::to_string(i)] = happy;
        TutorialCharacterState late = happy;
        // Delays only the main character; the static one has a delay field of its own.
        late.CharacterActivationDelay = 2;
        handler._characterStates["late_1"] = late;
    }
    // The main character's pose; the static and in-game characters are read through their own
    // animation controllers.
    TutorialCharacterAnimationState Pose() const { return animation->CurrentAnimationState; }
    // A delay of 0 means the character may show at once. The padding is the same for all states
    // made here, which lets a test see whether it adds up when one state follows another.
    TutorialCharacterState Static(float delay, bool withBanner) {
        TutorialCharacterState s;
        s.CharacterType = TutorialCharacterType::Static;
        s.CharacterAnimationState = TutorialCharacterAnimationState::Thinking;
        s.StaticCharacterActivationDelay = delay;
        s.ShowCharacterBanner = withBanner;
        s.StaticCharacterPadding = {30, -20, 0};
        return s;
    }
};

TEST_F(TutorialCharacterTest, AFeatureCountsItsStepsFromOneAndAnIdShowsWithoutCounting) {
    start.Invoke("epicrace_tutorial_");
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        // No id means the next step: the counter goes from 0 to 1 and the state is
        // "epicrace_tutorial_1", then 2 and 3.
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
    // Counted although no state has this number: the counter moves before the lookup can fall
    // back.
    EXPECT_EQ(counter.Value(), 4);
    EXPECT_EQ(Pose(), TutorialCharacterAnimationState::Default);
    hide.Invoke();
    EXPECT_FALSE(container->ActiveSelf());
}

// Helper requests count the steps of the feature last started, as show requests without an id do.
TEST_F(TutorialCharacterTest, HelperRequestsAdvanceTheStepsOfTheFeatureLastStarted) {
    start.Invoke("epicrace_tutorial_");
    // With or without a text, each helper request counts: 0 to 1, then 2. The show request that
    // follows takes step 3. Steps 1 to 3 share a pose, so it is the counter check that proves the
    // helpers counted.
    helper.Invoke(std::string("a text"), engine::Vec3{}, 1.0f);
    helper.Invoke(std::nullopt, engine::Vec3{}, 1.0f);
    EXPECT_EQ(counter.Value(), 2);
    show.Invoke(std::nullopt);
    EXPECT_EQ(counter.Value(), 3);
    EXPECT_EQ(Pose(), TutorialCharacterAnimationState::Happy);
}

// The static presentation: shown after its own delay, at its authored place plus the state's padding
// (never adding up over states), with the banner's title in capitals; a main state arriving first
// cancels the wait and the static character stays hidden.
TEST_F(TutorialCharacterTest, AStaticStateShowsAfterItsDelayWithItsBannerAndAMainStateCancelsIt) {
    handler._characterStates["s_1"] = Static(0.8f, true);
    // Set only on the first state; the second keeps no title and must fall back to the default
    // one.
    handler._characterStates["s_1"].BannerTitleTID = "banner_tip";
    handler._characterStates["s_2"] = Static(0, false);
    show.Invoke(std::string("s_1"));
    EXPECT_FALSE(container->ActiveSelf()) << "the main character gives way";
    EXPECT_FALSE(staticContainer->ActiveSelf());
    // The banner is a child of the static container, so its own flag can already be on while the
    // container keeps it out of sight until the delay ends.
    EXPECT_TRUE(banner->ActiveSelf());
    EXPECT_EQ(bannerText->text(), "DID YOU KNOW?");
    EXPECT_EQ(staticAnimation->CurrentAnimationState, TutorialCharacterAnimationState::Thinking);
    // The canvas's scale, by which the padding is divided. With a scale of 2, the padding of 30
    // and -20 becomes 15 and -10, which moves the character from (100, 50) to (115, 40).
    const float unit = scene.FindByPath("Canvas")->rect.World().a;
    EXPECT_NEAR(staticContainer->rect.anchoredPosition.x, 100 + 30 / unit, 1e-3);
    EXPECT_NEAR(staticContainer->rect.anchoredPosition.y, 50 - 20 / unit, 1e-3);
    // 0.7 s is short of the 0.8 s delay and the next 0.15 s passes it.
    world->Advance(0.7);
    EXPECT_FALSE(staticContainer->ActiveSelf());
    world->Advance(0.15);
    EXPECT_TRUE(staticContainer->ActiveSelf());
    // Shown already: the next static state applies at once, from the authored place again.
    show.Invoke(std::string("s_2"));
    EXPECT_TRUE(staticContainer->ActiveSelf());
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_EQ(bannerText->text(), "NEW EVENT") << "the default title";
    // The same x as under the first state; padding added on top of the earlier one would give 100
    // + 60 / unit.
    EXPECT_NEAR(staticContainer->rect.anchoredPosition.x, 100 + 30 / unit, 1e-3);

    // Hidden again, a delayed static state is cut short by a main state before its time.
    hide.Invoke();
    EXPECT_FALSE(staticContainer->ActiveSelf());
    show.Invoke(std::string("s_1"));
    EXPECT_TRUE(controller->StaticActivationPending());
    world->Advance(0.4);
    show.Invoke(std::string("epicrace_tutorial_1"));
    // 1.4 s after the static request, well past its 0.8 s, so a wait that had not been cancelled
    // would have shown the character.
    world->Advance(1);
    EXPECT_FALSE(staticContainer->ActiveSelf());
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_TRUE(container->ActiveSelf());
}

// A main state with a delay changes only the pose when the main character already shows.
TEST_F(TutorialCharacterTest, AShownMainCharacterTakesADelayedStatesPoseAtOnce) {
    show.Invoke(std::string("epicrace_tutorial_1"));
    ASSERT_TRUE(container->ActiveSelf());
    // Changed from Happy, the pose already showing; otherwise the pose check would pass even if
    // the request did nothing.
    handler._characterStates["late_1"].CharacterAnimationState = TutorialCharacterAnimationState::Thinking;
    show.Invoke(std::string("late_1"));
    EXPECT_EQ(Pose(), TutorialCharacterAnimationState::Thinking);
    EXPECT_TRUE(container->ActiveSelf());
    // The 2 s delay governs only the appearance of a hidden character, so nothing is left waiting
    // here.
    EXPECT_FALSE(controller->ActivationPending());
}

TEST_F(TutorialCharacterTest, AHiddenMascotShowsAfterItsStatesDelayAndADestroyedOneLeavesNoTimer) {
    show.Invoke(std::string("late_1"));
    EXPECT_FALSE(container->ActiveSelf());
    EXPECT_TRUE(controller->ActivationPending());
    // 1.9 s and then 2.1 s bracket the state's delay of 2 s.
    world->Advance(1.9);
    EXPECT_FALSE(container->ActiveSelf());
    world->Advance(0.2);
    EXPECT_TRUE(container->ActiveSelf());
    // Destroyed while an activation waits: the wait ends with the mascot and touches nothing.
    hide.Invoke();
    // Hidden first, because a character already showing would take the pose at once and leave no
    // wait to test.
    show.Invoke(std::string("late_1"));
    ASSERT_TRUE(controller->ActivationPending());
    handler._characterStates["s_1"] = Static(0.8f, true);
    show.Invoke(std::string("s_1"));
    ASSERT_TRUE(controller->StaticActivationPending());
    scene.Destroy(*scene.FindByPath("Canvas/Holder"));
    world->Frames(1);
    // Longer than both delays, 2 s and 0.8 s, so a timer that survived the holder would fire
    // within this time.
    world->Advance(3);
    EXPECT_EQ(scene.FindByPath("Canvas/Holder"), nullptr);
}

// An in-game state goes to the character a screen placed with that id (auto-fetch ones are theirs);
// without one in the scene the main character shows in the default state at once.
TEST_F(TutorialCharacterTest, AnInGameStateShowsTheScreensCharacterAndHidesTheOthers) {
    TutorialCharacterState inGameState;
    inGameState.CharacterType = TutorialCharacterType::InGame;
    inGameState.CharacterAnimationState = TutorialCharacterAnimationState::Thinking;
    handler._characterStates["g_1"] = inGameState;
    // Puts an in-game character on a holder of its own under the canvas. The fields can be filled
    // in only after the component is added, so `Activated` is called by hand once they are set.
    // The scene owns the component that is returned.
    auto place = [&](const char* name, bool autoFetch) {
        auto& holder = scene.FindByPath("Canvas")->AddChild(name);
        auto& c = holder.AddComponent<TutorialInGameCharacterController>();
        c._animationController = &Character(holder, "Character");
        c._stateID = "g_1";
        c._autoFetchConfig = autoFetch;
        c._tutorialCharacterHandler = &handler;
        c.Activated();
        return &c;
    };
    show.Invoke(std::string("g_1"));
    EXPECT_TRUE(container->ActiveSelf()) << "no in-game character: the main one";
    EXPECT_EQ(Pose(), TutorialCharacterAnimationState::Default);

    TutorialInGameCharacterController* fetching = place("Fetching", true);
    EXPECT_TRUE(fetching->_animationController->GetNode().ActiveSelf()) << "it shows itself on opening";
    EXPECT_EQ(fetching->_animationController->CurrentAnimationState,
              TutorialCharacterAnimationState::Thinking);
    // A matching id is not enough: with only an auto-fetch character present, the request falls
    // back to the main one as if none were there.
    show.Invoke(std::string("g_1"));
    EXPECT_TRUE(container->ActiveSelf()) << "an auto-fetch character is never picked";

    TutorialInGameCharacterController* waiting = place("Waiting", false);
    EXPECT_FALSE(waiting->_animationController->GetNode().ActiveSelf()) << "hidden until picked";
    // Hides the main character so that the delayed state really has to wait; the in-game request
    // then arrives during that wait.
    hide.Invoke();
    show.Invoke(std::string("late_1"));
    ASSERT_TRUE(controller->ActivationPending());
    show.Invoke(std::string("g_1"));
    EXPECT_TRUE(waiting->_animationController->GetNode().ActiveSelf());
    EXPECT_EQ(waiting->_animationController->CurrentAnimationState,
              TutorialCharacterAnimationState::Thinking);
    // Past the 2 s delay of the main state, so an activation still pending would have shown the
    // main character.
    world->Advance(3);
    EXPECT_FALSE(container->ActiveSelf()) << "the pending main activation was cancelled";
    EXPECT_FALSE(staticContainer->ActiveSelf());

    // Lifted above the fader, clickable, the fader taking the taps at the overlay's own opacity.
    ASSERT_EQ(highlights.size(), 1u) << "only the picked character is lifted";
    const HighlightData& lifted = highlights.back();
    // The lifted node is the holder carrying the controller, not the "Character" child whose
    // visibility is checked above.
    ASSERT_EQ(lifted.objectsToHighlight, std::vector<engine::Node*>{&waiting->GetNode()});
    EXPECT_TRUE(lifted.addGraphicRaycaster);
    EXPECT_TRUE(lifted.addGraphicRaycasterFader);
    EXPECT_FALSE(lifted.opacity.has_value());
    EXPECT_FALSE(lifted.instant);
    int clicks = 0;
    Subscription clickSub = waiting->_onClickCharacter.Add([&] { ++clicks; });
    // Checked first, since calling an empty callback is not an option.
    ASSERT_TRUE(lifted.onFaderClicked);
    // Stands in for a tap on the fader. It must reach the character's own click event once, hide
    // the character and disable its controller.
    lifted.onFaderClicked();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(waiting->_animationController->GetNode().ActiveSelf()) << "a tap sends it away";
    EXPECT_FALSE(waiting->enabled());
}

TEST_F(TutorialCharacterTest, TheThinkingLoopRaisesTheRightThenTheLeftEyebrow) {
    TutorialCharacterState thinking;
    thinking.CharacterAnimationState = TutorialCharacterAnimationState::Thinking;
    handler._characterStates["t_1"] = thinking;
    show.Invoke(std::string("t_1"));
    EXPECT_TRUE(animation->IsPlayingAnimationLoop());
    // Counts eyebrow moves, and its parity picks the side: 0 raises the right brow, 1 the left.
    EXPECT_EQ(animation->EyebrowAnimCounter(), 0);
    // A pass: blink, 1 s, blink, 1.5 s, the eyebrow up (0.2 s), 1 s, down, 1 s: 5.22 s in all.
    auto y = [&](const char* brow) {
        // Reads the brows of the thinking pose, as the other poses have their own. They rest at 0,
        // so a positive value means raised.
        return container->Find(std::string("Pose_Thinking/") + brow)->rect.anchoredPosition.y;
    };
    // 3.1 s falls in the second during which the raised eyebrow is held.
    world->Advance(3.1);
    EXPECT_GT(y("Brow_R"), 0) << "the first pass raises the right eyebrow";
    // Exact, because this brow has not moved yet; a brow that was raised and lowered is compared
    // with a tolerance.
    EXPECT_EQ(y("Brow_L"), 0);
    world->Advance(1.3);
    // 4.4 s in, before the pass ends at 5.22 s: the counter rises once the eyebrow is down, not at
    // the end of the pass.
    EXPECT_EQ(animation->EyebrowAnimCounter(), 1);
    EXPECT_NEAR(y("Brow_R"), 0, 1e-3);
    // 8.4 s in all, which is 8.4 - 5.22 = 3.18 s into the second pass, again while an eyebrow is
    // held up.
    world->Advance(4.0);
    EXPECT_GT(y("Brow_L"), 0) << "the second the left one";
    EXPECT_NEAR(y("Brow_R"), 0, 1e-3);
    world->Advance(1.5);
    EXPECT_EQ(animation->EyebrowAnimCounter(), 2);
    animation->KillIdleAnimations();
    // Longer than a whole pass of 5.22 s, so a loop still running would have raised the counter to
    // 3.
    world->Advance(8);
    EXPECT_EQ(animation->EyebrowAnimCounter(), 2) << "a killed loop ends";
}

}  // namespace
}  // namespace kestro::testing
