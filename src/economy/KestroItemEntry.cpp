/*
 * Turns a reward line into the currency it pays, in two steps: key to resource item, then item to
 * currency. Each step logs its own kind of mismatch, and ToString builds on both.
 */
#include "economy/KestroItemEntry.h"

#include "economy/Item.h"
#include "economy/Items.h"
#include "economy/KestroResource.h"
#include "engine/JsonRecord.h"
#include "foundation/GameContext.h"

namespace kestro::Kestro {

KESTRO_JSON_RECORD(ItemEntry, item, amount, id)
KESTRO_JSON_RECORD(ItemEntryArray, ItemsEntries)

ItemResource* ItemEntry::Item(Items& items) const {
    // The type is qualified because inside this struct Item names the method.
    kestro::Item* found = items.GetItem(item);
    if (!found) return nullptr;
    auto* resource = dynamic_cast<ItemResource*>(found);
    // Logging goes through the registry's context, so an unregistered item list resolves the same
    // way but in silence.
    if (!resource && items.IsRegistered())
        items.Context().logging.Kestro().Error("Reward line \"" + item + "\" names " + found->name +
                                               ", which is not a currency item; the line gives nothing");
    return resource;
}

KestroResource* ItemEntry::KestroResource(Items& items) const {
    ItemResource* resource = Item(items);
    // Item has already logged a wrong kind, so nothing is logged twice.
    if (!resource || !resource->variable) return nullptr;
    auto* currency = dynamic_cast<kestro::KestroResource*>(resource->variable.get());
    if (!currency && items.IsRegistered())
        items.Context().logging.Kestro().Error("Reward line \"" + item + "\": the variable " +
                                               resource->variable->name +
                                               " is not a game currency; the line gives nothing");
    return currency;
}

// An unresolved line keeps its amount: an unknown key with 50 gives ",50".
std::string ItemEntry::ToString(Items& items) const {
    kestro::KestroResource* currency = KestroResource(items);
    return (currency ? currency->LocalizationKey : std::string()) + "," + std::to_string(amount);
}

}  // namespace kestro::Kestro
