#pragma once
// One reward slot: the line's currency icon under its holder and the amount with a prefix ("+10").
//
//   slot.SetItemEntry(Kestro::ItemEntry{"coins", 10});   // stores the line and redraws
//   slot.ItemEntry()->amount *= 2; slot.UpdateView();
#include <optional>
#include <string>

#include "economy/KestroItemEntry.h"
#include "engine/scene/Node.h"
#include "foundation/Reference.h"

namespace kestro {

class CurrencyIcons;
class Items;

namespace engine {
class Text;
}

namespace Kestro {

class UI_ItemContainer : public engine::Component {
  public:
    Required<engine::Node> _itemHolder{"_itemHolder"};
    Required<engine::Text> _textAmount{"_textAmount"};
    Required<kestro::Items> _items{"_items"};
    Required<CurrencyIcons> _icons{"_icons"};
    std::string prefix = "+";

    // Stores the line; a line redraws the slot, none leaves it as it is.
    void SetItemEntry(std::optional<Kestro::ItemEntry> entry);
    std::optional<Kestro::ItemEntry>& ItemEntry() { return _itemEntry; }
    void UpdateView();

    bool WantsUpdate() const override { return false; }

  private:
    std::optional<Kestro::ItemEntry> _itemEntry;
};

}  // namespace Kestro
}  // namespace kestro
