// A remote text for the dice-skin catalogue, as a fetch or an audience override delivers it, and the
// catalogue's start on it. Whatever the text, the catalogue lists each skin once under the address its
// id spells, at a price of 0 or more, in display order, and the equipped skin is one it lists or the
// default; the document written back reads again as the same value.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "FuzzGame.h"
#include "economy/DiceCollectionHandler.h"
#include "economy/EconomyContent.h"

using namespace kestro;

namespace {

struct Setup {
    app::Game& game = fuzz::SharedGame().Game();
    DiceCollectionVariable_Configurable& document =
        game.Registry().Get<DiceCollectionVariable_Configurable>(economy_assets::DiceCollection);
    DiceCollectionHandler& dice =
        game.Registry().Get<DiceCollectionHandler>(economy_assets::DiceCollectionHandler);
    StringVariable& selected = game.Registry().Get<StringVariable>(economy_assets::SelectedDice);
};

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    std::string text(reinterpret_cast<const char*>(data), size);
    setup.document.LoadOverride(text);
    Check(CustomSerializer_DiceCollectionData::Deserialize(setup.document.DisplayValue()) ==
          setup.document.Value());
    setup.selected.MutableValue() = text.substr(0, 16);
    setup.dice.Initialize();

    std::set<std::string> seen;
    for (int i = 0; i < setup.dice.DiceCount(); ++i) {
        const std::string address = setup.dice.GetDiceAddressByIndex(i);
        auto id = DiceCollectionHandler::DiceId(address);
        Check(id && DiceCollectionHandler::GetDiceAddressById(*id) == address);
        Check(seen.insert(address).second);
        const DiceInfo* info = setup.dice.GetDiceInfo(address);
        Check(info && info->coins >= 0);
        if (i > 0) {
            const DiceInfo* before = setup.dice.GetDiceInfo(setup.dice.GetDiceAddressByIndex(i - 1));
            Check(before->IsSpecialDice() <= info->IsSpecialDice());
        }
    }
    Check(setup.dice.ContainsDice(setup.selected.Value()) ||
          setup.selected.Value() == DiceCollectionHandler::DefaultDice);
    Check(setup.dice.UnlockedListedCount() <= setup.dice.DiceCount());
    // What the start queued (a repaired skin's notice, its texture) runs, so nothing piles up.
    setup.game.Loop().Frames(1);
    return 0;
}
