#pragma once
// A currency (coins, dice, tickets...): an observable, persisted integer balance with two mutating
// operations that each report the change to analytics with the caller's source text.
//
//   if (!dice.TrySpend(5, "booster_bonus_roll")) OpenShop();
//   coins.Award(120, "match_completed");
//   dice.SetValue(12);   // a direct write: no report (count-up pay-outs, developer tools)
//
// The balance is never clamped below; TrySpend refuses what it does not cover.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class StorageSystem;

// Named values appended to a currency's own reports (campaign tags and the like).
class ResourceAdditionalAnalyticsData : public Asset {
  public:
    // kind: 0 text, 1 integer, 2 double; an entry is sent when its name is set and the value of its
    // kind is present.
    struct Entry {
        std::string name;
        int kind = 0;
        std::optional<std::string> text;
        std::optional<int64_t> integer;
        std::optional<double> real;
    };
    std::vector<Entry> entries;
};

class Resource : public IntVariable {
  public:
    Optional<ResourceAdditionalAnalyticsData> AdditionalAnalyticsData{"AdditionalAnalyticsData"};
    bool _autoReportAnalyticsData = true;
    std::string Image;
    // The currency's name; reported as the currency in analytics.
    std::string LocalizationKey;

    // Spends when the balance covers `amount`; false (and nothing changes) otherwise.
    virtual bool TrySpend(int amount, const std::string& source);
    virtual void Award(int amount, const std::string& source);
    virtual void SendSourceEvent(int preSourceBalance, int amount, const std::string& source);
    virtual void SendSinkEvent(int preSinkBalance, int cost, const std::string& source);

  protected:
    // The currency's own report, sent on the dispatcher's next drain with the values of now; only
    // "level" is read at send time.
    void QueueBaseReport(const char* eventName, const char* preBalanceName, int balance, int amount,
                         int preBalance, const std::string& source);
    bool CheckAmount(int amount, const char* operation, const std::string& source) const;
};

class Resource_SoftCurrency : public Resource {
  public:
    Required<SimpleEvent> _onSystemsInitialized{"_onSystemsInitialized"};
    Required<StorageSystem> _storageSystem{"_storageSystem"};
    // The balance of a first start; none: the variable's default.
    Optional<IntVariable> _start{"_start"};

    Resource_SoftCurrency() { _autoReportAnalyticsData = true; }
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ApplyStartBalance();
    Subscription systemsSub_;
};

}  // namespace kestro
