// The foundation's hot paths: an idle frame, a variable write with its queued notification, and an
// event raise. Targets: idle frame <= 2 us; write + notification <= 0.5 us amortised over 10,000 writes in
// one frame; a raise to 10 listeners <= 0.2 us.
#include <benchmark/benchmark.h>

#include "BenchContext.h"

#include "engine/AppLifecycle.h"
#include "engine/Clock.h"
#include "engine/EngineLog.h"
#include "engine/FrameLoop.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/GameContext.h"
#include "foundation/Variables.h"

namespace {

using namespace kestro;

// A started game's frame plumbing: the dispatcher and the logging queue hooked into the loop, a few
// timers waiting far in the future, as after start-up.
struct World : bench::BenchContext {

    World() { registry.EnableAll(); }
};

void BM_IdleFrame(benchmark::State& state) {
    World w;
    for (int i = 0; i < 8; ++i) w.loop.CallAfter(3600.0 + i, [] {});
    w.loop.CallEvery(
        1.0, [] {}, 3600.0);
    w.loop.Frames(2);
    for (auto _ : state) w.loop.Step();
}
BENCHMARK(BM_IdleFrame);

void BM_VariableWriteWithNotification(benchmark::State& state) {
    World w;
    auto& v = w.registry.Create<IntVariable>("PlayerData_Coins");
    int64_t heard = 0;
    auto sub = v.Subscribe([&] { heard += v.Value(); });
    constexpr int kWrites = 10000;
    for (auto _ : state) {
        for (int i = 0; i < kWrites; ++i) v.SetValue(i);
        w.loop.Step();  // delivers the 10,000 queued notifications
    }
    benchmark::DoNotOptimize(heard);
    // Time per write, notification included.
    state.counters["per_write"] = benchmark::Counter(
        double(state.iterations()) * kWrites, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VariableWriteWithNotification)->Unit(benchmark::kMillisecond);

void BM_RaiseEventTenListeners(benchmark::State& state) {
    SimpleEvent ev;
    int64_t calls = 0;
    SubscriptionBag subs;
    for (int i = 0; i < 10; ++i) subs += ev.Subscribe([&calls] { ++calls; });
    for (auto _ : state) ev.Invoke();
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_RaiseEventTenListeners);

void BM_RaiseIntEventTenListeners(benchmark::State& state) {
    IntEvent ev;
    int64_t sum = 0;
    SubscriptionBag subs;
    for (int i = 0; i < 10; ++i) subs += ev.Subscribe([&sum](const int& v) { sum += v; });
    int n = 0;
    for (auto _ : state) ev.Invoke(++n);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RaiseIntEventTenListeners);

}  // namespace
