// Localizing texts with values, as the match screen and the results do every few frames.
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
#include "foundation/Localization.h"

namespace {

using namespace kestro;

// A localization system over the game's own language files, read once per benchmark before timing
// starts, so the loops measure lookup and formatting without file access.
struct World : bench::BenchContext {
    LanguageDataMap& map = registry.Create<LanguageDataMap>("LanguageDataMap");
    StringVariable& language = registry.Create<StringVariable>("CurrentLanguage");
    LocalizationSystem& loc = registry.Create<LocalizationSystem>("LocalizationSystem");

    World() {
        loc.CurrentLanguage = &language;
        // The default is written straight to the field before EnableAll, so the language is
        // already chosen when the assets are enabled.
        language._defaultValue = "English";
        map.LoadFolder(std::string(KESTRO_CONTENT_DIR) + "/localization",
                       ctx.logging.Channel("Localization"));
        registry.EnableAll();
    }
};

void BM_LocalizeTwoValues(benchmark::State& state) {
    World w;
    // Built outside the loop, so creating the name is not timed; passing it on as a value is.
    std::string name = "Player 1234";
    for (auto _ : state) {
        std::string s = w.loc.Localize("coins_won", TextCase::AsIs, {name, 25});
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_LocalizeTwoValues);

void BM_LocalizePluralEntry(benchmark::State& state) {
    World w;
    int n = 0;
    for (auto _ : state) {
        // The mask makes the count run 0, 1, 2, 3 and back to 0 (n = 5 gives 1), so zero, one and
        // several each take their turn at choosing the plural form.
        std::string s = w.loc.Localize("rolls_left", TextCase::AsIs, {n++ & 3});
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_LocalizePluralEntry);

void BM_LocalizeUppercase(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        // No values are passed, so this shows the cost of the case change without that of filling
        // in placeholders.
        std::string s = w.loc.Localize("next_match", TextCase::UPPERCASE);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_LocalizeUppercase);

void BM_LocalizedTime(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        // The arguments stay fixed, so each iteration builds the same text and runs can be
        // compared.
        std::string s = LocalizationExtensions::GetLocalizedTime(w.loc, 2, 1, 4, 30, 12);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_LocalizedTime);

}  // namespace
