#pragma once
// The shop's order of pack views, keyed by pack code: {"Offers": {"dice_pack_2": 1, "dice_pack_1": 2}}.
// Codes missing from the table count as 0. A remote text that cannot be used keeps the last good table
// (logged); an empty one restores the default.
#include <map>
#include <string>

#include "engine/Json.h"
#include "foundation/ConfigurableVariables.h"

namespace kestro {

struct ShopOffersOrder {
    std::map<std::string, int> Offers;
    int OrderOf(const std::string& code) const {
        auto it = Offers.find(code);
        return it == Offers.end() ? 0 : it->second;
    }
};

void to_json(engine::OrderedJson& j, const ShopOffersOrder& o);
void from_json(const engine::OrderedJson& j, ShopOffersOrder& o);

inline constexpr size_t kMaxShopOrderText = 64 * 1024;
inline constexpr size_t kMaxShopOrderEntries = 512;
// False (with why) when `text` is not an order table: bad JSON, no "Offers" object, an order that is not
// a whole number, too many entries.
bool ParseShopOffersOrder(const std::string& text, ShopOffersOrder& out, std::string& why);

class ShopOffersOrder_Configurable : public Configurable<JsonVariable<ShopOffersOrder>> {
  protected:
    void ApplyRemote(const std::string& text) override;
    bool AcceptsOverride(const std::string& text, std::string& why) const override {
        ShopOffersOrder order;
        return ParseShopOffersOrder(text, order, why);
    }
};

}  // namespace kestro
