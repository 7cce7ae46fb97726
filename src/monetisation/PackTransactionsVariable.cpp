/*
 * Keeps the transaction list as one JSON value and changes it by copying, editing and calling
 * SetValue. Record appends an ungranted entry and trims old granted ones, MarkGranted sets the
 * flag by id, and Find searches the list in place.
 */
#include "monetisation/PackTransactionsVariable.h"

#include <algorithm>

namespace kestro {

void to_json(engine::OrderedJson& j, const PackTransaction& t) {
    j = engine::OrderedJson::object();
    j["id"] = t.id;
    j["pack"] = t.pack;
    j["granted"] = t.granted;
}

void from_json(const engine::OrderedJson& j, PackTransaction& t) {
    // The id is required: a missing or null one throws and fails the whole list, while the other
    // two members keep their defaults.
    t.id = j.at("id").get<std::string>();
    if (auto it = j.find("pack"); it != j.end() && !it->is_null()) t.pack = it->get<std::string>();
    if (auto it = j.find("granted"); it != j.end() && !it->is_null()) t.granted = it->get<bool>();
}

void to_json(engine::OrderedJson& j, const PackTransactions& t) {
    j = engine::OrderedJson::object();
    j["transactions"] = t.transactions;
}

void from_json(const engine::OrderedJson& j, PackTransactions& t) {
    if (auto it = j.find("transactions"); it != j.end() && !it->is_null())
        t.transactions = it->get<std::vector<PackTransaction>>();
}

// Gives null for an unknown id. Don't hold the pointer across Record or MarkGranted, which replace
// the list.
const PackTransaction* PackTransactionsVariable::Find(const std::string& id) const {
    for (const PackTransaction& t : Value().transactions)
        if (t.id == id) return &t;
    return nullptr;
}

void PackTransactionsVariable::Record(const std::string& id, const std::string& pack) {
    PackTransactions value = Value();
    value.transactions.push_back({id, pack, false});
    size_t granted = std::count_if(value.transactions.begin(), value.transactions.end(),
                                   [](const PackTransaction& t) { return t.granted; });
    // Ungranted entries are skipped, however old, because they still have to be granted. With 201
    // granted, the first granted one goes and the loop stops at 200.
    for (auto it = value.transactions.begin(); granted > kKeptGranted && it != value.transactions.end();)
        if (it->granted) {
            it = value.transactions.erase(it);
            --granted;
        } else {
            ++it;
        }
    SetValue(std::move(value));
}

void PackTransactionsVariable::MarkGranted(const std::string& id) {
    PackTransactions value = Value();
    for (PackTransaction& t : value.transactions)
        if (t.id == id) t.granted = true;
    SetValue(std::move(value));
}

}  // namespace kestro
