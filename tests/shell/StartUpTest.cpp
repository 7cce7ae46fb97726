/*
 * Plays the start-up from the splash to the first screen on a hand-driven frame loop and checks
 * which nodes exist, which UI state is current and what was recorded at chosen moments. The
 * fixture registers the content and enables it; a test then loads the splash, lets the game scene
 * replace it and raises `systemsReady` itself. After that report a short delay leads to home or to
 * the tutorial, depending on the `completed` flag and on whether a tutorial is set. Time moves
 * only through `Advance` and `Frames`, so checks can sit just before and just after a delay.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Scene.h"
#include "foundation/Analytics.h"
#include "foundation/FoundationContent.h"
#include "foundation/GameData.h"
#include "foundation/ProgressBar.h"
#include "foundation/Systems.h"
#include "foundation/UIContent.h"
#include "match/MatchContent.h"
#include "shell/ShellContent.h"
#include "shell/StartUpSceneLoader.h"
#include "support/TestContext.h"
#include "tutorial/TutorialBase.h"
#include "tutorial/TutorialsController.h"

namespace kestro::testing {
namespace {

// The shell's real content over a stand-in start-up: the test raises "systems initialized" itself.
class StartUpTest : public GameTest {
  protected:
    StartUpTest() {
        ctx.facade.AddSystem(std::make_unique<AnalyticsSubsystem>(analytics));
        mainInit = &registry.Create<SimpleEvent>(assets::MainInit);
        systemsReady = &registry.Create<SimpleEvent>(assets::MainInitHandled);
        registry.Create<QuelloryAutoInitializer>(assets::AutoInitializer);
        registry.Create<QuelloryGameData>(assets::PlayerData);
        CreateUIContent(registry);
        CreateShellContent(registry, scenes, {.appVersion = "1.2.3"});
        ui = &registry.Get<UISystem>(assets::UISystem);
        completed = &registry.Get<BoolVariable>(assets::TutorialCompleted);
        tutorials = &registry.Get<TutorialsController>(assets::TutorialsController);
        registry.EnableAll();
        ui->Initialize();
        world->Frames(1);
        // Subscribed last, so the count leaves out anything raised while the content was enabled
        // and the UI initialized.
        mainInitSub = mainInit->Subscribe([this] { ++mainInits; });
    }
    // Asks only whether the path resolves; whether the node is active or already destroyed is
    // checked separately where drawing matters.
    bool Exists(const char* path) const { return scene.FindByPath(path) != nullptr; }
    // The flag the tutorial writes for the save.
    bool TutorialMatch() const { return registry.Get<BoolVariable>(match_assets::IsTutorialMatch).Value(); }
    std::string Focus() const { return ui->CurrentState() ? ui->CurrentState()->name : "none"; }
    // Loads the splash and waits until the game scene has started.
    void Boot() {
        // The splash lasts half a second, so 0.6 s ends shortly after the game scene has replaced
        // it.
        scenes.LoadScene(StartUpSceneLoader::kSplashScene);
        world->Advance(0.6);
    }
    // Dereferences without a check: call it only while the loading screen is in the scene.
    ProgressBar& Bar() const {
        return *scene.FindByPath("LoadingCanvas/LoadingBar")->GetComponent<ProgressBar>();
    }

    // Declared before `scenes`, which is built on it and must be destroyed first.
    engine::Scene scene{loop};
    StartUpSceneLoader scenes{scene};
    SimpleEvent* mainInit = nullptr;
    SimpleEvent* systemsReady = nullptr;
    UISystem* ui = nullptr;
    BoolVariable* completed = nullptr;
    TutorialsController* tutorials = nullptr;
    int mainInits = 0;
    Subscription mainInitSub;
};

TEST_F(StartUpTest, TheSplashLoadsTheGameSceneAfterHalfASecond) {
    scenes.LoadScene(StartUpSceneLoader::kSplashScene);
    // 0.45 s falls short of the splash's half second and the further 0.1 s passes it, so the two
    // groups of checks bracket the switch.
    world->Advance(0.45);
    EXPECT_TRUE(Exists("SplashCanvas"));
    EXPECT_FALSE(Exists("MainCanvas"));
    world->Advance(0.1);
    EXPECT_FALSE(Exists("SplashCanvas"));
    EXPECT_TRUE(Exists("MainCanvas/HomeScreen"));
    EXPECT_TRUE(Exists("LoadingCanvas"));
    EXPECT_EQ(mainInits, 1);  // the game scene starts the systems, once
}

TEST_F(StartUpTest, AReturningPlayerReachesHomeAndTheLoadingScreenGoesAFrameLater) {
    completed->SetValue(true);
    Boot();
    systemsReady->Invoke();
    // Just short of the delay before the first screen. The loop below then steps single frames to
    // stop in the very frame home opens; its limit of ten frames turns a missing home into a
    // failed check instead of an endless loop.
    world->Advance(0.32);
    EXPECT_EQ(Focus(), "none");
    int64_t frame = loop.FrameCount();
    while (Focus() == "none" && loop.FrameCount() < frame + 10) world->Frames(1);
    EXPECT_EQ(Focus(), assets::HomeState);
    EXPECT_TRUE(Exists("LoadingCanvas"));
    world->Frames(1);
    EXPECT_FALSE(Exists("LoadingCanvas"));
    EXPECT_FALSE(TutorialMatch());
    ASSERT_EQ(analytics.Count("screen_change"), 1u);

    systemsReady->Invoke();  // a second report starts nothing
    // A full second is well past the delay, so a second start would have recorded another screen
    // change by now.
    world->Advance(1.0);
    EXPECT_EQ(analytics.Count("screen_change"), 1u);
}

TEST_F(StartUpTest, TheLoadingScreenIsLastDrawnInTheFrameHomeOpens) {
    completed->SetValue(true);
    Boot();
    // What each frame draws: whether the loading screen is in the picture, and whether home is chosen.
    std::vector<std::pair<bool, bool>> drawn;
    // Bounds the callback below, which captures locals by reference; declared after `drawn`, so it
    // is destroyed before the vector.
    engine::Lifetime life;
    loop.EveryFrame(
        [&] {
            engine::Node* loading = scene.FindByPath("LoadingCanvas");
            // Sampled during the frame's Render phase: a node that is inactive or marked destroyed
            // does not count as drawn, even if the path still finds it.
            drawn.emplace_back(loading && loading->ActiveInHierarchy() && !loading->IsDestroyed(),
                               Focus() == assets::HomeState);
        },
        &life, engine::FramePhase::Render);
    systemsReady->Invoke();
    world->Advance(0.5);
    // The first frame with home chosen. The two assertions on the iterator guard the dereferences,
    // as home might not have opened or might have opened in the last recorded frame.
    auto home = std::find_if(drawn.begin(), drawn.end(), [](auto& d) { return d.second; });
    ASSERT_NE(home, drawn.end());
    EXPECT_TRUE(home->first) << "the frame home opens still shows the loading screen";
    ASSERT_NE(home + 1, drawn.end());
    EXPECT_FALSE((home + 1)->first) << "the next frame draws home alone";
}

TEST_F(StartUpTest, ANewPlayerStartsTheTutorial) {
    Boot();
    // A tutorial that only notes its start and never finishes, so the flags checked below stay as
    // the start left them.
    struct Recorded : TutorialBase {
        bool* started = nullptr;
        void Initialize() override { *started = true; }
    };
    bool started = false;
    auto& first = registry.Create<Recorded>("RecordedTutorial");
    // Must be set before the systems report, because `Initialize` writes through the pointer
    // unchecked.
    first.started = &started;
    tutorials->_tutorialSystem = &first;
    systemsReady->Invoke();
    world->Advance(0.4);
    EXPECT_TRUE(started);
    EXPECT_EQ(Focus(), "none");  // the home state is not activated
    EXPECT_TRUE(TutorialMatch());
    EXPECT_TRUE(registry.Get<BoolVariable>(assets::IsTutorialActive).Value());
    world->Frames(2);
    EXPECT_FALSE(Exists("LoadingCanvas"));
}

TEST_F(StartUpTest, WithoutTheTutorialANewPlayerStillReachesHome) {
    auto& active = registry.Get<BoolVariable>(assets::IsTutorialActive);
    // Switched on by hand so that the clearing on the report can be seen.
    active.SetValue(true);
    Boot();
    systemsReady->Invoke();
    EXPECT_FALSE(active.Value());  // cleared when the systems report
    world->Advance(0.4);
    EXPECT_EQ(Focus(), assets::HomeState);
    // With no tutorial to run it ends at once, so the player's first real match is saved and scored.
    world->Frames(1);
    EXPECT_FALSE(active.Value());
    EXPECT_FALSE(TutorialMatch());
    world->Advance(0.5);
    EXPECT_TRUE(scene.FindByPath("MainCanvas/HomeScreen")->GetComponent<UIBehaviour>()->IsOpen());
}

TEST_F(StartUpTest, TheLoadingBarCreepsToThreeQuartersThenFillsWhenTheSystemsReport) {
    struct Case {
        double reportAfter;  // seconds after the game scene started
        // Bounds for the fill at the moment of the report: still climbing after 2 s, held at 0.75
        // after 7 s.
        float lowAtReport, highAtReport;
    };
    for (Case c : {Case{2.0, 0.3f, 0.6f}, Case{7.0, 0.749f, 0.751f}}) {
        SCOPED_TRACE(c.reportAfter);
        scenes.LoadScene(StartUpSceneLoader::kSplashScene);
        world->Advance(0.55);
        ASSERT_TRUE(Exists("LoadingCanvas"));
        world->Advance(c.reportAfter);
        float atReport = Bar().FillAmount();
        EXPECT_GE(atReport, c.lowAtReport);
        EXPECT_LE(atReport, c.highAtReport);
        systemsReady->Invoke();
        world->Advance(0.12);
        EXPECT_GT(Bar().FillAmount(), atReport);
        EXPECT_LT(Bar().FillAmount(), 1.0f);
        // 0.26 s after the report in total: enough for the bar to fill, yet before the first
        // screen opens and takes away the loading screen that `Bar` reads.
        world->Advance(0.14);
        EXPECT_FLOAT_EQ(Bar().FillAmount(), 1.0f);
        // Leaves the game scene before its first screen opens, so the next case starts from the
        // splash again.
        scenes.LoadScene(StartUpSceneLoader::kSplashScene);
        world->Frames(1);
    }
}

}  // namespace
}  // namespace kestro::testing
