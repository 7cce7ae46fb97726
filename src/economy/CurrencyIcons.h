#pragma once
// The currencies' icons, drawn by the game itself: a die face for dice, a gold coin for coins. The bar
// and the fly-in's particles share them.
#include <memory>

#include "engine/scene/Graphic.h"
#include "foundation/Asset.h"

namespace kestro {

class CurrencyIcons : public Asset {
  public:
    std::shared_ptr<engine::Sprite> dice;
    std::shared_ptr<engine::Sprite> coins;

    // Draws both at `size` pixels a side.
    void Draw(int size = 64);
};

}  // namespace kestro
