/*
 * Builds a registry whose members are created by their initialisers in declaration order, so the
 * event, item list and collection exist before the helpers write through them. The helpers chain:
 * Currency creates a variable, ResourceItem wraps it in an item tied to the collection, and Add
 * names the item and appends its address to the list. The constructor body then points the context
 * at `remote`, which a test fills afterwards.
 */
#pragma once
// A small item registry for reward tests: two game currencies (coins, dice), a dice skin as a special
// item, an item of no known kind, and a resource item whose variable is not a game currency. Remote
// config is a document the test fills in.
#include <set>

#include "economy/Item.h"
#include "economy/Items.h"
#include "economy/KestroResource.h"
#include "economy/UI_RewardCollectionBase.h"
#include "engine/RemoteConfig.h"
#include "foundation/Events.h"
#include "support/TestContext.h"

namespace kestro::testing {

class FakeSkinItem : public SpecialItem {
  public:
    // A set, so collecting the same id twice leaves one entry.
    std::set<int> owned;
    std::string GetSpriteIcon(int id) const override { return "skin_" + std::to_string(id); }
    void Collect(int id) override { owned.insert(id); }
    bool HasItem(int id) const override { return owned.count(id) > 0; }
};

class RewardItemsTest : public GameTest {
  protected:
    engine::DocumentRemoteConfig remote;
    BoolEvent& onFetch = registry.Create<BoolEvent>("OnFetch");
    Items& items = registry.Create<Items>("Items");
    UI_RewardCollectionBase& collection = registry.Create<UI_RewardCollectionBase>("Collection");
    // Must stay below `items` and `collection`: Currency reaches both, and a reference used before
    // its initialiser has run is undefined behaviour.
    KestroResource& coins = Currency("PlayerData_Coins", "coins", "currency_coins");
    KestroResource& dice = Currency("PlayerData_Dice", "dice", "currency_dice");
    Resource& plainResource = registry.Create<Resource>("PlainResource");
    FakeSkinItem& skin = Add(registry.Create<FakeSkinItem>("Item_Skin"), "skin");
    Item& plainItem = Add(registry.Create<Item>("Item_Plain"), "plain");
    ItemResource& plainResourceItem = ResourceItem("Item_PlainResource", "plain_resource", plainResource);

    RewardItemsTest() { ctx.remoteConfig = &remote; }

    template <class T>
    T& Add(T& item, const char* key) {
        item.itemName = key;
        items._items.push_back(&item);
        return item;
    }
    ItemResource& ResourceItem(const std::string& name, const char* key, Resource& variable) {
        auto& item = Add(registry.Create<ItemResource>(name), key);
        item.variable = &variable;
        item.rewardCollectionBase = &collection;
        return item;
    }
    KestroResource& Currency(const std::string& name, const char* key, const char* localizationKey) {
        auto& currency = registry.Create<KestroResource>(name);
        currency.key = key;
        currency.LocalizationKey = localizationKey;
        // Variable and item share the key: "PlayerData_Coins" yields an item object
        // "Item_PlayerData_Coins" whose itemName is "coins".
        ResourceItem("Item_" + name, key, currency);
        return currency;
    }
    // Counts over the whole of the world's log, so a test interested only in new errors has to
    // subtract an earlier count.
    size_t ErrorsLogged() const {
        size_t n = 0;
        for (const LogData& l : world->logs)
            if (l.severity >= LogSeverity::Error) ++n;
        return n;
    }
};

}  // namespace kestro::testing
