#pragma once
// The one entry point for rewarded ads: blocks input while the ad runs and calls exactly one of three
// actions on the main thread: reward earned, closed without reward, or no ad to show.
//
//   rewarded.ShowRewardAd("ad_pack_dice", [this] { Reward(); }, {}, {});
//
// The reward action runs only after the platform reported a completed view. With no ad to show the
// handler also reports "ad_unavailable_rewarded" and opens the generic message popup.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Asset.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/Events.h"

namespace kestro {

class AdsSystem;
class ProcessesVariable;
class TimeController;

// Opens the generic message popup: title key, text key, buttons.
class GenericPopupEvent : public Event_T3<std::string, std::string, std::vector<GenericPopupButton>> {};

// Unix seconds of the latest rewarded ads watched to the reward, oldest first.
class IntArrayVariable : public ArrayVariable<int64_t> {};

class QuelloryGameConfig_AdsTools : public Asset {
  public:
    static constexpr const char* kConfigName = "GameConfig_AdsTools";

    bool saveRewardedAdsTimestamps = true;
    int maxRewardedAdsTimestampsCount = 30;
    bool useTimeOffset = false;
    // Only read with useTimeOffset; none: UTC.
    Optional<TimeController> timeOffsetVariable{"timeOffsetVariable"};
    Required<ProcessesVariable> globalInputBlocker{"globalInputBlocker"};

    // Unix seconds of the game clock when useTimeOffset (and it is set), else of UTC.
    int64_t Now() const;
};

class RewardedAdsHandler : public Asset {
  public:
    static constexpr const char* kProcessName = "rewarded ad";

    Required<AdsSystem> _adsSystem{"_adsSystem"};
    Required<GenericPopupEvent> _onOpenGenericPopup{"_onOpenGenericPopup"};
    Required<SimpleEvent> _onCloseGenericPopup{"_onCloseGenericPopup"};
    // Whether the device is online (empty: taken as online); picks the unavailable notice's text.
    std::function<bool()> _internetReachability;
    Required<IntArrayVariable> _rewardedAdsTimestamps{"_rewardedAdsTimestamps"};
    // Found by its name in the registry on first use when not set.
    QuelloryGameConfig_AdsTools* _config = nullptr;

    void ShowRewardAd(const std::string& placement, std::function<void()> rewardAction,
                      std::function<void()> notRewardedAction, std::function<void()> notLoadedAction);

    QuelloryGameConfig_AdsTools* Config();

  private:
    void RecordRewardTime();
    void Unavailable(const std::string& placement);
    ProcessesVariable* Blocker();
};

}  // namespace kestro
