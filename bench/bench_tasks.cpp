// How long one frame takes to resume 1,000 tasks that each wait for the next frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Task.h"

using namespace kestro::engine;

namespace {

Task<void> EveryFrame(TaskScheduler& scheduler, int64_t& resumptions) {
    for (;;) {
        co_await scheduler.NextFrame();
        ++resumptions;
    }
}

void BM_ResumeTasksWaitingForNextFrame(benchmark::State& state) {
    FrameLoop loop;
    TaskScheduler scheduler(loop);
    int64_t resumptions = 0;
    std::vector<Task<void>> tasks;
    for (int64_t i = 0; i < state.range(0); ++i) tasks.push_back(EveryFrame(scheduler, resumptions));
    for (auto _ : state) loop.Step();
    state.counters["resumptions/frame"] = double(resumptions) / double(state.iterations());
    tasks.clear();  // before the scheduler and loop they wait on
}
BENCHMARK(BM_ResumeTasksWaitingForNextFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
