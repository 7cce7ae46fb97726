#pragma once
// Generated dice-skin pictures: the look of a skin that has no authored texture, drawn from its id
// alone, so that every skin looks different. Skin 0 is the plain white die with dark pips.
//
// A skin texture is a strip of seven square cells, left to right: the blank face, then faces 1 to 6.
//
//   engine::ImageData strip = DiceSkinPainter::Atlas(17);    // 7 cells of 96 pixels
//   engine::ImageData small = DiceSkinPainter::Preview(17);  // one face for lists and rewards
#include <cstdint>

#include "engine/ImageData.h"

namespace kestro {

class DiceSkinPainter {
  public:
    static constexpr int kCells = 7;  // the blank face and faces 1 to 6
    static constexpr int kCellSize = 96;
    static constexpr int kPreviewSize = 48;

    struct Rgb {
        uint8_t r = 0, g = 0, b = 0;
        bool operator==(const Rgb&) const = default;
    };
    struct Look {
        Rgb body, edge, pip, accent;
        int pattern = 0;  // 0 plain, 1 diagonal stripes, 2 two-tone
        bool operator==(const Look&) const = default;
    };
    static Look LookOf(int id);

    // One face (0 blank, 1 to 6) of `size` pixels on a transparent ground.
    static engine::ImageData Face(int id, int face, int size);
    static engine::ImageData Atlas(int id, int cell = kCellSize);
    static engine::ImageData Preview(int id) { return Face(id, 5, kPreviewSize); }
};

}  // namespace kestro
