/*
 * Changes a currency's balance and, unless automatic reports are off, tells analytics about it.
 * TrySpend and Award check the amount, write the balance, then go through SendSinkEvent or
 * SendSourceEvent to QueueBaseReport, which gathers the values at once and leaves the sending to
 * the dispatcher. The soft currency also sets its starting balance when the systems report that
 * they are initialized.
 */
#include "economy/Resource.h"

#include <climits>

#include "foundation/Analytics.h"
#include "foundation/GameContext.h"
#include "foundation/StorageCommands.h"
#include "foundation/StorageSystem.h"

namespace kestro {

bool Resource::CheckAmount(int amount, const char* operation, const std::string& source) const {
    if (amount >= 0) return true;
    // A negative spend would credit and a negative award would debit, unreported as such: refuse both.
    Context().logging.Kestro().Error(std::string(operation) + " of " + std::to_string(amount) + " " + name +
                                     " refused (source \"" + source + "\"): amounts must not be negative");
    return false;
}

bool Resource::TrySpend(int amount, const std::string& source) {
    if (!CheckAmount(amount, "Spend", source)) return false;
    const int balance = Value();
    if (balance < amount) return false;
    SetValue(balance - amount);
    // The new balance is already written, so the earlier one is rebuilt by adding the amount back:
    // spending 5 from 12 stores 7 and reports 12 before and 7 after.
    SendSinkEvent(Value() + amount, amount, source);
    return true;
}

void Resource::Award(int amount, const std::string& source) {
    if (!CheckAmount(amount, "Award", source)) return;
    // The sum is taken in 64 bits because a 32-bit one could overflow before the test below sees
    // it.
    int64_t next = int64_t(Value()) + amount;
    if (next > INT_MAX) {
        // The balance is a 32-bit integer; wrapping would turn a fortune negative.
        Context().logging.Kestro().Error("Award of " + std::to_string(amount) + " " + name +
                                         " capped at the largest balance");
        next = INT_MAX;
    }
    const int before = Value();
    SetValue(int(next));
    // Reports what was really added, which the cap can make smaller than the amount asked for: 100
    // on top of 2147483600 stores 2147483647 and reports 47.
    SendSourceEvent(before, Value() - before, source);
}

void Resource::QueueBaseReport(const char* eventName, const char* preBalanceName, int balance, int amount,
                               int preBalance, const std::string& source) {
    if (!_autoReportAnalyticsData) return;
    std::vector<Parameter> p;
    p.emplace_back("currency", LocalizationKey);
    p.emplace_back("balance", balance);
    p.emplace_back("amount", amount);
    p.emplace_back(preBalanceName, preBalance);
    p.emplace_back("source", source);
    std::vector<Parameter> extra;
    if (AdditionalAnalyticsData) {
        for (auto& e : AdditionalAnalyticsData->entries) {
            if (e.name.empty()) continue;
            if (e.kind == 0 && e.text)
                extra.emplace_back(e.name, *e.text);
            else if (e.kind == 1 && e.integer)
                extra.emplace_back(e.name, *e.integer);
            else if (e.kind == 2 && e.real)
                extra.emplace_back(e.name, *e.real);
        }
    }
    GameContext& ctx = Context();
    std::string event = eventName;
    // The closure carries the gathered parameters and does not capture this currency, so it needs
    // nothing from it when it runs. The context is captured by reference and must outlive the
    // queued call.
    ctx.dispatcher.RunOnMain([&ctx, event, p = std::move(p), extra = std::move(extra)]() mutable {
        p.emplace_back("level", ctx.facade.ExecuteWithDefault<int>(StorageCommands::GetCurrentLevel, 0));
        for (auto& e : extra) p.push_back(std::move(e));
        CustomAnalyticsShortcuts::LogEvent(ctx.facade, event, std::move(p));
    });
}

void Resource::SendSinkEvent(int preSinkBalance, int cost, const std::string& source) {
    QueueBaseReport("resource_sink", "pre_sink_balance", preSinkBalance - cost, cost, preSinkBalance, source);
}

void Resource::SendSourceEvent(int preSourceBalance, int amount, const std::string& source) {
    QueueBaseReport("resource_source", "pre_source_balance", preSourceBalance + amount, amount,
                    preSourceBalance, source);
}

void Resource_SoftCurrency::OnEnable() {
    Resource::OnEnable();
    if (_onSystemsInitialized && _storageSystem)
        systemsSub_ = _onSystemsInitialized->Subscribe([this] { ApplyStartBalance(); });
}

void Resource_SoftCurrency::OnDisable() {
    // The callback captures this, so it is dropped before the base class shuts down.
    systemsSub_.Reset();
    Resource::OnDisable();
}

void Resource_SoftCurrency::ApplyStartBalance() {
    // Only a first start: a stored balance stands, even 0.
    if (_storageSystem->loaded() || _storageSystem->migrated) return;
    // A direct write, so the starting balance is not reported as an award.
    SetValue(_start ? _start->Value() : _defaultValue);
}

}  // namespace kestro
