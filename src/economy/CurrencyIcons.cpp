/*
 * Paints the icons pixel by pixel from formulas and wraps them as sprites. CurrencyIcons::Draw
 * calls the four painters; each starts from a fully transparent square, tests pixel centres
 * against its shape and writes the covered ones through Put, and Wrap then names the image and
 * puts it in a shared sprite. Lengths are fractions of the side, so the shapes scale with the size
 * asked for. Find hands out what Draw has stored, so Draw comes first.
 */
#include "economy/CurrencyIcons.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kestro {

namespace {
struct Rgba {
    uint8_t r, g, b, a;
};

// Rows follow one another at four bytes a pixel: at width 64, pixel (3, 2) starts at byte (2 * 64
// + 3) * 4 = 524. x and y must lie inside the image, which the painters' loops ensure.
void Put(engine::ImageData& img, int x, int y, Rgba c) {
    const size_t i = (size_t(y) * size_t(img.width) + size_t(x)) * 4;
    img.rgba[i] = c.r;
    img.rgba[i + 1] = c.g;
    img.rgba[i + 2] = c.b;
    img.rgba[i + 3] = c.a;
}

// A white rounded square with the five of a die, tilted a little so it reads as a token, not a button.
engine::ImageData DieIcon(int size) {
    engine::ImageData img = engine::ImageData::Solid(size, size, 0, 0, 0, 0);
    const float half = size * 0.5f, corner = size * 0.18f, pip = size * 0.085f;
    const float lo = size * 0.3f, hi = size * 0.7f;
    const float pips[5][2] = {{lo, lo}, {hi, lo}, {half, half}, {lo, hi}, {hi, hi}};
    const float c = std::cos(0.2f), s = std::sin(0.2f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half pixel samples the centre, which keeps the shape symmetric: at size 64 the
            // outer columns give -31.5 and 31.5.
            const float px = x + 0.5f - half, py = y + 0.5f - half;
            // Turning the pixel instead of the die lets the body and the pips be tested as if
            // upright, and both tilt together by 0.2 radians, about 11 degrees.
            const float rx = c * px - s * py, ry = s * px + c * py;
            // At size 64 the body reaches 27.52 from the centre and 11.52 of that is corner
            // radius, so inner is 16.
            const float inner = half * 0.86f - corner;
            // Along a straight side one of the two is 0 and d is a plain distance; where both are
            // above 0, d becomes the radius that rounds the corner.
            const float dx = std::max(0.f, std::fabs(rx) - inner), dy = std::max(0.f, std::fabs(ry) - inner);
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > corner) continue;
            Rgba col = d > corner - size * 0.05f ? Rgba{120, 130, 140, 255} : Rgba{248, 248, 244, 255};
            for (auto& p : pips) {
                const float qx = rx + half - p[0], qy = ry + half - p[1];
                if (qx * qx + qy * qy <= pip * pip) col = {200, 40, 50, 255};
            }
            Put(img, x, y, col);
        }
    return img;
}

// A gold disc with a darker rim and a raised centre.
engine::ImageData CoinIcon(int size) {
    engine::ImageData img = engine::ImageData::Solid(size, size, 0, 0, 0, 0);
    const float half = size * 0.5f, r = size * 0.46f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - half, dy = y + 0.5f - half;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            Rgba col{255, 205, 60, 255};
            // The rim is tested first; the highlight covers just the half of the centre that faces
            // the first row and column.
            if (d > r * 0.82f)
                col = {205, 140, 30, 255};
            else if (d < r * 0.45f && dx + dy < 0)
                col = {255, 232, 140, 255};
            Put(img, x, y, col);
        }
    return img;
}

// A violet ticket with a notch in each short side and a pale stripe across.
engine::ImageData TicketIcon(int size) {
    engine::ImageData img = engine::ImageData::Solid(size, size, 0, 0, 0, 0);
    const float half = size * 0.5f, w = size * 0.46f, h = size * 0.3f, notch = size * 0.12f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - half, dy = y + 0.5f - half;
            if (std::fabs(dx) > w || std::fabs(dy) > h) continue;
            // The absolute value folds left and right together, so one test cuts the notch out of
            // both short sides.
            const float ex = w - std::fabs(dx);
            if (ex * ex + dy * dy < notch * notch) continue;
            Rgba col{150, 80, 220, 255};
            if (std::fabs(dx) < size * 0.08f) col = {225, 200, 255, 255};
            Put(img, x, y, col);
        }
    return img;
}

// A brown chest with a gold band and lock.
engine::ImageData ChestIcon(int size) {
    engine::ImageData img = engine::ImageData::Solid(size, size, 0, 0, 0, 0);
    const float half = size * 0.5f, w = size * 0.44f, h = size * 0.34f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - half, dy = y + 0.5f - half;
            if (std::fabs(dx) > w || std::fabs(dy) > h) continue;
            Rgba col{130, 75, 35, 255};
            // Later tests paint over earlier ones: border over wood, band over border, lock over
            // band. Changing their order would hide the lock.
            if (std::fabs(dx) > w - size * 0.05f || std::fabs(dy) > h - size * 0.05f) col = {85, 45, 20, 255};
            if (std::fabs(dy + h * 0.25f) < size * 0.04f) col = {230, 180, 50, 255};
            if (std::fabs(dx) < size * 0.07f && std::fabs(dy + h * 0.25f) < size * 0.09f)
                col = {255, 215, 90, 255};
            Put(img, x, y, col);
        }
    return img;
}

std::shared_ptr<engine::Sprite> Wrap(const char* name, engine::ImageData img) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->image = std::make_shared<engine::ImageData>(std::move(img));
    return sprite;
}
}  // namespace

void CurrencyIcons::Draw(int size) {
    dice = Wrap("icon_dice", DieIcon(size));
    coins = Wrap("icon_coins", CoinIcon(size));
    tickets = Wrap("icon_tickets", TicketIcon(size * 2));  // also shown large, as a reward icon
    chest = Wrap("icon_chest", ChestIcon(size * 2));
}

// Matches the whole name, case included. The chest is not in the list, so "icon_chest" gives null.
std::shared_ptr<engine::Sprite> CurrencyIcons::Find(const std::string& spriteName) const {
    for (const auto& [key, sprite] : {std::pair{"coins", coins}, {"dice", dice}, {"tickets", tickets}})
        if (spriteName == std::string("sprite_") + key || spriteName == std::string("icon_") + key)
            return sprite;
    return nullptr;
}

}  // namespace kestro
