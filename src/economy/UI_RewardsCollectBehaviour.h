#pragma once
// The reward popup: a RewardReceiveData request opens it on the reward's first line; Collect pays the
// line out with its fly-in, Double first watches a rewarded ad for twice the amount. Both buttons are
// reported to analytics. The requester's completion runs once, when the popup has closed.
//
//   rewardsReceive.Invoke(RewardReceiveData{{{"coins", 10}}, [this] { Next(); }, "scratch_card"});
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "economy/Items.h"
#include "economy/RewardReceiveData.h"
#include "foundation/Subscription.h"
#include "foundation/UIBehaviour.h"
#include "foundation/Variables.h"

namespace kestro {

class AdsSystem;
class AnalyticsEventsHandler;

class UI_RewardsCollectBehaviour : public UIBehaviour {
  public:
    Required<AnalyticsEventsHandler> _analyticsEventsHandler{"_analyticsEventsHandler"};
    Required<AdsSystem> _adsSystem{"_adsSystem"};
    Required<RewardsReceiveEvent> _onRewardsReceived{"_onRewardsReceived"};
    // Counts the popup's credits of requests that keep no record of their own.
    Required<IntVariable> _slotsGranted{"_slotsGranted"};
    std::function<void()> _onOpened;
    std::function<void()> _onClosed;
    std::vector<ItemEntry> rewards;
    std::string type;
    std::function<void()> _onComplete;

    // The Collect button's report: "reward_popup" with whether a rewarded ad is ready now.
    void OnCollect();
    // The Double button's report.
    void OnDouble();
    // The scene's end of a pay-out: back from the popup.
    void Close();

    void OnRewardsReceived(const RewardReceiveData& request);
    // Counts the requests received; a pay-out belongs to one of them.
    uint64_t Requests() const { return requests_; }
    // Where this request's credits are recorded.
    IntVariable& Record() const { return record_ ? *record_ : *_slotsGranted; }

    void OnOpened() override;
    void OnClosed() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    IntVariable* record_ = nullptr;
    uint64_t requests_ = 0;
    Subscription requestSub_;
};

}  // namespace kestro
