#pragma once
// Weighted loot: each entry's final weight for a luck value L is quality * L + weight, and one draw
// picks an entry with a chance proportional to it.
//
//   Kestro::LootTable table{{{{"coins", 50}, 1, 0.f}, {{"dice", 5}, 3, 0.f}}};
//   if (auto draw = table.GetReward(0.f, random)) Grant(draw->entry);   // index 0 in 1 of 4 draws
//
// A roll on the boundary of two entries belongs to the earlier one. A negative final weight counts as 0,
// so a bad luck or quality can starve an entry but never shift the ranges of the others. A table without
// entries has no draw: none is returned, and the variable that holds it logs.
#include <optional>
#include <vector>

#include "economy/KestroItemEntry.h"

namespace kestro {

namespace engine {
class Random;
}

namespace Kestro {

struct LootEntry {
    ItemEntry itemEntry;
    int weight = 0;
    float quality = 0;

    // quality * luck + weight, never below 0.
    float GetFinalEntryWeight(float luck) const;
    bool operator==(const LootEntry&) const = default;
};

struct LootDraw {
    int index = 0;
    ItemEntry entry;
};

struct LootTable {
    std::vector<LootEntry> entries;

    float GetTotalWeights(float luck) const;
    std::optional<LootDraw> GetReward(float luck, engine::Random& random) const;
    // The draw for a given roll in [0, GetTotalWeights(luck)]; entry 0 when no range holds the roll.
    std::optional<LootDraw> GetRewardForRoll(float luck, float roll) const;

    bool operator==(const LootTable&) const = default;
};

void to_json(engine::OrderedJson& j, const LootEntry& e);
void from_json(const engine::OrderedJson& j, LootEntry& e);
void to_json(engine::OrderedJson& j, const LootTable& t);
void from_json(const engine::OrderedJson& j, LootTable& t);

}  // namespace Kestro
}  // namespace kestro
