#pragma once
// The persisted purchase history, in purchase order.
//
//   auto& history = purchases.Value().purchasesData;
//   if (!history.empty()) int64_t last = history.back().purchaseTimeStamp;
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "foundation/Variables.h"

namespace kestro {

struct PurchaseData {
    // Empty in records of the time before packs were sold through the store.
    std::string packCode;
    // Unix seconds.
    int64_t purchaseTimeStamp = 0;
    // The pack's US-dollar price.
    float price = 0;
};

struct PurchasesData {
    std::vector<PurchaseData> purchasesData;
};

void to_json(engine::OrderedJson& j, const PurchaseData& d);
// Absent members keep their defaults; a member of the wrong type fails the record.
void from_json(const engine::OrderedJson& j, PurchaseData& d);
void to_json(engine::OrderedJson& j, const PurchasesData& d);
void from_json(const engine::OrderedJson& j, PurchasesData& d);

class PurchasesDataVariable : public JsonVariable<PurchasesData> {
  public:
    // Appends one purchase made at `unixSeconds`.
    void AddPurchase(int64_t unixSeconds);
    void AddPurchase(const std::string& packCode, int64_t unixSeconds, float price);
};

}  // namespace kestro
