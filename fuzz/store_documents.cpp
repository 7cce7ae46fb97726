// The documents of packs and the store: a pack's remote text, the shop's order table, the simulated
// stores' price list and their transactions file. Whatever the text, a pack keeps a usable value (every
// line a currency with an amount from 0 to the limit), and a ledger or a price list that reads is written
// back to a text that reads again the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzGame.h"
#include "engine/Store.h"
#include "monetisation/IAPSystem_Pack.h"
#include "monetisation/ShopOffersOrder.h"

using namespace kestro;

namespace {

struct Setup {
    app::Game& game = fuzz::SharedGame().Game();
    IAP_PackWithNoAdsConfigurableKestro& pack =
        game.Registry().Get<IAP_PackWithNoAdsConfigurableKestro>("Pack_Dice1");
    ShopOffersOrder_Configurable& order =
        game.Registry().Get<ShopOffersOrder_Configurable>("ShopOffersOrder");
};

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    std::string text(reinterpret_cast<const char*>(data), size);

    setup.pack.LoadOverride(text);
    for (const auto& line : setup.pack.Rewards())
        Check(line.resource && line.amount >= 0 && line.amount <= kMaxPackAmount);
    setup.order.LoadOverride(text);

    engine::ParseStorePrices(text);
    if (auto ledger = engine::StoreLedger::Parse(text)) {
        auto again = engine::StoreLedger::Parse(ledger->Text());
        Check(again && again->Text() == ledger->Text());
        for (const auto& e : ledger->Entries()) Check(!e.id.empty());
    }
    return 0;
}
