#include "economy/CurrencyGrant.h"

#include "economy/Resource.h"
#include "foundation/StorageSystem.h"

namespace kestro {

void CurrencyGrant::Credit(Resource& currency, int amount, const std::string& source, IntVariable& record) {
    currency.Award(amount, source);
    record.SetValue(record.Value() + 1);
    if (_storageSystem) _storageSystem->SaveAll();
}

}  // namespace kestro
