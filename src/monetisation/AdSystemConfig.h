#pragma once
// The ads package's remote settings: when interstitials may start and how they are paced, and the
// dynamic allocation that lets an interstitial stand in for a rewarded ad.
//
//   config.objectValue.min_time_between_ads   // seconds between two interstitials
//
// A document that is not a JSON object keeps the defaults; within one, each mistyped or out-of-range
// member (a negative or non-number time, count or level) keeps its default. Both are logged.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ConfigurableVariables.h"

namespace kestro {

struct AdSystemConfig {
    bool ads_disabled = false;
    int interstitial_start = 0;          // minimum level
    int interstitial_session_start = 0;  // minimum app starts
    int interstitial_time_start = 0;     // minimum seconds spent in the app
    float min_time_between_ads = 0;      // seconds
    int ad_break_postad_exclusion_time = 0;
    int ad_high_cpm_force_impressions = 0;
    int ad_high_cpm_start = 0;  // level
};

struct DynamicAllocationSettings {
    std::string ad_unit_id;
    int impression_start = 0;
    std::vector<std::string> network_exclusion;  // lower case
};

struct DynamicAllocationConfig {
    bool enabled = false;
    std::vector<DynamicAllocationSettings> settings;
};

// Reads `text` over `defaults`; every member that cannot be used is named in `problems`.
AdSystemConfig ReadAdSystemConfig(std::string_view text, const AdSystemConfig& defaults,
                                  std::vector<std::string>& problems);
// A setting without a unit id, or with a mistyped member, is left out; exclusions are kept lower case.
DynamicAllocationConfig ReadDynamicAllocation(std::string_view text, const DynamicAllocationConfig& defaults,
                                              std::vector<std::string>& problems);

// A remote text variable that keeps its record read as T; what cannot be used is logged.
template <class T, T (*Read)(std::string_view, const T&, std::vector<std::string>&)>
class AdsRecordVariable : public Configurable<StringVariable> {
  public:
    T objectValue{};
    T _defaultObject{};

    void SetDefaultValue() override {
        StringVariable::SetDefaultValue();
        objectValue = _defaultObject;
    }
    void LoadOverride(const std::string& text) override {
        Serialized_Load(text);
        ApplyRemote(text);
    }

  protected:
    void ApplyRemote(const std::string& text) override {
        SetValue(text);
        std::vector<std::string> problems;
        objectValue = Read(text, _defaultObject, problems);
        for (const std::string& why : problems) LogBadRemoteValue(*this, key, text, why);
    }
};

class AdSystemConfigVariable : public AdsRecordVariable<AdSystemConfig, ReadAdSystemConfig> {};
class DynamicAllocationVariable : public AdsRecordVariable<DynamicAllocationConfig, ReadDynamicAllocation> {};

}  // namespace kestro
