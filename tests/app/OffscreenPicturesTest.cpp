// A headless run draws only the frames it takes pictures of.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/Game.h"
#include "app/OffscreenPictures.h"
#include "engine/ImageData.h"
#include "engine/automation/ScriptDriver.h"
#include "support/TutorialDoneDataDir.h"

namespace kestro::app {
namespace {

namespace fs = std::filesystem;

// Runs the game inside the test process and counts drawings to show that frames are simulated
// without being rendered. A script driver advances the game's loop and hands each screenshot step
// to the picture taker, both working on the same scene. The game is declared before them and so is
// destroyed after them.
TEST(OffscreenPicturesTest, FramesAfterAPictureAreNotDrawn) {
    const fs::path dir = fs::temp_directory_path() / ("kestro-pictures-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Options options;
    options.headless = true;
    options.seed = 2;
    options.dataDir = kestro::testing::TutorialDoneDataDir(dir / "data");
    Game game(options);
    game.Start();
    OffscreenPictures pictures(game.Scene(), nullptr);
    std::ostringstream log;
    engine::ScriptDriver driver(
        game.Scene(), game.Loop(), [&](const std::string& path) { return pictures.Screenshot(path); }, &log);
    const std::string first = (dir / "first.png").string(), second = (dir / "second.png").string();
    // The home screen's buttons keep moving for a while: frames that would be drawn if anything drew them.
    ASSERT_TRUE(driver.Load("waitfor ModeSolo 15\nscreenshot " + first + "\nwait 300f\nscreenshot " + second +
                            "\nwait 120f\n"))
        << driver.Message();
    ASSERT_EQ(driver.RunToEnd(20000), 0) << driver.Message() << log.str();
    auto firstPicture = engine::LoadImageFile(first), secondPicture = engine::LoadImageFile(second);
    // Without an offscreen surface no first picture can be loaded, so the test is skipped. Once
    // the first exists, the second is required.
    if (!firstPicture) GTEST_SKIP() << "no offscreen surface on this machine";
    ASSERT_TRUE(secondPicture);
    EXPECT_EQ(secondPicture->width, 540);
    EXPECT_EQ(secondPicture->height, 960);
    // The script waits 420 frames after the first picture, yet the count stays at two.
    EXPECT_EQ(pictures.FramesDrawn(), 2) << "one drawing per picture, none for the frames between or after";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kestro::app
