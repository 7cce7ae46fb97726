#include "monetisation/IAPSystem.h"

#include "economy/Resource.h"
#include "engine/Clock.h"
#include "engine/EngineLog.h"
#include "foundation/Dispatcher.h"
#include "foundation/GameContext.h"
#include "foundation/StorageSystem.h"
#include "monetisation/IAPSystem_Pack.h"
#include "monetisation/PurchasesDataVariable.h"

namespace kestro {

void IAPSystem::OnEnable() {
    if (_onSystemsInitialized) initializedSub_ = _onSystemsInitialized->Subscribe([this] { ServeStore(); });
}

void IAPSystem::OnDisable() {
    initializedSub_.Reset();
    if (store_ && serving_) store_->SetTransactionListener(nullptr);
    serving_ = false;
}

void IAPSystem::ServeStore() {
    if (!store_ || serving_) return;
    serving_ = true;
    // The stored records are loaded by now: what the store hands back can be told granted or not.
    store_->SetTransactionListener([this](const engine::StoreTransaction& t) { Confirm(t); });
}

std::string IAPSystem::LocalizedPriceString(const std::string& code) const {
    return store_ && !code.empty() ? store_->PriceText(code) : std::string();
}

IAPSystem_Pack* IAPSystem::FindPack(const std::string& code) const {
    for (IAPSystem_Pack* pack : _packs)
        if (pack && pack->Code() == code) return pack;
    return nullptr;
}

void IAPSystem::Buy(IAPSystem_Pack& pack, Answer answer, std::function<void(IAPSystem_Pack&)> beforeGrant) {
    const std::string code = pack.Code();
    if (!store_ || LocalizedPriceString(code).empty()) {
        Context().logging.Kestro().Error(
            "IAPSystem: the pack " + engine::QuoteForLog(code) + " is not sold by the store",
            LogSeverity::Warning);
        Context().dispatcher.RunOnMain([answer = std::move(answer), code] {
            if (answer) answer({engine::PurchaseOutcome::Failed, code, {}}, nullptr);
        });
        return;
    }
    store_->Purchase(code, [this, answer = std::move(answer),
                            beforeGrant = std::move(beforeGrant)](const engine::PurchaseResult& result) {
        std::optional<PackGrant> grant;
        // Only a confirmation reaches the grant: cancelled, failed and pending give nothing now.
        if (result.outcome == engine::PurchaseOutcome::Confirmed)
            grant = Confirm({result.transactionId, result.productId}, beforeGrant);
        if (answer) answer(result, grant ? &*grant : nullptr);
    });
}

std::optional<PackGrant> IAPSystem::Confirm(const engine::StoreTransaction& transaction,
                                            const std::function<void(IAPSystem_Pack&)>& beforeGrant) {
    if (transaction.id.empty()) {
        Context().logging.Kestro().Error("IAPSystem: a confirmation without a transaction id is refused");
        return std::nullopt;
    }
    if (const PackTransaction* seen = _transactions->Find(transaction.id); seen && seen->granted) {
        // Granted before the store heard it was finished (a kill in between): only finish it now.
        if (store_) store_->Finish(transaction.id);
        return std::nullopt;
    }
    IAPSystem_Pack* pack = FindPack(transaction.productId);
    if (!pack) {
        Context().logging.Kestro().Error("IAPSystem: the confirmed transaction " +
                                         engine::QuoteForLog(transaction.id) + " is for the unknown pack " +
                                         engine::QuoteForLog(transaction.productId) + "; kept unfinished");
        return std::nullopt;
    }
    // 1. The record, before any grant: a kill from here on leaves "not granted" for the next start.
    if (!_transactions->Find(transaction.id)) {
        _transactions->Record(transaction.id, pack->Code());
        _purchasesData->AddPurchase(pack->Code(), Context().clock.UtcNowSeconds(), pack->PriceUSD());
        _storageSystem->SaveAll();
    }
    // 2. The balances, the no-ads flag and days and "granted", in one commit.
    PackGrant grant;
    for (const auto& line : pack->Rewards())
        if (line.resource) grant.lines.push_back({line.resource, line.amount});
    if (beforeGrant) beforeGrant(*pack);
    pack->InstantAwardItems(kSource);
    _onPurchaseSucceeded->Invoke(pack->Code());
    _transactions->MarkGranted(transaction.id);
    _storageSystem->SaveAll();
    // 3. Only then may the store forget it.
    if (store_) store_->Finish(transaction.id);
    return grant;
}

}  // namespace kestro
