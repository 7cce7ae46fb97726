#pragma once
// The item registry: resolves reward keys to items and currencies to their keys.
//
//   Item* item = items.GetItem("coins");                  // null for an empty or unknown key
//   std::string key = items.GetItemResourceKey(&coins);   // empty when no item stands for it
//
// The lookup table is rebuilt whenever the item list has changed size since the last build.
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/Asset.h"

namespace kestro {

class Item;
class ItemResource;
class KestroResource;
class Resource;

class Items : public Asset {
  public:
    std::vector<Item*> _items;

    Item* GetItem(const std::string& key);
    // The name of the first resource item whose variable is `resource`; empty when none.
    std::string GetItemResourceKey(const Resource* resource) const;
    // The game currency registered under `key`; null when the key names no currency item.
    KestroResource* GetKestroResource(const std::string& key);

  private:
    void Rebuild();
    std::unordered_map<std::string, Item*> _cachedItems;
    size_t cachedFrom_ = 0;
    bool built_ = false;
};

// An inventory reward line: an item key, an amount and, for special items, the instance id.
struct ItemEntry {
    std::string item;
    int amount = 0;
    int id = 0;

    ItemEntry() = default;
    ItemEntry(std::string itemKey, int amount_, int id_ = 0)
        : item(std::move(itemKey)), amount(amount_), id(id_) {}
    ItemEntry(const Item& itemAsset, int amount_);

    Item* GetItem(Items& items) const { return items.GetItem(item); }
    void SetItem(const Item* itemAsset);
    bool IsSpecial(Items& items) const;
    // A special item's icon for the id, a resource item's sprite; empty otherwise.
    std::string GetSpriteIcon(Items& items) const;
};

}  // namespace kestro
