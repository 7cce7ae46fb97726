#pragma once
// The home arrival record (remote config): whether ordering and gating are on, how many gated popups one
// home visit may open, and each trigger's priority (lower runs earlier).
//
//   {"IsEnabled": true, "LimitPerSession": 1, "ViewPriorities": {"free_dice": 10, "daily_offer": 5}}
//
// A text that is not such a record is logged once and the last good record stays. A negative limit reads
// as 0; a record without "ViewPriorities" has an empty map.
#include <cstdint>
#include <map>
#include <string>

#include "foundation/ConfigurableVariables.h"

namespace kestro {

struct HomeScreenViewsData {
    bool IsEnabled = false;
    int32_t LimitPerSession = 0;
    std::map<std::string, int32_t> ViewPriorities;

    bool operator==(const HomeScreenViewsData&) const = default;
};

void to_json(engine::OrderedJson& j, const HomeScreenViewsData& d);
// Throws on a member of the wrong type; missing members keep their defaults.
void from_json(const engine::OrderedJson& j, HomeScreenViewsData& d);

class HomeScreenViewsPriorities_Configurable : public Configurable<JsonVariable<HomeScreenViewsData>> {
  protected:
    void ApplyRemote(const std::string& text) override;
    bool AcceptsOverride(const std::string& text, std::string& why) const override;
};

}  // namespace kestro
