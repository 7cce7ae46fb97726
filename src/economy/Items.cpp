/*
 * Resolves reward keys to items through a table built on demand, and currencies back to keys by
 * scanning the list. Key lookups, including those of reward lines, go through GetItem, which
 * refreshes the table first.
 */
#include "economy/Items.h"

#include "economy/Item.h"
#include "economy/KestroResource.h"
#include "foundation/GameContext.h"

namespace kestro {

void Items::Rebuild() {
    _cachedItems.clear();
    for (Item* item : _items) {
        if (!item) continue;
        auto [it, added] = _cachedItems.emplace(item->itemName, item);
        // Keep the first: lookups must keep working whatever the configuration.
        if (!added)
            Context().logging.Kestro().Error("Items: duplicate item name \"" + item->itemName + "\" (asset " +
                                             item->name + "); keeping " + it->second->name);
    }
    // Stores the list's size, not the table's. With four entries of which one is null the table
    // holds three, and comparing against that would rebuild on each lookup.
    cachedFrom_ = _items.size();
    built_ = true;
}

Item* Items::GetItem(const std::string& key) {
    if (key.empty()) return nullptr;
    if (!built_ || cachedFrom_ != _items.size()) Rebuild();
    auto it = _cachedItems.find(key);
    return it == _cachedItems.end() ? nullptr : it->second;
}

std::string Items::GetItemResourceKey(const Resource* resource) const {
    if (!resource) return {};
    // Scans the list itself, so it needs no built table and can stay const.
    for (const Item* item : _items)
        if (auto* r = dynamic_cast<const ItemResource*>(item); r && r->variable == resource)
            return r->itemName;
    return {};
}

// Unknown keys, special items and variables of another type all end as null, because a
// dynamic_cast of null is null.
KestroResource* Items::GetKestroResource(const std::string& key) {
    auto* item = dynamic_cast<ItemResource*>(GetItem(key));
    return item ? dynamic_cast<KestroResource*>(item->variable.get()) : nullptr;
}

ItemEntry::ItemEntry(const Item& itemAsset, int amount_) : item(itemAsset.itemName), amount(amount_) {}

// Null clears the key but leaves amount and id as they were.
void ItemEntry::SetItem(const Item* itemAsset) {
    item = itemAsset ? itemAsset->itemName : std::string();
}

bool ItemEntry::IsSpecial(Items& items) const {
    return dynamic_cast<SpecialItem*>(GetItem(items)) != nullptr;
}

std::string ItemEntry::GetSpriteIcon(Items& items) const {
    Item* found = GetItem(items);
    if (auto* special = dynamic_cast<SpecialItem*>(found)) return special->GetSpriteIcon(id);
    if (auto* resource = dynamic_cast<ItemResource*>(found)) return resource->iconSprite;
    return {};
}

}  // namespace kestro
