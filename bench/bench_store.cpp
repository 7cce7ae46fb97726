// A taken pack's cost: from the store's confirmation to the grant committed on the SQLite file with the
// fly-in started (target <= 2 ms), and a headless frame of the open shop, its 12 pack views, while dice
// fly into the bar (target <= 0.5 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "BenchContext.h"
#include "BenchFlyIn.h"
#include "app/Game.h"
#include "app/Options.h"
#include "economy/EconomyContent.h"
#include "economy/KestroResource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "economy/UI_CurrencyCollectAnimation.h"
#include "engine/Store.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/scene/Scene.h"
#include "foundation/FoundationContent.h"
#include "foundation/PlayCurrencyAnimationEvent.h"
#include "foundation/ProcessesVariable.h"
#include "monetisation/IAP_BuyButtonPack.h"
#include "monetisation/UI_IAPPack.h"
#include "support/TutorialDoneDataDir.h"

namespace {
using namespace kestro;

// The game on its SQLite store, home up, the shop open on its dice tab.
struct ShopGame {
    bench::BenchDir dir;
    std::unique_ptr<app::Game> game;
    bool ok = false;

    ShopGame() {
        app::Options options;
        options.headless = true;
        options.seed = 5;
        options.dataDir = testing::TutorialDoneDataDir(dir.path / "data");
        game = std::make_unique<app::Game>(options);
        game->Start();
        engine::ScriptDriver driver(game->Scene(), game->Loop());
        ok = driver.Load(
                 "waitfor ModeSolo 15\nwait 0.5s\ntap ShopTab\nwaitfor DiceSection/Pack_Dice2 5\nwait "
                 "0.5s\n") &&
             driver.RunToEnd(60000) == 0;
    }
    engine::Node* Find(const char* path) { return engine::ScriptDriver::FindTarget(game->Scene(), path); }
};

void BM_StoreConfirmationToGrantCommitted(benchmark::State& state) {
    ShopGame shop;
    if (!shop.ok) {
        state.SkipWithError("the shop is not up");
        return;
    }
    auto* store = dynamic_cast<engine::HeadlessStore*>(shop.game->Store());
    store->hold = true;
    auto* button = shop.Find("Pack_Dice2/BuyButton")->GetComponent<IAP_BuyButtonPack>();
    auto* fly =
        shop.game->Scene().FindByPath("FlyInCanvas/DiceFlyIn")->GetComponent<UI_CurrencyCollectAnimation>();
    auto& processes = shop.game->Registry().Get<ProcessesVariable>(assets::Processes);
    auto& dice = shop.game->Registry().Get<KestroResource>(economy_assets::Dice);
    int64_t started = 0;
    for (auto _ : state) {
        button->OnButtonClick();  // the question, held by the store
        const int before = dice.Value();
        auto t0 = std::chrono::steady_clock::now();
        store->Complete();  // the store confirms...
        shop.game->Context()
            .dispatcher.Update();  // ...and the answer reaches the game: record, grant, commit
        auto spent = std::chrono::steady_clock::now() - t0;
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
        if (fly->_isPlaying && dice.Value() == before + 35) ++started;
        // Untimed: the fly-in lands and the block ends.
        for (int i = 0; i < 600 && !processes.IsEmpty(); ++i) shop.game->Loop().Step();
    }
    state.counters["fly_ins_started"] = double(started);
}
BENCHMARK(BM_StoreConfirmationToGrantCommitted)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

void BM_ShopFrameDuringFlyIn(benchmark::State& state) {
    ShopGame shop;
    if (!shop.ok) {
        state.SkipWithError("the shop is not up");
        return;
    }
    bench::DiceFlyIn flyIn(shop.game->Registry(), shop.game->Scene());
    const size_t views =
        shop.game->Scene().FindByPath("ShopCanvas/Shop")->GetComponentsInChildren<UI_IAPPack>(true).size() +
        1;  // and the ad pack's
    const bool flying = state.range(0) != 0;
    for (auto _ : state) {
        if (flying && !flyIn.Flying()) flyIn.Start(35, {540, 900, 0});
        shop.game->Loop().Step();
    }
    state.counters["pack_views"] = double(views);
    state.counters["flights"] = double(flyIn.flights);
}
// 1: during the fly-in; 0: the same open shop at rest, for comparison.
BENCHMARK(BM_ShopFrameDuringFlyIn)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
