// Adding and removing an input-blocking process: every animation and popup does it, often several a frame.
#include <benchmark/benchmark.h>

#include "BenchContext.h"

#include "engine/AppLifecycle.h"
#include "engine/Clock.h"
#include "engine/EngineLog.h"
#include "engine/FrameLoop.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "foundation/Asset.h"
#include "foundation/GameContext.h"
#include "foundation/GlobalInputBlocker.h"
#include "foundation/ProcessesVariable.h"

namespace {

using namespace kestro;

struct CountingInput : IUIInputDispatcher {
    int64_t switches = 0;
    void SetInputEnabled(bool) override { ++switches; }
};

struct World : bench::BenchContext {
    ProcessesVariable& processes = registry.Create<ProcessesVariable>("GlobalInputBlocked");
    CountingInput input;
    GlobalInputBlocker blocker;

    explicit World(int otherHeld) {
        registry.EnableAll();
        blocker._globalInputBlocked = &processes;
        blocker._eventSystem = &input;
        blocker.OnEnable();
        // Other features already holding their names.
        const char* names[] = {"check_triggers_wait_for_home_screen", "interstitial", "claiming_resources",
                               "resource_collection_animation"};
        for (int i = 0; i < otherHeld; ++i) processes.AddProcess(names[i % 4]);
    }
};

// One add and one remove of a name not yet held (the name is created and dropped each time).
void BM_AddRemoveNewName(benchmark::State& state) {
    World w(int(state.range(0)));
    for (auto _ : state) {
        w.processes.AddProcess("free_dice_collect");
        w.processes.RemoveProcess("free_dice_collect");
    }
    state.SetItemsProcessed(state.iterations() * 2);
    benchmark::DoNotOptimize(w.input.switches);
}
BENCHMARK(BM_AddRemoveNewName)->Arg(0)->Arg(3);

// A second hold on a name already held (an overlapping operation).
void BM_AddRemoveHeldName(benchmark::State& state) {
    World w(1);
    w.processes.AddProcess("match_completed_skipping");
    for (auto _ : state) {
        w.processes.AddProcess("match_completed_skipping");
        w.processes.RemoveProcess("match_completed_skipping");
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_AddRemoveHeldName);

// With a watchdog: arms and disarms a frame-loop timer each time.
void BM_AddRemoveWithWatchdog(benchmark::State& state) {
    World w(0);
    int64_t n = 0;
    for (auto _ : state) {
        w.processes.AddProcess("rewarded ad", 1, 30.0f);
        w.processes.RemoveProcess("rewarded ad");
        if (++n % 8 == 0) w.loop.Frames(1);  // a few per frame, as in play; the frame drops cancelled timers
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_AddRemoveWithWatchdog);

}  // namespace
