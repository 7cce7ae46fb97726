// The results screen in the running game after a solo win: its frames while the scores count up and the
// rewards are revealed (budget 0.5 ms a frame), and the way from the match-completed event to the
// screen's first frame, the rewards composed, credited and laid out (budget 2 ms).
#include <benchmark/benchmark.h>

#include <chrono>

#include "CompletedSoloMatch.h"
#include "foundation/UIStateBase.h"
#include "match/results/UI_MatchCompletedAnimation.h"
#include "shell/ShellContent.h"

namespace {
using namespace kestro;
using Phase = UI_MatchCompletedAnimation::Phase;

struct SoloResults {
    bench::CompletedSoloMatch match;
    UIState* home = nullptr;
    UI_MatchCompletedAnimation* conductor = nullptr;

    // False when the game did not reach a solo match.
    bool Start() {
        if (!match.Start()) return false;
        home = &match.game->Registry().Get<UIState>(assets::HomeState);
        engine::Node* title =
            match.game->Scene().Root().Find("ResultsCanvas/ResultsScreen/Content/ResultsTitle");
        conductor = title ? title->GetComponent<UI_MatchCompletedAnimation>() : nullptr;
        return conductor != nullptr;
    }
    engine::FrameLoop& Loop() { return match.game->Loop(); }
    // Frames until the sequence stands at `phase` or beyond; false when it never does.
    bool RunUntil(Phase phase, int frames = 3000) {
        for (int i = 0; i < frames && conductor->CurrentPhase() < phase; ++i) Loop().Frames(1);
        return conductor->CurrentPhase() >= phase;
    }
    // Back home with the last box scored and saved, so the next completion is a real one.
    void Rearm() {
        home->Activate();
        for (int i = 0; i < 120 && conductor->CurrentPhase() != Phase::Idle; ++i) Loop().Frames(1);
        Loop().Frames(30);
        match.Rearm();
    }
    // The completion and the results screen's first frame.
    bool Complete() {
        match.solo->TriggerLevelComplete();
        return RunUntil(Phase::Counting, 600);
    }
};

void BM_ResultsFrameCountingAndRevealing(benchmark::State& state) {
    SoloResults results;
    if (!results.Start() || !results.Complete()) {
        state.SkipWithError("no results screen was reached");
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        if (results.conductor->CurrentPhase() >= Phase::BeforeButtons) {
            state.PauseTiming();
            results.Rearm();
            if (!results.Complete()) {
                state.SkipWithError("the results screen did not open again");
                break;
            }
            state.ResumeTiming();
        }
        results.Loop().Frames(1);
        ++frames;
    }
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_ResultsFrameCountingAndRevealing)->Unit(benchmark::kMicrosecond);

// The completion (its commit with the rewards) and the frame that opens the screen, composing and laying
// out the rewards; the authored wait between them (the match screen's exit) is idle frames, not timed.
void BM_MatchCompletedToResultsFirstFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    SoloResults results;
    if (!results.Start()) {
        state.SkipWithError("no solo match was reached");
        return;
    }
    for (auto _ : state) {
        results.Rearm();
        auto begin = Clock::now();
        results.match.solo->TriggerLevelComplete();
        Clock::duration spent = Clock::now() - begin;
        int waited = 0;
        for (; waited < 600 && results.conductor->CurrentPhase() < Phase::Counting; ++waited) {
            begin = Clock::now();
            results.Loop().Frames(1);
            if (results.conductor->CurrentPhase() >= Phase::Counting) spent += Clock::now() - begin;
        }
        if (results.conductor->CurrentPhase() < Phase::Counting) {
            state.SkipWithError("the results screen did not open");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
        state.counters["idle_frames"] = double(waited - 1);
    }
}
BENCHMARK(BM_MatchCompletedToResultsFirstFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
