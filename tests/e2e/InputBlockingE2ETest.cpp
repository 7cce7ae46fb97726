// Taps on the running game while an input-blocking process is held: nothing happens, and the same tap
// works once the process ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "engine/automation/ScriptDriver.h"
#include "foundation/Events.h"
#include "foundation/FoundationContent.h"
#include "foundation/ProcessesVariable.h"
#include "monetisation/MonetisationContent.h"
#include "monetisation/RewardedAdsHandler.h"
#include "shell/HomeModeContent.h"
#include "support/TutorialDoneDataDir.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

class InputBlockingE2ETest : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("kestro-e2e-blocking-" + std::to_string(::getpid()));
    std::unique_ptr<app::Game> game;

    void SetUp() override {
        fs::remove_all(dir);
        app::Options options;
        options.headless = true;
        options.seed = 3;
        options.dataDir = testing::TutorialDoneDataDir(dir / "data");
        game = std::make_unique<app::Game>(options);
        game->Start();
        ASSERT_EQ(game->UnwiredReferences(), std::vector<std::string>{});
        ASSERT_EQ(Play("waitfor ModeSolo 15\nwait 0.8s\n"), 0) << log.str();
        ASSERT_NE(engine::ScriptDriver::FindTarget(game->Scene(), "ModeSolo"), nullptr);
    }
    void TearDown() override {
        game.reset();
        fs::remove_all(dir);
    }

    int Play(const std::string& script) {
        engine::ScriptDriver driver(game->Scene(), game->Loop(), {}, &log);
        if (!driver.Load(script)) return -1;
        int code = driver.RunToEnd(20000);
        if (code != 0) log << driver.Message() << "\n";
        return code;
    }
    // The solo button's tap, as the script driver makes it, now (inside the current frame).
    void TapSoloNow() {
        engine::Node* solo = engine::ScriptDriver::FindTarget(game->Scene(), "ModeSolo");
        ASSERT_NE(solo, nullptr);
        engine::Vec2 c = solo->rect.WorldCenter();
        engine::Vec2 centre{c.x, game->Scene().ScreenSize().y - c.y};
        game->Scene().Events().PointerDown(centre);
        game->Scene().Events().PointerUp(centre);
    }
    ProcessesVariable& Processes() { return game->Registry().Get<ProcessesVariable>(assets::Processes); }

    static constexpr const char* kTapStaysHome = "tap ModeSolo\nwait 1s\nexpect ModeSolo\nexpect-not FirstRollButton\n";
    static constexpr const char* kTapStartsMatch = "tap ModeSolo\nwaitfor FirstRollButton 5\n";
    std::ostringstream log;
};

TEST_F(InputBlockingE2ETest, ATapDuringAnyRegisteredProcessDoesNothingAndWorksOnceItEnds) {
    // The process names the game's features hold; one at a time, then two overlapping holds of one name.
    for (const char* name : {"rewarded ad", "free_dice_collect", "skipping_wip", "interstitial",
                             "match_completed_skipping", "claiming_resources"}) {
        SCOPED_TRACE(name);
        Processes().AddProcess(name);
        EXPECT_EQ(Play(kTapStaysHome), 0) << log.str();
        Processes().RemoveProcess(name);
    }
    Processes().AddProcess("x");
    Processes().AddProcess("x");
    Processes().RemoveProcess("x");
    EXPECT_EQ(Play(kTapStaysHome), 0) << log.str();
    Processes().RemoveProcess("x");
    EXPECT_EQ(Play(kTapStartsMatch), 0) << log.str();
}

TEST_F(InputBlockingE2ETest, ATapWhileARewardedAdRunsDoesNothing) {
    auto& rewarded = game->Registry().Get<RewardedAdsHandler>(assets::RewardedAdsHandler);
    int rewards = 0;
    rewarded.ShowRewardAd("bonus_roll", [&] { ++rewards; }, {}, {});
    // The headless ad reports at the next drain of the main thread: until then it is on screen.
    EXPECT_EQ(Processes().HeldAmount(RewardedAdsHandler::kProcessName), 1);
    TapSoloNow();
    EXPECT_EQ(Play("wait 1s\nexpect ModeSolo\nexpect-not FirstRollButton\n"), 0) << log.str();
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(Processes().IsEmpty());
    EXPECT_EQ(Play(kTapStartsMatch), 0) << log.str();
}

TEST_F(InputBlockingE2ETest, TheSkipControlBlocksATapForItsHoldAndThenLetsItThrough) {
    game->Registry().Get<SimpleEvent>(home_assets::OnDisableSkipUI).Invoke();
    EXPECT_EQ(Processes().HeldAmount("skipping_wip"), 1);
    // The hold lasts half a second of game time.
    EXPECT_EQ(Play("tap ModeSolo\nwait 0.2s\nexpect ModeSolo\nexpect-not FirstRollButton\nwait 0.4s\n"), 0)
        << log.str();
    EXPECT_TRUE(Processes().IsEmpty());
    EXPECT_EQ(Play(kTapStartsMatch), 0) << log.str();
}

}  // namespace
}  // namespace kestro
