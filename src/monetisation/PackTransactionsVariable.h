#pragma once
// The persisted record of the store's transactions the game has seen: which pack each one was for, and
// whether it was granted. A confirmed transaction is recorded before it is granted, so that a kill in
// between leaves "not granted", which the next start grants.
#include <string>
#include <vector>

#include "engine/Json.h"
#include "foundation/Variables.h"

namespace kestro {

struct PackTransaction {
    std::string id;
    std::string pack;
    bool granted = false;
};

struct PackTransactions {
    std::vector<PackTransaction> transactions;
};

void to_json(engine::OrderedJson& j, const PackTransaction& t);
void from_json(const engine::OrderedJson& j, PackTransaction& t);
void to_json(engine::OrderedJson& j, const PackTransactions& t);
void from_json(const engine::OrderedJson& j, PackTransactions& t);

class PackTransactionsVariable : public JsonVariable<PackTransactions> {
  public:
    // Granted records beyond this many are dropped, oldest first: the store never hands back a
    // transaction it was told was finished, so old ones are only history.
    static constexpr size_t kKeptGranted = 200;

    const PackTransaction* Find(const std::string& id) const;
    void Record(const std::string& id, const std::string& pack);
    void MarkGranted(const std::string& id);
};

}  // namespace kestro
