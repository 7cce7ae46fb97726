#pragma once
// The dice skin as an inventory item, so that a reward line grants a skin by its id:
// {"item": "dice_skin", "amount": 1, "id": 17} is DiceCollectionHandler::UnlockDice(17).
#include <string>

#include "economy/Item.h"

namespace kestro {

class DiceCollectionHandler;

class DiceSkinItem : public SpecialItem {
  public:
    Required<DiceCollectionHandler> _diceCollectionHandler{"_diceCollectionHandler"};

    // The name of the skin's preview picture; empty for an id the catalogue does not list.
    std::string GetSpriteIcon(int id) const override;
    void Collect(int id) override;
    bool HasItem(int id) const override;
};

}  // namespace kestro
