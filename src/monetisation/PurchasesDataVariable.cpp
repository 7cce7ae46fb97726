#include "monetisation/PurchasesDataVariable.h"

namespace kestro {

void to_json(engine::OrderedJson& j, const PurchaseData& d) {
    j = engine::OrderedJson::object();
    j["purchaseTimeStamp"] = d.purchaseTimeStamp;
}

void from_json(const engine::OrderedJson& j, PurchaseData& d) {
    engine::ReadJsonIntegerMember(j, "purchaseTimeStamp", d.purchaseTimeStamp);
}

void to_json(engine::OrderedJson& j, const PurchasesData& d) {
    j = engine::OrderedJson::object();
    j["purchasesData"] = d.purchasesData;
}

void from_json(const engine::OrderedJson& j, PurchasesData& d) {
    if (auto it = j.find("purchasesData"); it != j.end() && !it->is_null())
        d.purchasesData = it->get<std::vector<PurchaseData>>();
}

void PurchasesDataVariable::AddPurchase(int64_t unixSeconds) {
    PurchasesData data = Value();
    data.purchasesData.push_back({unixSeconds});
    SetValue(std::move(data));
}

}  // namespace kestro
