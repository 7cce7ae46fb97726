// The currency fly-in's cost per frame: the headless home screen (layout, updates, tweens; no drawing)
// while 30 particles fly into the bar and its number counts up as they land.
#include <benchmark/benchmark.h>

#include <cmath>

#include "BenchContext.h"
#include "app/Game.h"
#include "app/Options.h"
#include "economy/EconomyContent.h"
#include "economy/KestroResource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "economy/UI_CurrencyCollectAnimation.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/scene/Scene.h"
#include "foundation/PlayCurrencyAnimationEvent.h"

namespace {
using namespace kestro;

void BM_HomeFrameDuringFlyIn(benchmark::State& state) {
    bench::BenchDir dir;
    app::Options options;
    options.headless = true;
    options.seed = 5;
    options.dataDir = (dir.path / "data").string();
    app::Game game(options);
    game.Start();
    {
        engine::ScriptDriver driver(game.Scene(), game.Loop());
        if (!driver.Load("waitfor ModeSolo 15\nwait 1s\n") || driver.RunToEnd(60000) != 0) {
            state.SkipWithError("the home screen is not up");
            return;
        }
    }
    AssetRegistry& registry = game.Registry();
    auto& dice = registry.Get<KestroResource>(economy_assets::Dice);
    auto& display = registry.Get<ResourcesCollectionHandler>(economy_assets::ResourcesCollectionHandler);
    auto& request = registry.Get<PlayCurrencyAnimationEvent>(economy_assets::OnPlayDiceAnimation);
    auto* fly = game.Scene().FindByPath("FlyInCanvas/DiceFlyIn")->GetComponent<UI_CurrencyCollectAnimation>();
    int64_t flights = 0, landings = 0;
    auto start = [&] {
        const int before = dice.Value();
        display.SetAnimationInProgress(dice, true);
        dice.Award(30, "bench");
        PlayCurrencyAnimationData r;
        r.startPosition = {540, 300, 0};
        r.delay = 0.f;
        r.onProgressChanged = [&, before](float p) {
            ++landings;
            display.SetDisplayValue(dice, before + int(std::lround(p * 30)));
        };
        r.onComplete = [&] { display.SetAnimationInProgress(dice, false); };
        request.Invoke(r);
        ++flights;
    };
    const bool flying = state.range(0) != 0;
    for (auto _ : state) {
        if (flying && !fly->_isPlaying) start();
        game.Loop().Step();
    }
    state.counters["flights"] = double(flights);
    state.counters["landings_per_flight"] = flights ? double(landings) / double(flights) : 0;
}
// 1: during the fly-in; 0: the same home screen at rest, for comparison.
BENCHMARK(BM_HomeFrameDuringFlyIn)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
