#pragma once
// The game's reward line, as remote reward lists and loot tables carry it: an item key, an amount and,
// for special items, an instance id. Only currency lines resolve to a currency:
//
//   Kestro::ItemEntry line{"coins", 50};
//   if (KestroResource* coins = line.KestroResource(items)) coins->Award(line.amount, "chest");
//   line.ToString(items);   // "currency_coins,50"
//
// A key that names no item resolves to none in silence; a key that names an item of another kind, or
// a resource item whose variable is not a game currency, resolves to none and is logged, so a bad
// configuration shows up without stopping the pay-out of the other lines.
#include <string>
#include <vector>

#include "engine/Json.h"

namespace kestro {

class Items;
class ItemResource;
class KestroResource;

namespace Kestro {

struct ItemEntry {
    std::string item;
    int amount = 0;
    int id = 0;

    ItemResource* Item(Items& items) const;
    kestro::KestroResource* KestroResource(Items& items) const;
    // The currency's localization key, a comma and the amount; the key is empty for a non-currency line.
    std::string ToString(Items& items) const;

    bool operator==(const ItemEntry&) const = default;
};

struct ItemEntryArray {
    std::vector<ItemEntry> ItemsEntries;
    bool operator==(const ItemEntryArray&) const = default;
};

void to_json(engine::OrderedJson& j, const ItemEntry& e);
void from_json(const engine::OrderedJson& j, ItemEntry& e);
void to_json(engine::OrderedJson& j, const ItemEntryArray& a);
void from_json(const engine::OrderedJson& j, ItemEntryArray& a);

}  // namespace Kestro
}  // namespace kestro
