#pragma once
// A loot table as a variable, drawn with the player's loot luck, and its remote-configurable form:
//
//   auto& chest = registry.Create<Kestro::LootTableVariable_Configurable>("LootTable_Chest");
//   chest.key = "loot_table_chest"; chest._items = &items; chest._playerLootLuck = &luck;
//   if (auto draw = chest.GetReward()) Grant(draw->entry);   // none (logged) for an empty table
#include <optional>

#include "economy/LootTable.h"
#include "economy/RewardConfigVariable.h"

namespace kestro::Kestro {

// A remote table needs at least one entry and finite weights of a sane size.
inline constexpr float kMaxLootWeight = 1e6f;

class LootTableVariable : public JsonVariable<LootTable> {
  public:
    Required<FloatVariable> _playerLootLuck{"_playerLootLuck"};

    std::optional<LootDraw> GetReward();
};

class LootTableVariable_Configurable : public RewardConfigVariable<LootTableVariable> {
  protected:
    const char* ListMember() const override { return "entries"; }
    bool Check(const LootTable& value, std::string& why) const override;
};

}  // namespace kestro::Kestro
