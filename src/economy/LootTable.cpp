#include "economy/LootTable.h"

#include <cmath>

#include "engine/JsonRecord.h"
#include "engine/Random.h"

namespace kestro::Kestro {

KESTRO_JSON_RECORD(LootEntry, itemEntry, weight, quality)
KESTRO_JSON_RECORD(LootTable, entries)

float LootEntry::GetFinalEntryWeight(float luck) const {
    float w = quality * luck + float(weight);
    // NaN (an infinite quality times 0 luck) counts as 0 too: it would fail every range test.
    return w > 0 ? w : 0.f;
}

float LootTable::GetTotalWeights(float luck) const {
    float total = 0;
    for (const LootEntry& e : entries) total += e.GetFinalEntryWeight(luck);
    return total;
}

std::optional<LootDraw> LootTable::GetReward(float luck, engine::Random& random) const {
    if (entries.empty()) return std::nullopt;
    float total = GetTotalWeights(luck);
    // An infinite total has no uniform roll; the fallback entry stands for it.
    float roll = std::isfinite(total) ? random.Range(0.f, total) : -1.f;
    return GetRewardForRoll(luck, roll);
}

std::optional<LootDraw> LootTable::GetRewardForRoll(float luck, float roll) const {
    if (entries.empty()) return std::nullopt;
    // The running sum adds the same weights in the same order as a sum from scratch for each entry.
    float lower = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        float upper = lower + entries[i].GetFinalEntryWeight(luck);
        if (lower <= roll && roll <= upper) return LootDraw{int(i), entries[i].itemEntry};
        lower = upper;
    }
    return LootDraw{0, entries[0].itemEntry};
}

}  // namespace kestro::Kestro
