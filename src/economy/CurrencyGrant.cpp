/*
 * Raises the currencies, then writes the grant's record, then saves once, an order that lets the
 * single save take in both.
 */
#include "economy/CurrencyGrant.h"

#include "economy/Resource.h"
#include "foundation/StorageSystem.h"

namespace kestro {

void CurrencyGrant::Credit(Resource& currency, int amount, const std::string& source, IntVariable& record) {
    Credit({{&currency, amount}}, source, [&record] { record.SetValue(record.Value() + 1); });
}

void CurrencyGrant::Credit(const std::vector<Line>& lines, const std::string& source,
                           const std::function<void()>& writeRecord) {
    // A line without a currency is skipped; the record is still written.
    for (const Line& line : lines)
        if (line.currency) line.currency->Award(line.amount, source);
    if (writeRecord) writeRecord();
    _storageSystem->SaveAll();
}

}  // namespace kestro
