// A remote text for the game's reward list, chest loot table and special win rewards, as a fetch or an
// audience override delivers it. Whatever the text, each variable keeps a usable value: every line a
// currency with an amount of 0 or more, every table drawable, every special reward written back in
// snake_case that reads again as the same value.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzGame.h"
#include "economy/EconomyContent.h"
#include "economy/ItemEntryArrayVariable.h"
#include "economy/Items.h"
#include "economy/LootTableVariable.h"
#include "economy/SpecialRewardsData_Configurable.h"
#include "engine/Json.h"

using namespace kestro;

namespace {

struct Setup {
    app::Game& game = fuzz::SharedGame().Game();
    Items& items = game.Registry().Get<Items>(economy_assets::Items);
    Kestro::ItemEntryArrayVariable_Configurable& list =
        game.Registry().Get<Kestro::ItemEntryArrayVariable_Configurable>(economy_assets::ChestRewards);
    Kestro::LootTableVariable_Configurable& table =
        game.Registry().Get<Kestro::LootTableVariable_Configurable>(economy_assets::ChestLootTable);
    SpecialRewardsData_Configurable& special =
        game.Registry().Get<SpecialRewardsData_Configurable>(economy_assets::SpecialRewards);
};

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    std::string text(reinterpret_cast<const char*>(data), size);

    setup.list.LoadOverride(text);
    setup.table.LoadOverride(text);
    setup.special.LoadOverride(text);

    for (const Kestro::ItemEntry& line : setup.list.Value().ItemsEntries)
        Check(line.KestroResource(setup.items) && line.amount >= 0);
    auto draw = setup.table.GetReward();
    Check(draw && draw->index >= 0 && size_t(draw->index) < setup.table.Value().entries.size());
    Check(draw->entry.KestroResource(setup.items) != nullptr);
    std::string written = setup.special.DisplayValue();
    auto json = engine::ParseJson(written);
    Check(json && json->is_object());
    for (const auto& [mode, schedules] : json->items())
        for (const auto& [member, schedule] : schedules.items()) {
            Check(member == "wheel_reward" || member == "scratch_reward");
            for (const auto& [field, value] : schedule.items())
                Check(field == "add_to_rewards" || field == "start_level" || field == "level_interval");
        }
    Check(CustomSerializer_SpecialRewards::Deserialize(written) == setup.special.Value());
    return 0;
}
