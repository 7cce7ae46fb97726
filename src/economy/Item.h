#pragma once
// Inventory items: what a reward line names by key. A resource item stands for a currency; a special
// item has instances by id (dice skins).
#include <string>

#include "foundation/Asset.h"

namespace kestro {

class Resource;
class UI_RewardCollectionBase;

class Item : public Asset {
  public:
    // The item's key in the registry.
    std::string itemName;
    std::string iconPrefab;
};

class ItemResource : public Item {
  public:
    Required<Resource> variable{"variable"};
    Required<UI_RewardCollectionBase> rewardCollectionBase{"rewardCollectionBase"};
    // The currency's inline sprite for rich text.
    std::string itemIconTMP;
    std::string iconSprite;
};

class SpecialItem : public Item {
  public:
    virtual std::string GetSpriteIcon(int id) const = 0;
    virtual void Collect(int id) = 0;
    virtual bool HasItem(int id) const = 0;
};

}  // namespace kestro
