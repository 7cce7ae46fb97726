/*
 * Loads the price list and the ledger from JSON, and carries a simulated purchase from its chosen
 * outcome to the game's callback. Resolve enters a confirmed or pending purchase in the ledger,
 * which saves itself, and then posts the answer. Finish takes the entry out again. Entries still
 * confirmed in the ledger are posted when a listener is set, so the ledger must be updated before
 * anything is posted.
 */
#include "engine/Store.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/EngineLog.h"
#include "engine/Json.h"
#include "engine/PrivateFile.h"

namespace kestro::engine {

namespace {
// A price list or a ledger larger than this is not one of ours.
constexpr size_t kMaxDocumentBytes = 1 << 20;

// The size is checked before parsing: 1048576 bytes pass, one more is refused. A root such as []
// is refused too, because callers look up members by name.
std::optional<Json> ParseDocument(std::string_view text, std::string* why) {
    if (text.size() > kMaxDocumentBytes) {
        if (why) *why = "the document is " + std::to_string(text.size()) + " bytes, more than allowed";
        return std::nullopt;
    }
    auto doc = ParseJson(text, why);
    if (doc && !doc->is_object()) {
        if (why) *why = "the document is not an object";
        return std::nullopt;
    }
    return doc;
}

// An empty file gives an empty string, not none, so it still goes to the parser.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

const char* ToString(PurchaseOutcome outcome) {
    switch (outcome) {
        case PurchaseOutcome::Confirmed:
            return "confirmed";
        case PurchaseOutcome::Cancelled:
            return "cancelled";
        case PurchaseOutcome::Failed:
            return "failed";
        case PurchaseOutcome::Pending:
            return "pending";
    }
    return "?";
}

// Matching is exact and case-sensitive. These are not the words of ToString: "confirmed" gives
// none here.
std::optional<PurchaseOutcome> PurchaseOutcomeFromWord(std::string_view word) {
    if (word == "confirm") return PurchaseOutcome::Confirmed;
    if (word == "cancel") return PurchaseOutcome::Cancelled;
    if (word == "fail") return PurchaseOutcome::Failed;
    if (word == "pending") return PurchaseOutcome::Pending;
    return std::nullopt;
}

// A missing "products" fails the whole list, while a bad entry costs only itself: {"products":
// {"a": "1", "b": 2}} gives just "a".
std::optional<std::map<std::string, std::string>> ParseStorePrices(std::string_view text, std::string* why) {
    auto doc = ParseDocument(text, why);
    if (!doc) return std::nullopt;
    auto products = doc->find("products");
    if (products == doc->end() || !products->is_object()) {
        if (why) *why = "\"products\" is missing or not an object";
        return std::nullopt;
    }
    std::map<std::string, std::string> prices;
    for (auto it = products->begin(); it != products->end(); ++it)
        if (it->is_string() && !it.key().empty()) prices[it.key()] = it->get<std::string>();
    return prices;
}

std::map<std::string, std::string> LoadStorePrices(const std::string& path, EngineLog* log) {
    // Stays as the logged reason when the file cannot be opened; a failed parse overwrites it.
    std::string why = "cannot be read";
    if (auto text = ReadFile(path))
        if (auto prices = ParseStorePrices(*text, &why)) return *prices;
    if (log) log->Error("store prices " + QuoteForLog(path) + ": " + why + "; no product can be bought");
    return {};
}

StoreLedger::StoreLedger(std::string path, EngineLog* log) : path_(std::move(path)), log_(log) {
    if (path_.empty()) return;
    auto text = ReadFile(path_);
    if (!text) return;  // no transaction yet
    std::string why;
    // Only the counter and entries are taken over. The parsed ledger has an empty path and no log,
    // so assigning it whole would turn Save into a no-op.
    if (auto parsed = Parse(*text, &why)) {
        next_ = parsed->next_;
        entries_ = std::move(parsed->entries_);
        return;
    }
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".bad", ec);
    if (log_) log_->Error("store transactions " + QuoteForLog(path_) + ": " + why + "; set aside");
}

// Lenient inside a valid object: without a positive integer "next" the counter stays 1, and
// without a "transactions" array the ledger is empty. An entry whose "pending" is absent or not a
// boolean counts as confirmed.
std::optional<StoreLedger> StoreLedger::Parse(std::string_view text, std::string* why) {
    auto doc = ParseDocument(text, why);
    if (!doc) return std::nullopt;
    StoreLedger ledger;
    auto next = doc->find("next");
    if (next != doc->end())
        if (auto n = JsonToInteger<int64_t>(*next); n && *n > 0) ledger.next_ = *n;
    auto list = doc->find("transactions");
    if (list == doc->end() || !list->is_array()) return ledger;
    for (const Json& t : *list) {
        if (!t.is_object()) continue;
        auto id = t.find("id"), product = t.find("product"), pending = t.find("pending");
        if (id == t.end() || !id->is_string() || id->get<std::string>().empty()) continue;
        if (product == t.end() || !product->is_string()) continue;
        Entry e{id->get<std::string>(), product->get<std::string>(),
                pending != t.end() && pending->is_boolean() && pending->get<bool>()};
        ledger.entries_.push_back(std::move(e));
    }
    return ledger;
}

std::string StoreLedger::Text() const {
    Json doc = Json::object();
    doc["next"] = next_;
    doc["transactions"] = Json::array();
    for (const Entry& e : entries_)
        doc["transactions"].push_back({{"id", e.id}, {"product", e.productId}, {"pending", e.pending}});
    return DumpCompact(doc);
}

// A new ledger gives "sim-1" and leaves the counter at 2. The counter is saved with the entries,
// so removing an entry does not free its number.
StoreLedger::Entry StoreLedger::Add(const std::string& productId, bool pending) {
    Entry e{"sim-" + std::to_string(next_++), productId, pending};
    entries_.push_back(e);
    Save();
    return e;
}

// The flag is cleared before the copy is taken, so the returned entries already read as confirmed.
// With nothing pending the file is not written.
std::vector<StoreLedger::Entry> StoreLedger::ConfirmPending() {
    std::vector<Entry> confirmed;
    for (Entry& e : entries_)
        if (e.pending) {
            e.pending = false;
            confirmed.push_back(e);
        }
    if (!confirmed.empty()) Save();
    return confirmed;
}

// False for an unknown id and also for one already confirmed; neither writes the file.
bool StoreLedger::Confirm(const std::string& id) {
    for (Entry& e : entries_)
        if (e.id == id && e.pending) {
            e.pending = false;
            Save();
            return true;
        }
    return false;
}

void StoreLedger::Remove(const std::string& id) {
    auto before = entries_.size();
    std::erase_if(entries_, [&](const Entry& e) { return e.id == id; });
    if (entries_.size() != before) Save();
}

void StoreLedger::Save() {
    if (path_.empty()) return;
    // The whole record to a fresh file, then one rename: a kill leaves the old record or the new one.
    const std::string fresh = path_ + ".new";
    std::error_code ec;
    // Clears what an interrupted save may have left under this name. A missing file is no error
    // here.
    std::filesystem::remove(fresh, ec);
    std::string error;
    bool ok = CreatePrivateFile(fresh, &error);
    if (ok) {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << Text();
        // Buffered text may fail to reach the file only at the flush, so the stream is tested
        // after it. The rename waits for that result, otherwise a partial file could replace the
        // good record.
        out.flush();
        ok = bool(out);
        out.close();
        if (ok) std::filesystem::rename(fresh, path_, ec);
        ok = ok && !ec;
    }
    if (!ok && log_)
        log_->Error("store transactions " + QuoteForLog(path_) + " could not be written " + error);
}

// Confirms through the ledger directly, since no listener can be set yet; SetTransactionListener
// hands these entries over later.
SimulatedStore::SimulatedStore(Post post, std::map<std::string, std::string> prices, std::string ledgerPath,
                               EngineLog* log)
    : post_(std::move(post)), log_(log), prices_(std::move(prices)), ledger_(std::move(ledgerPath), log) {
    // This is a later start for whatever was left pending: its payment has cleared.
    ledger_.ConfirmPending();
}

std::string SimulatedStore::PriceText(const std::string& productId) const {
    auto it = prices_.find(productId);
    return it == prices_.end() ? std::string() : it->second;
}

// Each call posts every confirmed entry still in the ledger, so setting a listener twice before
// Finish delivers the same transaction twice. An empty function just removes the listener.
void SimulatedStore::SetTransactionListener(std::function<void(const StoreTransaction&)> listener) {
    listener_ = std::move(listener);
    if (!listener_) return;
    for (const StoreLedger::Entry& e : ledger_.Entries())
        if (!e.pending) Deliver({e.id, e.productId});
}

void SimulatedStore::Finish(const std::string& transactionId) {
    finished_.push_back(transactionId);
    ledger_.Remove(transactionId);
}

// The ledger is changed and saved before delivery, so a kill in between leaves a confirmed entry
// for the next start to hand over.
int SimulatedStore::ConfirmPending() {
    auto confirmed = ledger_.ConfirmPending();
    for (const StoreLedger::Entry& e : confirmed) Deliver({e.id, e.productId});
    return int(confirmed.size());
}

// The transaction is captured by value because callers pass temporaries. The listener is looked up
// when the posted function runs: a replaced one receives nothing, and with none set the entry
// simply stays in the ledger. The store must outlive what it posts here.
void SimulatedStore::Deliver(const StoreTransaction& t) {
    post_([this, t] {
        if (listener_) listener_(t);
    });
}

// Confirmed for a product without a price becomes Failed, with an empty transaction id and no
// ledger entry. Cancelled and Failed pass unchanged for any product.
void SimulatedStore::Resolve(const std::string& productId, PurchaseOutcome outcome,
                             std::function<void(const PurchaseResult&)> onResult) {
    PurchaseResult result{outcome, productId, {}};
    if (PriceText(productId).empty() &&
        (outcome == PurchaseOutcome::Confirmed || outcome == PurchaseOutcome::Pending))
        result.outcome = PurchaseOutcome::Failed;  // an unknown product cannot be sold
    if (result.outcome == PurchaseOutcome::Confirmed || result.outcome == PurchaseOutcome::Pending)
        result.transactionId = ledger_.Add(productId, result.outcome == PurchaseOutcome::Pending).id;
    Log("store purchase of " + QuoteForLog(productId) + ": " + ToString(result.outcome));
    // Holds its own callback and result and does not touch the store, unlike Deliver.
    post_([onResult = std::move(onResult), result] {
        if (onResult) onResult(result);
    });
}

void SimulatedStore::Log(const std::string& line) const {
    if (log_) log_->Info(line);
}

// The request is recorded even when held. A held purchase takes the value nextOutcome has at
// Complete, not the one it has now.
void HeadlessStore::Purchase(const std::string& productId,
                             std::function<void(const PurchaseResult&)> onResult) {
    purchases.push_back(productId);
    if (hold) {
        held_.emplace_back(productId, std::move(onResult));
        return;
    }
    Resolve(productId, nextOutcome, std::move(onResult));
}

int HeadlessStore::Complete() {
    // The list is moved out first, so a purchase held while these are being resolved joins a new
    // list instead of disturbing the loop. The count stays right because only the callbacks are
    // moved out of the elements.
    auto held = std::move(held_);
    held_.clear();
    for (auto& [product, onResult] : held) Resolve(product, nextOutcome, std::move(onResult));
    return int(held.size());
}

}  // namespace kestro::engine
