/*
 * Stores purchases as a JSON list that grows only at the end. Both AddPurchase overloads copy the
 * current value, append and pass the result to SetValue.
 */
#include "monetisation/PurchasesDataVariable.h"

namespace kestro {

void to_json(engine::OrderedJson& j, const PurchaseData& d) {
    j = engine::OrderedJson::object();
    // Pack code and price are written together or not at all. A record added with only a time is
    // saved as its purchaseTimeStamp alone and reads back with an empty code and price 0.
    if (!d.packCode.empty()) j["packCode"] = d.packCode;
    j["purchaseTimeStamp"] = d.purchaseTimeStamp;
    if (!d.packCode.empty()) j["price"] = d.price;
}

void from_json(const engine::OrderedJson& j, PurchaseData& d) {
    if (auto it = j.find("packCode"); it != j.end() && !it->is_null()) d.packCode = it->get<std::string>();
    engine::ReadJsonIntegerMember(j, "purchaseTimeStamp", d.purchaseTimeStamp);
    if (auto it = j.find("price"); it != j.end() && !it->is_null()) d.price = it->get<float>();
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
    // The values fill the struct by position, so reordering PurchaseData's fields would change
    // what is stored here.
    data.purchasesData.push_back({{}, unixSeconds, 0});
    SetValue(std::move(data));
}

void PurchasesDataVariable::AddPurchase(const std::string& packCode, int64_t unixSeconds, float price) {
    PurchasesData data = Value();
    data.purchasesData.push_back({packCode, unixSeconds, price});
    SetValue(std::move(data));
}

}  // namespace kestro
