/*
 * Draws dice pictures in memory from a numeric id, without reading a file. LookOf turns the id
 * into colours and a pattern, Face paints one side pixel by pixel with that look, and Atlas joins
 * the sides into a strip. No state is kept and no random source is used, so the same id gives the
 * same picture on each call.
 */
#include "economy/DiceSkinPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Math.h"

namespace kestro {

namespace {

// Scrambles the bits so that consecutive ids give unrelated bytes; LookOf reads a different part
// of the result for each property. A changed constant or shift would repaint the generated skins.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Takes h, s and v from 0 to 1. With h = 0.5, hp is 3 and x equals c, so green and blue come out
// equal: cyan.
DiceSkinPainter::Rgb FromHsv(float h, float s, float v) {
    float c = v * s, hp = h * 6.f, x = c * (1 - std::fabs(std::fmod(hp, 2.f) - 1));
    float r = 0, g = 0, b = 0;
    if (hp < 1)
        r = c, g = x;
    else if (hp < 2)
        r = x, g = c;
    else if (hp < 3)
        g = c, b = x;
    else if (hp < 4)
        g = x, b = c;
    else if (hp < 5)
        r = x, b = c;
    else
        r = c, b = x;
    float m = v - c;
    auto q = [m](float f) { return uint8_t(std::clamp((f + m) * 255.f + 0.5f, 0.f, 255.f)); };
    return {q(r), q(g), q(b)};
}

DiceSkinPainter::Rgb Scale(DiceSkinPainter::Rgb c, float k) {
    auto q = [k](uint8_t v) { return uint8_t(std::clamp(v * k, 0.f, 255.f)); };
    return {q(c.r), q(c.g), q(c.b)};
}

// A face outside 1 to 6 has no pips, which is how cell 0 comes out blank.
std::vector<engine::Vec2> Pips(int face, float size) {
    const float lo = size * 0.27f, mid = size * 0.5f, hi = size * 0.73f;
    switch (face) {
        case 1:
            return {{mid, mid}};
        case 2:
            return {{lo, lo}, {hi, hi}};
        case 3:
            return {{lo, lo}, {mid, mid}, {hi, hi}};
        case 4:
            return {{lo, lo}, {hi, lo}, {lo, hi}, {hi, hi}};
        case 5:
            return {{lo, lo}, {hi, lo}, {mid, mid}, {lo, hi}, {hi, hi}};
        case 6:
            return {{lo, lo}, {hi, lo}, {lo, mid}, {hi, mid}, {lo, hi}, {hi, hi}};
        default:
            return {};
    }
}

}  // namespace

DiceSkinPainter::Look DiceSkinPainter::LookOf(int id) {
    if (id == 0) return {{245, 245, 245}, {150, 150, 150}, {30, 30, 30}, {245, 245, 245}, 0};
    const uint64_t h = Mix(uint64_t(uint32_t(id)));
    // The hue walks the circle by the golden ratio, so neighbouring ids are far apart.
    const float hue = std::fmod(float(uint32_t(id)) * 0.61803398875f + float(h & 0xFF) / 2048.f, 1.f);
    // Saturation stays within 0.45 to 0.95 and value within 0.55 to 0.95, so no body turns grey or
    // nearly black.
    const float sat = 0.45f + float((h >> 8) & 0xFF) / 255.f * 0.5f;
    const float val = 0.55f + float((h >> 16) & 0xFF) / 255.f * 0.4f;
    Look look;
    look.body = FromHsv(hue, sat, val);
    look.edge = Scale(look.body, 0.6f);
    // Weighted brightness from 0 to 255: a body of 200, 200, 200 gives 200 and takes dark pips,
    // one of 100, 100, 100 takes light ones.
    const float luma = 0.299f * look.body.r + 0.587f * look.body.g + 0.114f * look.body.b;
    look.pip = luma > 140 ? Rgb{25, 25, 30} : Rgb{248, 248, 240};
    look.accent = FromHsv(std::fmod(hue + 0.5f, 1.f), sat, std::min(1.f, val + 0.1f));
    look.pattern = int((h >> 24) % 3);
    return look;
}

engine::ImageData DiceSkinPainter::Face(int id, int face, int size) {
    engine::ImageData img = engine::ImageData::Solid(size, size, 0, 0, 0, 0);
    const Look look = LookOf(id);
    const float r = size * 0.16f, pip = size * 0.09f, mid = size * 0.5f;
    const std::vector<engine::Vec2> pips = Pips(face, float(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance outside the rounded square's inner rectangle.
            float dx = std::max(0.f, std::fabs(x + 0.5f - mid) - (mid - r));
            // At size 100 the inner rectangle reaches 34 pixels from the centre and r is 16. Pixel
            // (0, 0) has dx = dy = 15.5, so d is about 21.9 and the corner stays transparent.
            float dy = std::max(0.f, std::fabs(y + 0.5f - mid) - (mid - r));
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            Rgb c = d > r - size * 0.03f ? look.edge : look.body;
            if (c == look.body) {
                // At size 96 a band is 12 steps of x + y wide: sums 0 to 11 keep the body colour,
                // 12 to 23 take the accent.
                if (look.pattern == 1 && ((x + y) * 8 / std::max(1, size)) % 2 == 1) c = look.accent;
                if (look.pattern == 2 && y > x) c = look.accent;
            }
            for (engine::Vec2 p : pips)
                if ((engine::Vec2{x + 0.5f, y + 0.5f} - p).Length() <= pip) c = look.pip;
            size_t i = (size_t(y) * size_t(size) + size_t(x)) * 4;
            img.rgba[i] = c.r;
            img.rgba[i + 1] = c.g;
            img.rgba[i + 2] = c.b;
            img.rgba[i + 3] = 255;
        }
    return img;
}

engine::ImageData DiceSkinPainter::Atlas(int id, int cell) {
    engine::ImageData atlas = engine::ImageData::Solid(cell * kCells, cell, 0, 0, 0, 0);
    for (int f = 0; f < kCells; ++f) {
        engine::ImageData one = Face(id, f, cell);
        // Copied row by row because an atlas row is seven cells wide: with 96-pixel cells, row y
        // of cell f starts at pixel y * 672 + f * 96.
        for (int y = 0; y < cell; ++y)
            std::copy_n(one.rgba.begin() + ptrdiff_t(y) * cell * 4, size_t(cell) * 4,
                        atlas.rgba.begin() + (ptrdiff_t(y) * atlas.width + ptrdiff_t(f) * cell) * 4);
    }
    return atlas;
}

}  // namespace kestro
