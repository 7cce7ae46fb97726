#pragma once
// The running game in process, booted headless to the home screen on a fresh data folder of its own,
// with a script driver that plays steps on it and pictures kept in the temporary folder's
// kestro-e2e-pictures for a look.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "app/OffscreenPictures.h"
#include "engine/automation/ScriptDriver.h"
#include "support/TutorialDoneDataDir.h"

namespace kestro::testing {

class HomeGameTest : public ::testing::Test {
  protected:
    explicit HomeGameTest(const std::string& name)
        : dir(std::filesystem::temp_directory_path() /
              ("kestro-e2e-" + name + "-" + std::to_string(::getpid()))) {}

    std::filesystem::path dir;
    std::filesystem::path pictures = std::filesystem::temp_directory_path() / "kestro-e2e-pictures";
    std::unique_ptr<app::Game> game;
    std::unique_ptr<app::OffscreenPictures> offscreen;
    std::ostringstream log;
    // A remote-config file for the run; empty: the embedded one. Set before SetUp.
    std::string remoteConfig;

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(pictures);
        app::Options options;
        options.headless = true;
        options.seed = 3;
        options.dataDir = TutorialDoneDataDir(dir / "data");
        options.remoteConfig = remoteConfig;
        game = std::make_unique<app::Game>(options);
        game->Start();
        game->Loop().Frames(1);
        ASSERT_EQ(game->UnwiredReferences(), std::vector<std::string>{});
        offscreen = std::make_unique<app::OffscreenPictures>(game->Scene(), nullptr);
        ASSERT_EQ(Play("waitfor ModeSolo 15\nwait 0.8s\n"), 0) << log.str();
    }
    void TearDown() override {
        offscreen.reset();
        game.reset();
        std::filesystem::remove_all(dir);
    }

    // Plays the steps; 0 when they passed, the failure in `log` otherwise.
    int Play(const std::string& script) {
        engine::ScriptDriver driver(
            game->Scene(), game->Loop(),
            [this](const std::string& path) { return offscreen->Screenshot(path); }, &log);
        if (!driver.Load(script)) return -1;
        int code = driver.RunToEnd(20000);
        if (code != 0) log << driver.Message() << "\n";
        return code;
    }
    std::string Picture(const char* name) const { return (pictures / name).string(); }
};

}  // namespace kestro::testing
