// The start as the player meets it, counted in frames of the whole game: the splash's half second, the
// systems' reports, the game scene's 0.33 s before the first screen, and no frame lost in between.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/Game.h"
#include "app/StartupReport.h"
#include "engine/automation/ScriptDriver.h"
#include "foundation/Events.h"
#include "foundation/FoundationContent.h"
#include "support/TutorialDoneDataDir.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

// Frames of the fixed 60 Hz step until `seconds` of game time have passed.
int64_t FramesFor(double seconds) {
    return int64_t(std::ceil(seconds * 60 - 1e-6));
}

struct Boot {
    bool contentAtFirstDraw = true;  // the assets existed when the first frame was drawn
    int64_t content = 0;             // the first frame at whose end the assets exist
    int64_t splash = 0;              // the splash is up and its wait started
    int64_t gameScene = 0;           // the game scene replaced it
    int64_t ready = 0;               // the systems have all reported
    int64_t homeTap = 0;             // a tap on home's first mode button would be taken
};

Boot BootFrames(const fs::path& data) {
    app::Options options;
    options.headless = true;
    options.seed = 5;
    options.dataDir = testing::TutorialDoneDataDir(data);
    app::Game game(options);
    game.Start();
    engine::FrameLoop& loop = game.Loop();
    engine::Scene& scene = game.Scene();
    Boot boot;
    engine::Lifetime life;
    // Registered before the first frame, as a backend's drawing is.
    loop.EveryFrame(
        [&] {
            int64_t frame = loop.FrameCount();
            if (frame == 1)
                boot.contentAtFirstDraw =
                    game.Registry().Find<SimpleEvent>(assets::MainInitHandled) != nullptr;
            if (!boot.splash && scene.FindByPath("SplashCanvas")) boot.splash = frame;
            if (!boot.gameScene && scene.FindByPath("MainCanvas")) boot.gameScene = frame;
            engine::Node* mode = engine::ScriptDriver::FindTarget(scene, app::StartupReport::kHomeTarget);
            if (!boot.homeTap && mode && app::StartupReport::TapWouldClick(scene, *mode))
                boot.homeTap = frame;
        },
        &life, engine::FramePhase::Render);
    Subscription ready;
    for (int i = 0; i < 120 && !boot.homeTap; ++i) {
        loop.Frames(1);
        SimpleEvent* onReady = game.Registry().Find<SimpleEvent>(assets::MainInitHandled);
        if (boot.content || !onReady) continue;
        boot.content = loop.FrameCount();
        ready = onReady->Subscribe([&] {
            if (!boot.ready) boot.ready = loop.FrameCount();
        });
    }
    EXPECT_TRUE(game.UnwiredReferences().empty());
    return boot;
}

TEST(StartToHomeTest, HomeTakesATapAsSoonAsTheSplashAndTheFirstScreenWaitsEnd) {
    fs::path dir = fs::temp_directory_path() / ("kestro-start-to-home-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // A new player first, then the same player back: both reach home, and as fast.
    for (const char* who : {"new player", "returning player"}) {
        SCOPED_TRACE(who);
        Boot boot = BootFrames(dir / "data");
        EXPECT_EQ(boot.splash, 1);
        // The splash's wait starts before the assets are built, and they are built by the frame's end.
        EXPECT_FALSE(boot.contentAtFirstDraw);
        EXPECT_EQ(boot.content, 1);
        EXPECT_EQ(boot.gameScene, boot.splash + FramesFor(0.5));
        // The systems report through the dispatcher, in the frame they start.
        EXPECT_EQ(boot.ready, boot.gameScene);
        // Home opens 0.33 s after the report, then holds input for its 0.25 s fade plus 0.1 s.
        EXPECT_EQ(boot.homeTap, boot.ready + FramesFor(0.33 + 0.25 + 0.1));
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kestro
