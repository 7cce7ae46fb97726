// A remote text for the ads package's settings or its dynamic allocation, and an ads setup file, read
// from any bytes. Whatever the text, the settings keep usable values: counts, levels and times of 0 or
// more, allocation settings each with a unit id and lower-case network names, setup units each with an
// id and a known format and a countdown of at most an hour.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/AdsSetup.h"
#include "monetisation/AdSystemConfig.h"

using namespace kestro;

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    AdSystemConfig c = ReadAdSystemConfig(text, AdSystemConfig{}, problems);
    Check(c.interstitial_start >= 0 && c.interstitial_session_start >= 0 && c.interstitial_time_start >= 0);
    Check(c.ad_break_postad_exclusion_time >= 0 && c.ad_high_cpm_force_impressions >= 0 &&
          c.ad_high_cpm_start >= 0);
    Check(std::isfinite(c.min_time_between_ads) && c.min_time_between_ads >= 0);

    DynamicAllocationConfig d = ReadDynamicAllocation(text, DynamicAllocationConfig{}, problems);
    for (const auto& s : d.settings) {
        Check(!s.ad_unit_id.empty() && s.impression_start >= 0);
        for (const std::string& n : s.network_exclusion)
            for (char ch : n) Check(!(ch >= 'A' && ch <= 'Z'));
    }

    std::string error;
    if (auto setup = engine::ParseAdsSetup(text, &error)) {
        Check(setup->seconds >= 0 && setup->seconds <= 3600);
        for (const auto& u : setup->units) {
            Check(!u.unit.id.empty());
            Check(u.unit.format == engine::AdFormat::Interstitial ||
                  u.unit.format == engine::AdFormat::Rewarded);
            Check(std::isfinite(u.state.revenue) && u.state.revenue >= 0);
        }
    } else {
        Check(!error.empty());
    }
    return 0;
}
