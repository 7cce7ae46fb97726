#pragma once
// The in-app purchase store: a product's localized price text, and purchases that report once, on the
// main thread, how they ended.
//
//   if (store.PriceText("dice_pack_1").empty()) ...          // unknown: not buyable
//   store.SetTransactionListener([](const StoreTransaction& t) { grant t.productId; store.Finish(t.id); });
//   store.Purchase("dice_pack_1", [](const PurchaseResult& r) { if (r.outcome == Confirmed) ... });
//
// A confirmed transaction stays unfinished until the game calls Finish: until then every start hands it
// to the transaction listener again, so a purchase paid for is never lost to a kill between the store's
// answer and the grant. A pending purchase is confirmed later (in this run or a later one) through the
// same listener.
//
// Two implementations, both simulated and both keeping their transactions in a file of the data folder:
// HeadlessStore below (tests, or a game option, choose each outcome) and PlaceholderStore
// (StorePlaceholder.h: the desktop's overlay with its Buy, Cancel and tester buttons).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestro::engine {

class EngineLog;

enum class PurchaseOutcome { Confirmed, Cancelled, Failed, Pending };
const char* ToString(PurchaseOutcome outcome);
// "confirm", "cancel", "fail", "pending" (the game option's words); none for anything else.
std::optional<PurchaseOutcome> PurchaseOutcomeFromWord(std::string_view word);

struct PurchaseResult {
    PurchaseOutcome outcome = PurchaseOutcome::Cancelled;
    std::string productId;
    // Set when confirmed or pending.
    std::string transactionId;
};

struct StoreTransaction {
    std::string id;
    std::string productId;
};

class StoreService {
  public:
    virtual ~StoreService() = default;
    // The localized price text; empty when the product is unknown (it cannot be bought).
    virtual std::string PriceText(const std::string& productId) const = 0;
    // Starts a purchase; `onResult` runs exactly once, on the main thread, never inside this call.
    virtual void Purchase(const std::string& productId,
                          std::function<void(const PurchaseResult&)> onResult) = 0;
    // Confirmed transactions that reach the game outside a purchase's answer: the unfinished ones (handed
    // over on the main thread soon after the listener is set) and pending ones confirmed later.
    virtual void SetTransactionListener(std::function<void(const StoreTransaction&)> listener) = 0;
    // The game has granted the transaction: it never returns again.
    virtual void Finish(const std::string& transactionId) = 0;
};

// The price list of the simulated stores: {"products": {"<product id>": "<price text>", ...}}. Entries
// that are not text are skipped; none when the text is not such a document (`why` says what is wrong).
std::optional<std::map<std::string, std::string>> ParseStorePrices(std::string_view text,
                                                                   std::string* why = nullptr);
// The price list of a file; empty (logged) when it cannot be read or parsed: nothing is buyable then.
std::map<std::string, std::string> LoadStorePrices(const std::string& path, EngineLog* log = nullptr);

// The simulated stores' record of transactions not yet finished, in its own file:
// {"next": <the next id number>, "transactions": [{"id", "product", "pending"}...]}. Written whole to a
// fresh file that replaces the old one, so a kill leaves either the old or the new record.
class StoreLedger {
  public:
    struct Entry {
        std::string id;
        std::string productId;
        bool pending = false;
    };

    // `path` empty: kept in memory only. A file that cannot be read as a ledger is logged and set aside
    // (renamed with ".bad"): a bad file must not stop purchases, and its text stays for a look.
    explicit StoreLedger(std::string path, EngineLog* log = nullptr);

    // Parses a ledger's text; none when it is not one. Entries without an id or product are skipped.
    static std::optional<StoreLedger> Parse(std::string_view text, std::string* why = nullptr);

    const std::vector<Entry>& Entries() const { return entries_; }
    // A new transaction, written before it is reported.
    Entry Add(const std::string& productId, bool pending);
    // Pending ones become confirmed; returns them.
    std::vector<Entry> ConfirmPending();
    bool Confirm(const std::string& id);
    void Remove(const std::string& id);
    std::string Text() const;

  private:
    StoreLedger() = default;
    void Save();
    std::string path_;
    EngineLog* log_ = nullptr;
    int64_t next_ = 1;
    std::vector<Entry> entries_;
};

// What both simulated stores share: prices, the ledger (pending purchases are confirmed by the next
// start, as a store does once the payment clears), answers posted to the main thread, and the listener.
class SimulatedStore : public StoreService {
  public:
    using Post = std::function<void(std::function<void()>)>;
    // `post` runs a function on the main thread at its next turn. `ledgerPath` empty: memory only.
    SimulatedStore(Post post, std::map<std::string, std::string> prices, std::string ledgerPath,
                   EngineLog* log = nullptr);

    std::string PriceText(const std::string& productId) const override;
    void SetTransactionListener(std::function<void(const StoreTransaction&)> listener) override;
    void Finish(const std::string& transactionId) override;

    void SetPrice(const std::string& productId, std::string text) { prices_[productId] = std::move(text); }
    const StoreLedger& Ledger() const { return ledger_; }
    // Pending purchases confirmed in this run: each reaches the listener. Returns how many.
    int ConfirmPending();
    // Transactions finished by the game, in order.
    const std::vector<std::string>& Finished() const { return finished_; }

  protected:
    // Ends a purchase: records a confirmed or pending one first, then posts the answer.
    void Resolve(const std::string& productId, PurchaseOutcome outcome,
                 std::function<void(const PurchaseResult&)> onResult);
    void Log(const std::string& line) const;
    Post post_;
    EngineLog* log_;

  private:
    void Deliver(const StoreTransaction& t);
    std::map<std::string, std::string> prices_;
    StoreLedger ledger_;
    std::function<void(const StoreTransaction&)> listener_;
    std::vector<std::string> finished_;
};

// The test double: a test, or the game option for scripts, chooses how each purchase ends. Answers are
// posted at once, or held until Complete().
class HeadlessStore final : public SimulatedStore {
  public:
    using SimulatedStore::SimulatedStore;

    PurchaseOutcome nextOutcome = PurchaseOutcome::Confirmed;
    bool hold = false;
    // The products asked for, in order.
    std::vector<std::string> purchases;

    void Purchase(const std::string& productId, std::function<void(const PurchaseResult&)> onResult) override;
    // Ends the held purchases with `nextOutcome`; returns how many.
    int Complete();
    size_t Held() const { return held_.size(); }

  private:
    std::vector<std::pair<std::string, std::function<void(const PurchaseResult&)>>> held_;
};

}  // namespace kestro::engine
