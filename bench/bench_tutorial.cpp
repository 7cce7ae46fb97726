// The first-match tutorial in the whole headless game, from a fresh data folder:
//  - a frame of the guided match while its hints run: three dice shaking with a hand on each, the text
//    panel and the mascot's idle loop (target: at most 0.5 ms);
//  - StartTutorial to the first step notified, in process (target: at most 20 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/Game.h"
#include "dice/DiceContent.h"
#include "engine/automation/ScriptDriver.h"
#include "shell/ShellContent.h"
#include "tutorial/TutorialContent.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/TutorialsController.h"

namespace {
using namespace kestro;
namespace fs = std::filesystem;

fs::path FreshDir(const char* name) {
    fs::path dir =
        fs::temp_directory_path() / (std::string("kestro-bench-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

std::unique_ptr<app::Game> NewGame(const fs::path& dir) {
    app::Options options;
    options.headless = true;
    options.seed = 2;
    options.dataDir = dir.string();
    auto game = std::make_unique<app::Game>(options);
    game->Start();
    return game;
}

int Play(app::Game& game, const char* script) {
    engine::ScriptDriver driver(game.Scene(), game.Loop());
    if (!driver.Load(script)) return -1;
    return driver.RunToEnd(20000);
}

void BM_TutorialMatchFrameWithHints(benchmark::State& state) {
    fs::path dir = FreshDir("tutorial-frame");
    auto game = NewGame(dir / "data");
    // Step 1 after its first roll: the three sixes to keep shake, each under a hand.
    if (Play(*game,
             "waitfor TutorialTextPanel 10\ntap FirstRollButton\nwait 0.8s\ntap SoloBoard/P0C0/fives\n"
             "tap PlayButton\nwait 2s\ntap FirstRollButton\nwait 3s\nexpect TutorialHand\n"
             "expect TutorialMascot\nexpect TutorialTextPanel\n") != 0)
        state.SkipWithError("the guided match did not reach its hints");
    for (auto _ : state) game->Loop().Frames(1);
    game.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_TutorialMatchFrameWithHints)->Unit(benchmark::kMicrosecond);

void BM_StartTutorialToFirstStep(benchmark::State& state) {
    fs::path dir = FreshDir("tutorial-start");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        auto game = NewGame(dir / "data");
        // The systems have started; the first screen's 0.33 s has not passed.
        for (int i = 0; i < 40; ++i) game->Loop().Frames(1);
        auto& controller = game->Registry().Get<TutorialsController>(assets::TutorialsController);
        auto& system = game->Registry().Get<TutorialSystem>(tutorial_assets::TutorialSystem);
        bool notified = false;
        auto sub = system.onCurrentStepChanged.Add([&] { notified = true; });
        state.ResumeTiming();
        controller.StartTutorial();
        benchmark::DoNotOptimize(notified);
        state.PauseTiming();
        if (!notified) state.SkipWithError("the first step was not notified");
        sub.Reset();
        game.reset();
        state.ResumeTiming();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StartTutorialToFirstStep)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
