#pragma once
// The currencies' icons, drawn by the game itself: a die face for dice, a gold coin for coins. The bar
// and the fly-in's particles share them; reward icons find theirs by the item's sprite name.
#include <memory>
#include <string>

#include "engine/scene/Graphic.h"
#include "foundation/Asset.h"

namespace kestro {

class CurrencyIcons : public Asset {
  public:
    std::shared_ptr<engine::Sprite> dice;
    std::shared_ptr<engine::Sprite> coins;
    std::shared_ptr<engine::Sprite> tickets;
    std::shared_ptr<engine::Sprite> chest;

    // Draws both at `size` pixels a side.
    void Draw(int size = 64);
    // The icon of a currency by its item's sprite or icon name ("sprite_coins", "icon_dice"); null for
    // any other name.
    std::shared_ptr<engine::Sprite> Find(const std::string& spriteName) const;
};

}  // namespace kestro
