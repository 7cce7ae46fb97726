/*
 * Holds the checks that a remote reward list or loot table must pass before it replaces the
 * current value, the log lines for both outcomes, and the draw from a loot table. Each check
 * returns false and puts the reason in why, which ends up in the refusal's log line. One bad line
 * refuses the whole document, so a value is never applied in part.
 */
#include "economy/RewardConfigVariable.h"

#include <cmath>

#include "economy/ItemEntryArrayVariable.h"
#include "economy/Items.h"
#include "economy/LootTableVariable.h"
#include "engine/EngineLog.h"
#include "foundation/GameContext.h"

namespace kestro::Kestro {

bool CheckRewardLine(Items& items, const ItemEntry& line, std::string& why) {
    if (!items.GetKestroResource(line.item)) {
        why = "\"" + line.item + "\" names no currency";
        return false;
    }
    // Both ends are allowed, so an amount of 0 passes.
    if (line.amount < 0 || line.amount > kMaxRewardAmount) {
        why = "the amount " + std::to_string(line.amount) + " of " + line.item + " is outside 0 to " +
              std::to_string(kMaxRewardAmount);
        return false;
    }
    return true;
}

// Looks at the raw text because a parsed record may not show whether its list was absent or empty.
// For "entries", {"entries": []} gives true, while {} and {"entries": null} give false.
bool HasMember(const std::string& text, const char* name) {
    auto j = engine::ParseJson(text);
    if (!j || !j->is_object()) return false;
    auto it = j->find(name);
    return it != j->end() && !it->is_null();
}

void LogRefusedRewardConfig(const Asset& asset, const std::string& key, const std::string& text,
                            const std::string& why) {
    // An asset that is not registered skips the log, as the logger is reached through its context.
    if (!asset.IsRegistered()) return;
    std::string line = "Remote value for " + key + " (" + asset.name +
                       ") cannot be used: " + engine::QuoteForLog(text) + " (" + why +
                       "); keeping the last good value";
    asset.Context().logging.RemoteConfig().Log([line] { return line; }, LogSeverity::Error);
}

void LogRewardConfigUpdate(const Asset& asset, const std::string& key, const std::string& value) {
    if (!asset.IsRegistered()) return;
    // The closure holds its own copies of the key and value, so it does not depend on the caller's
    // strings.
    asset.Context().logging.RemoteConfig().Log(
        [key, value] { return "Updating config variable " + key + " with value: " + value; },
        LogSeverity::Debug);
}

namespace {
bool CheckLineCount(size_t count, std::string& why) {
    if (count <= kMaxRewardConfigLines) return true;
    why = std::to_string(count) + " lines, more than " + std::to_string(kMaxRewardConfigLines);
    return false;
}
}  // namespace

bool ItemEntryArrayVariable_Configurable::Check(const ItemEntryArray& value, std::string& why) const {
    if (!CheckLineCount(value.ItemsEntries.size(), why)) return false;
    for (const ItemEntry& line : value.ItemsEntries)
        if (!CheckRewardLine(*_items, line, why)) return false;
    return true;
}

bool LootTableVariable_Configurable::Check(const LootTable& value, std::string& why) const {
    // An empty list is refused here though HasMember accepts it, since a table without entries has
    // nothing to draw.
    if (value.entries.empty()) {
        why = "a loot table needs at least one entry";
        return false;
    }
    if (!CheckLineCount(value.entries.size(), why)) return false;
    for (const LootEntry& entry : value.entries) {
        if (!CheckRewardLine(*_items, entry.itemEntry, why)) return false;
        // The quality test is written as a negation to catch NaN: every comparison with NaN is
        // false, so a plain "greater than" would let it through. The limit applies to the size of
        // the number, whatever its sign.
        if (!(std::abs(entry.quality) <= kMaxLootWeight) || std::abs(float(entry.weight)) > kMaxLootWeight) {
            why = "a weight or quality of " + entry.itemEntry.item + " beyond " +
                  std::to_string(int(kMaxLootWeight));
            return false;
        }
    }
    return true;
}

std::optional<LootDraw> LootTableVariable::GetReward() {
    // Registration comes first because both the error log and the random source need the context.
    if (!IsRegistered()) return std::nullopt;
    if (Value().entries.empty()) {
        Context().logging.Kestro().Error("Loot table " + name + " has no entries; nothing is drawn");
        return std::nullopt;
    }
    // Without a luck variable the draw uses a luck of 0.
    float luck = _playerLootLuck ? _playerLootLuck->Value() : 0.f;
    return Value().GetReward(luck, Context().random);
}

}  // namespace kestro::Kestro
