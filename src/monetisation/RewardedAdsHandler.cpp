/*
 * Runs one rewarded view from request to outcome. ShowRewardAd blocks input, wraps the caller's
 * three actions in callbacks that first lift the block, and hands them to the ads system. A reward
 * also leads to RecordRewardTime, which appends to a capped list of times; a view that could not
 * load leads to Unavailable, which logs an event and opens a popup. Config finds the settings that
 * supply the blocker, the clock and the cap.
 */
#include "monetisation/RewardedAdsHandler.h"

#include "foundation/Analytics.h"
#include "foundation/FailSoft.h"
#include "foundation/GameContext.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/TimeController.h"
#include "monetisation/AdsSystem.h"

namespace kestro {

int64_t QuelloryGameConfig_AdsTools::Now() const {
    if (useTimeOffset && timeOffsetVariable) return timeOffsetVariable->NowTimestamp();
    return Context().clock.UtcNowSeconds();
}

QuelloryGameConfig_AdsTools* RewardedAdsHandler::Config() {
    // A lookup that finds nothing leaves _config null, so the next call tries again; once found,
    // the pointer is kept.
    if (!_config && IsRegistered())
        _config = Registry().Find<QuelloryGameConfig_AdsTools>(QuelloryGameConfig_AdsTools::kConfigName);
    return _config;
}

ProcessesVariable* RewardedAdsHandler::Blocker() {
    auto* config = Config();
    return config ? config->globalInputBlocker.get() : nullptr;
}

void RewardedAdsHandler::ShowRewardAd(const std::string& placement, std::function<void()> rewardAction,
                                      std::function<void()> notRewardedAction,
                                      std::function<void()> notLoadedAction) {
    // Looked up once and captured, so the removal goes to the same object as the add. Each outcome
    // has to run unblock, or input stays blocked after the ad.
    ProcessesVariable* blocker = Blocker();
    if (blocker) blocker->AddProcess(kProcessName, 1);
    auto unblock = [blocker] {
        if (blocker) blocker->RemoveProcess(kProcessName, 1);
    };
    auto& dispatcher = Context().dispatcher;
    auto onReward = [this, &dispatcher, unblock, rewardAction = std::move(rewardAction)] {
        dispatcher.RunOnMain([this, unblock, rewardAction] {
            unblock();
            ActionExtensions::Fire(rewardAction);
            RecordRewardTime();
        });
    };
    auto onNotRewarded = [&dispatcher, unblock, notRewardedAction = std::move(notRewardedAction)] {
        dispatcher.RunOnMain([unblock, notRewardedAction] {
            unblock();
            ActionExtensions::Fire(notRewardedAction);
        });
    };
    auto onNotLoaded = [this, unblock, placement, notLoadedAction = std::move(notLoadedAction)] {
        unblock();
        ActionExtensions::Fire(notLoadedAction);
        Unavailable(placement);
    };
    if (KESTRO_FAIL_SOFT(!_adsSystem, *this)) {
        // A missing ads system takes the same path as an ad that did not load, which also takes
        // back the process added above.
        onNotLoaded();
        return;
    }
    std::string result;
    _adsSystem->rewardedAds.AttemptShow(placement, result, std::move(onReward), std::move(onNotRewarded),
                                        std::move(onNotLoaded));
}

void RewardedAdsHandler::RecordRewardTime() {
    auto* config = Config();
    if (!config || !config->saveRewardedAdsTimestamps || KESTRO_FAIL_SOFT(!_rewardedAdsTimestamps, *this))
        return;
    // A negative cap counts as 0; cast directly, -1 would become a huge size_t and nothing would
    // be trimmed. With a cap of 30 and 30 stamps stored, the new one makes 31 and the oldest goes.
    const size_t max = size_t(std::max(0, config->maxRewardedAdsTimestampsCount));
    std::vector<int64_t> stamps = _rewardedAdsTimestamps->Value();
    stamps.push_back(config->Now());
    // Keep the newest `max`; a cap of 0 keeps none rather than indexing an empty list.
    if (stamps.size() > max) stamps.erase(stamps.begin(), stamps.end() - ptrdiff_t(max));
    _rewardedAdsTimestamps->SetValue(std::move(stamps));  // marks it for the next save
}

void RewardedAdsHandler::Unavailable(const std::string& placement) {
    CustomAnalyticsShortcuts::LogEvent(Context().facade, "ad_unavailable_rewarded",
                                       {{"location", placement}});
    if (KESTRO_FAIL_SOFT(!_onOpenGenericPopup, *this)) return;
    bool online = !_internetReachability || _internetReachability();
    // The button captures the event pointer, not this handler, so a press does not depend on the
    // handler still existing.
    SimpleEvent* close = _onCloseGenericPopup;
    std::vector<GenericPopupButton> buttons;
    buttons.emplace_back(
        "ok",
        [close] {
            if (close) close->Invoke();
        },
        GenericButtonColor::None);
    _onOpenGenericPopup->Invoke("no_ads", online ? "ads_unavailable" : "ads_unavailable_internet", buttons);
}

}  // namespace kestro
