/*
 * Turns a JSON text into a table of pack codes and whole numbers, and back. ApplyRemote sends
 * remote text through ParseShopOffersOrder, which checks size and shape before from_json reads the
 * entries, and calls SetValue only on success.
 */
#include "monetisation/ShopOffersOrder.h"

namespace kestro {

void to_json(engine::OrderedJson& j, const ShopOffersOrder& o) {
    j = engine::OrderedJson::object();
    j["Offers"] = engine::OrderedJson::object();
    for (const auto& [code, order] : o.Offers) j["Offers"][code] = order;
}

void from_json(const engine::OrderedJson& j, ShopOffersOrder& o) {
    // Cleared first, so a document without "Offers" gives an empty table, not the previous one.
    o.Offers.clear();
    auto it = j.find("Offers");
    if (it == j.end() || it->is_null()) return;
    for (auto e = it->begin(); e != it->end(); ++e) {
        std::string why;
        auto value = engine::JsonToInteger<int>(*e, &why);
        // Names the bad entry. ParseShopOffersOrder catches this and returns the message in `why`,
        // so one bad order rejects the whole table.
        if (!value) throw std::invalid_argument("\"" + e.key() + "\": " + why);
        o.Offers[e.key()] = *value;
    }
}

bool ParseShopOffersOrder(const std::string& text, ShopOffersOrder& out, std::string& why) {
    if (text.size() > kMaxShopOrderText) {
        why = "the text is longer than " + std::to_string(kMaxShopOrderText) + " characters";
        return false;
    }
    auto doc = engine::ParseOrderedJson(text, &why);
    if (!doc) return false;
    // On anything but an object, end() stands in for the result, and the test below rejects it.
    auto offers = doc->is_object() ? doc->find("Offers") : doc->end();
    if (!doc->is_object() || offers == doc->end() || !offers->is_object()) {
        why = "no \"Offers\" object";
        return false;
    }
    if (offers->size() > kMaxShopOrderEntries) {
        why = std::to_string(offers->size()) + " entries, more than " + std::to_string(kMaxShopOrderEntries);
        return false;
    }
    try {
        // Read into a local, so `out` stays untouched if an entry throws.
        ShopOffersOrder order;
        from_json(*doc, order);
        out = std::move(order);
        return true;
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
}

void ShopOffersOrder_Configurable::ApplyRemote(const std::string& text) {
    ShopOffersOrder order;
    std::string why;
    if (!ParseShopOffersOrder(text, order, why)) {
        // Keep the last good table: a broken document must not shuffle the shop.
        LogBadOverrideValue(*this, key, text, why);
        return;
    }
    SetValue(std::move(order));
}

}  // namespace kestro
