// The loot draw: one weighted draw from a 50-entry table with the player's luck, through the variable
// that holds it as the chest will call it. Target: <= 2 us per draw.
#include <benchmark/benchmark.h>

#include "BenchContext.h"
#include "economy/LootTableVariable.h"

namespace {

using namespace kestro;

Kestro::LootTable FiftyEntries() {
    Kestro::LootTable table;
    for (int i = 0; i < 50; ++i)
        table.entries.push_back({{i % 2 ? "coins" : "dice", 10 + i, 0}, 1 + i % 7, 0.25f * float(i % 3)});
    return table;
}

void BM_LootDrawFiftyEntries(benchmark::State& state) {
    bench::BenchContext w;
    auto& luck = w.registry.Create<FloatVariable>("PlayerLootLuck");
    auto& table = w.registry.Create<Kestro::LootTableVariable>("LootTable_Chest");
    table._playerLootLuck = &luck;
    w.registry.EnableAll();
    luck.SetValue(0.5f);
    table.SetValue(FiftyEntries());
    int64_t sum = 0;
    for (auto _ : state) {
        auto draw = table.GetReward();
        sum += draw->index;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_LootDrawFiftyEntries);

}  // namespace
