#pragma once
// The results screen's free-dice offer: after some matches, a larger amount of dice for a rewarded ad
// to players who watched few rewarded ads lately, with its own settings when the best loaded ad is a
// high-value one. It offers itself as a step the results sequence awaits (`_onShowResultsFreeDice`):
//
//   co_await registry.Get<AwaitablePromise>(free_dice_assets::ShowResultsFreeDice).Get();
//
// The step raises the free-dice popup when the offer is due and ends once the popup has closed, or at
// once when it is not due.
#include <cstdint>
#include <vector>

#include "engine/Task.h"
#include "foundation/Asset.h"
#include "foundation/AwaitablePromises.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/Variables.h"

namespace kestro {

class AdsSystem;
class FreeDicePopupEvent;
class IntArrayVariable;
class RewardedAdsHandler;

// One settings record of the offer (remote JSON).
struct ResultsAdDiceData {
    bool active = false;
    int unlock = 0;        // lowest player level
    int ads_watched = 0;   // the most rewarded ads in the window for which the offer is still made
    int dice_awarded = 0;  // dice given
    int count_days = 1;    // the window, in days
    int frequency = 0;     // only at levels that are multiples of it; 0: every level
};
void to_json(engine::OrderedJson& j, const ResultsAdDiceData& d);
void from_json(const engine::OrderedJson& j, ResultsAdDiceData& d);

// A record with a negative number, no dice or more than a pack's worth keeps the default (logged).
class ResultsAdDiceData_Configurable : public RecordVariable_Configurable<ResultsAdDiceData> {
  public:
    static constexpr int kMostDice = 1000;

  protected:
    bool Check(const ResultsAdDiceData& value, std::string& why) const override;
};

class ResultsScreenFreeDiceHandler : public Asset {
  public:
    static constexpr const char* kSource = "results_free_dice";

    Required<ResultsAdDiceData_Configurable> _resultsAdDiceData{"_resultsAdDiceData"};
    Required<ResultsAdDiceData_Configurable> _resultsAdDiceDataHighCpm{"_resultsAdDiceDataHighCpm"};
    Required<AdsSystem> _adsSystem{"_adsSystem"};
    Required<IntVariable> _currentLevel{"_currentLevel"};
    Required<IntArrayVariable> _rewardedAdsTimestamps{"_rewardedAdsTimestamps"};
    Required<AwaitablePromise> _onShowResultsFreeDice{"_onShowResultsFreeDice"};
    Required<RewardedAdsHandler> _rewardedAdsHandler{"_rewardedAdsHandler"};
    Required<FreeDicePopupEvent> _onShowFreeDicePopup{"_onShowFreeDicePopup"};
    // None: no retention calendar, whose results screen therefore never shows.
    Optional<AwaitableBoolPromise> _shouldShowRetentionCalendarResultsScreen{
        "_shouldShowRetentionCalendarResultsScreen"};

    void OnEnable() override;
    // The settings' own tests, in order: on, unlocked, at a level of its frequency, and few enough
    // rewarded ads within the window (counted back from the newest stamp, stopping at the first older).
    static bool SettingsAllow(const ResultsAdDiceData& settings, int level, const std::vector<int64_t>& stamps,
                              int64_t now);
    engine::Task<void> ShowOffer();

  private:
    const ResultsAdDiceData& Settings() const;
};

}  // namespace kestro
