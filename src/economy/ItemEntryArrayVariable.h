#pragma once
// A list of the game's reward lines as a variable, and its remote-configurable form:
//
//   auto& rewards = registry.Create<Kestro::ItemEntryArrayVariable_Configurable>("Rewards_Win");
//   rewards.key = "rewards_win"; rewards._items = &items; rewards._onFetch = &onFetch;
//   for (const Kestro::ItemEntry& line : rewards.Value().ItemsEntries) ...
#include "economy/KestroItemEntry.h"
#include "economy/RewardConfigVariable.h"

namespace kestro::Kestro {

class ItemEntryArrayVariable : public JsonVariable<ItemEntryArray> {};

class ItemEntryArrayVariable_Configurable : public RewardConfigVariable<ItemEntryArrayVariable> {
  protected:
    const char* ListMember() const override { return "ItemsEntries"; }
    bool Check(const ItemEntryArray& value, std::string& why) const override;
};

}  // namespace kestro::Kestro
