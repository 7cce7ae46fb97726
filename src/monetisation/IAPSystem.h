#pragma once
// The purchase system: sells packs through the platform's store and grants what the store confirms.
//
//   system.Buy(pack, [](const engine::PurchaseResult& r, const PackGrant* grant) { ... });
//
// Only a confirmation is granted, and exactly once whatever kills the game on the way:
//   1. the transaction's record (id, pack, not yet granted) and the purchase history commit;
//   2. the balances, the no-ads flag or days and the record's "granted" commit together, in one commit;
//   3. then the store is told the transaction is finished.
// A transaction the store hands back at start (or a pending one confirmed later) whose record is not
// granted is granted then through the pack's InstantAwardItems; one already granted is only finished.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Store.h"
#include "foundation/Events.h"
#include "foundation/Variables.h"
#include "monetisation/PackTransactionsVariable.h"

namespace kestro {

class IAPSystem_Pack;
class PurchasesDataVariable;
class Resource;
class StorageSystem;

// What a confirmed purchase granted: each currency line as it was credited.
struct PackGrant {
    struct Line {
        Resource* currency = nullptr;
        int amount = 0;
    };
    std::vector<Line> lines;
};

class IAPSystem : public Asset {
  public:
    using Answer = std::function<void(const engine::PurchaseResult&, const PackGrant* grant)>;
    static constexpr const char* kSource = "purchase";

    std::vector<IAPSystem_Pack*> _packs;
    Required<PurchasesDataVariable> _purchasesData{"_purchasesData"};
    Required<PackTransactionsVariable> _transactions{"_transactions"};
    Required<BoolVariable> _boughtNoAds{"_boughtNoAds"};
    Required<StorageSystem> _storageSystem{"_storageSystem"};
    // Announces the code of every granted pack (the no-ads packs give their days on it).
    Required<StringEvent> _onPurchaseSucceeded{"_onPurchaseSucceeded"};
    // Raised once the stored state is loaded: from then on the store's transactions are served.
    Required<SimpleEvent> _onSystemsInitialized{"_onSystemsInitialized"};

    // The platform's store; null: nothing is for sale.
    void SetStore(engine::StoreService* store) { store_ = store; }
    engine::StoreService* Store() const { return store_; }

    std::string LocalizedPriceString(const std::string& code) const;
    IAPSystem_Pack* FindPack(const std::string& code) const;
    // Asks the store for `pack`; `answer` runs once on the main thread, with the grant when confirmed.
    // A pack without a price (not sold) fails at once, on the next turn.
    // `beforeGrant` runs just before a confirmed pack's balances rise (the button holds the displayed
    // values there, for its count-up).
    void Buy(IAPSystem_Pack& pack, Answer answer, std::function<void(IAPSystem_Pack&)> beforeGrant = {});
    // Serves a confirmed transaction: records, grants once, finishes. Null when nothing was granted now
    // (already granted, or an unknown pack, which stays unfinished for a version that knows it).
    std::optional<PackGrant> Confirm(const engine::StoreTransaction& transaction,
                                     const std::function<void(IAPSystem_Pack&)>& beforeGrant = {});
    void SetBoughtNoAds() { _boughtNoAds->SetValue(true); }

    void OnEnable() override;
    void OnDisable() override;

  private:
    void ServeStore();
    engine::StoreService* store_ = nullptr;
    Subscription initializedSub_;
    bool serving_ = false;
};

}  // namespace kestro
