/*
 * Forwards the skin item's calls to the dice catalogue by numeric id, and builds an icon name only
 * for ids the catalogue contains.
 */
#include "economy/DiceSkinItem.h"

#include "economy/DiceCollectionHandler.h"

namespace kestro {

std::string DiceSkinItem::GetSpriteIcon(int id) const {
    if (!_diceCollectionHandler->ContainsDice(DiceCollectionHandler::GetDiceAddressById(id))) return {};
    return "dice_preview_" + std::to_string(id);
}

void DiceSkinItem::Collect(int id) {
    _diceCollectionHandler->UnlockDice(id);
}

bool DiceSkinItem::HasItem(int id) const {
    return _diceCollectionHandler->HasDice(id);
}

}  // namespace kestro
