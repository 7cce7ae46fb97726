// The currency fly-in's cost per frame: the headless home screen (layout, updates, tweens; no drawing)
// while 30 particles fly into the bar and its number counts up as they land.
#include <benchmark/benchmark.h>

#include <cmath>

#include "BenchContext.h"
#include "BenchFlyIn.h"
#include "app/Game.h"
#include "app/Options.h"
#include "economy/EconomyContent.h"
#include "economy/KestroResource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "economy/UI_CurrencyCollectAnimation.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/scene/Scene.h"
#include "foundation/PlayCurrencyAnimationEvent.h"
#include "support/TutorialDoneDataDir.h"

namespace {
using namespace kestro;

void BM_HomeFrameDuringFlyIn(benchmark::State& state) {
    bench::BenchDir dir;
    app::Options options;
    options.headless = true;
    options.seed = 5;
    options.dataDir = testing::TutorialDoneDataDir(dir.path / "data");
    app::Game game(options);
    game.Start();
    {
        engine::ScriptDriver driver(game.Scene(), game.Loop());
        if (!driver.Load("waitfor ModeSolo 15\nwait 1s\n") || driver.RunToEnd(60000) != 0) {
            state.SkipWithError("the home screen is not up");
            return;
        }
    }
    bench::DiceFlyIn flyIn(game.Registry(), game.Scene());
    const bool flying = state.range(0) != 0;
    for (auto _ : state) {
        if (flying && !flyIn.Flying()) flyIn.Start(30, {540, 300, 0});
        game.Loop().Step();
    }
    state.counters["flights"] = double(flyIn.flights);
    state.counters["landings_per_flight"] =
        flyIn.flights ? double(flyIn.landings) / double(flyIn.flights) : 0;
}
// 1: during the fly-in; 0: the same home screen at rest, for comparison.
BENCHMARK(BM_HomeFrameDuringFlyIn)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
