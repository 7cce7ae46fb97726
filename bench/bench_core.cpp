// The foundation's hot paths: an idle frame, a variable write with its queued notification, and an
// event raise. Targets: idle frame <= 2 us; write + notification <= 0.5 us amortised over 10,000 writes in
// one frame; a raise to 10 listeners <= 0.2 us. With 100,000 timers pending: an idle frame <= 5 us, a
// cancel <= 1 us.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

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

constexpr int kPendingTimers = 100000;

// Many waits far ahead (daily rewards, cooldowns, retries) must cost a frame nothing.
void BM_IdleFrame100000PendingTimers(benchmark::State& state) {
    World w;
    for (int i = 0; i < kPendingTimers; ++i) w.loop.CallAfter(3600.0 + i * 0.01, [] {});
    w.loop.Frames(2);
    for (auto _ : state) w.loop.Step();
}
BENCHMARK(BM_IdleFrame100000PendingTimers);

// Cancels among 100,000 pending timers, 1,000 an iteration (timed alone: scheduling and the frame that
// sweeps are not); per_cancel is one cancel.
void BM_CancelAmong100000PendingTimers(benchmark::State& state) {
    World w;
    for (int i = 0; i < kPendingTimers; ++i) w.loop.CallAfter(3600.0 + i * 0.01, [] {});
    w.loop.Frames(2);
    constexpr int kBatch = 1000;
    std::vector<engine::TimerHandle> batch(kBatch);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) batch[i] = w.loop.CallAfter(1800.0 + i * 0.01, [] {});
        w.loop.Step();  // in the deadline heap, as a timer scheduled earlier is
        auto start = std::chrono::steady_clock::now();
        for (auto h : batch) w.loop.Cancel(h);
        auto spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
        w.loop.Step();
    }
    state.counters["per_cancel"] = benchmark::Counter(
        kBatch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CancelAmong100000PendingTimers)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
