/*
 * Decides whether the results screen offers dice for a rewarded ad and, if so, holds the results
 * sequence until the popup closes. OnEnable installs ShowOffer as the awaited step; ShowOffer
 * picks the settings by the best loaded ad, tests them with SettingsAllow and raises the popup
 * event. The JSON functions and Check guard the settings record read from remote text.
 */
#include "economy/ResultsScreenFreeDiceHandler.h"

#include "foundation/GameContext.h"
#include "match/ui/UI_FreeDiceButton.h"
#include "monetisation/AdsSystem.h"
#include "monetisation/RewardedAdsHandler.h"

namespace kestro {

void to_json(engine::OrderedJson& j, const ResultsAdDiceData& d) {
    j = engine::OrderedJson{{"active", d.active},         {"unlock", d.unlock},
                            {"ads_watched", d.ads_watched}, {"dice_awarded", d.dice_awarded},
                            {"count_days", d.count_days},   {"frequency", d.frequency}};
}

void from_json(const engine::OrderedJson& j, ResultsAdDiceData& d) {
    // Missing members take the struct's defaults, not what d held before. {"active": true} alone
    // therefore gives 0 dice, which Check refuses.
    const ResultsAdDiceData defaults;
    d.active = j.value("active", defaults.active);
    d.unlock = j.value("unlock", defaults.unlock);
    d.ads_watched = j.value("ads_watched", defaults.ads_watched);
    d.dice_awarded = j.value("dice_awarded", defaults.dice_awarded);
    d.count_days = j.value("count_days", defaults.count_days);
    d.frequency = j.value("frequency", defaults.frequency);
}

bool ResultsAdDiceData_Configurable::Check(const ResultsAdDiceData& v, std::string& why) const {
    // A switched-off offer needs no other member: {"active": false} turns it off.
    if (!v.active) return true;
    if (v.unlock < 0 || v.ads_watched < 0 || v.count_days < 0 || v.frequency < 0) {
        why = "a negative number";
        return false;
    }
    if (v.dice_awarded < 1 || v.dice_awarded > kMostDice) {
        why = "dice_awarded outside 1.." + std::to_string(kMostDice);
        return false;
    }
    return true;
}

void ResultsScreenFreeDiceHandler::OnEnable() {
    // A provider that is already set stays in place.
    if (!_onShowResultsFreeDice->IsInitialized()) _onShowResultsFreeDice->Set([this] { return ShowOffer(); });
}

bool ResultsScreenFreeDiceHandler::SettingsAllow(const ResultsAdDiceData& s, int level,
                                                 const std::vector<int64_t>& stamps, int64_t now) {
    if (!s.active || level < s.unlock) return false;
    // Zero is tested first because a remainder by zero is undefined. With a frequency of 5, level
    // 10 passes and level 12 does not.
    if (s.frequency != 0 && level % s.frequency != 0) return false;
    // The 64-bit cast matters: from 24856 days on, the product no longer fits in 32 bits.
    const int64_t since = now - int64_t(s.count_days) * 86400;
    int recent = 0;
    // Relies on the stamps being in ascending order, as the walk from the back ends at the first
    // one outside the window. With ads_watched at 2, two recent ads still allow the offer and
    // three do not.
    for (auto it = stamps.rbegin(); it != stamps.rend() && *it >= since; ++it) ++recent;
    return recent <= s.ads_watched;
}

const ResultsAdDiceData& ResultsScreenFreeDiceHandler::Settings() const {
    const QY_Ad* best = _adsSystem->rewardedAds.GetHighestPriorityLoadedAd();
    // With no loaded ad the ordinary settings apply.
    return best && best->adUnit.is_high_cpm ? _resultsAdDiceDataHighCpm->Value() : _resultsAdDiceData->Value();
}

engine::Task<void> ResultsScreenFreeDiceHandler::ShowOffer() {
    if (!_adsSystem->rewardedAds.IsReady()) co_return;
    if (_shouldShowRetentionCalendarResultsScreen && _shouldShowRetentionCalendarResultsScreen->IsInitialized() &&
        co_await _shouldShowRetentionCalendarResultsScreen->Get())
        co_return;
    const int64_t now = _rewardedAdsHandler->_config ? _rewardedAdsHandler->_config->Now()
                                                     : Context().clock.UtcNowSeconds();
    // Nothing is awaited between this test and the popup's own call to Settings, so the offer is
    // tested and filled in without a pause in which other tasks could change the loaded ad.
    if (!SettingsAllow(Settings(), _currentLevel->Value(), _rewardedAdsTimestamps->Value(), now)) co_return;
    engine::TaskCompletionSource<void> closed(Context().tasks);
    _onShowFreeDicePopup->Invoke(FreeDicePopupData{[closed]() mutable { closed.TrySetResult(); }, kSource, kSource,
                                                   Settings().dice_awarded, true});
    // The step ends only through the popup's callback, so whoever handles the event must call it,
    // or the results sequence keeps waiting.
    co_await closed.Task();
}

}  // namespace kestro
