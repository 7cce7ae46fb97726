/*
 * Measures text and glyphs with SDL_ttf faces that are opened when first asked for. A request's
 * size is rounded to whole pixels, Face finds or opens the matching face, and the result is scaled
 * back by the requested size over the rounded one. Face also starts SDL_ttf and keeps the cache,
 * which the destructor closes before shutting the library down.
 */
#include "engine/sdl/TtfFont.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace kestro::engine {

TtfFont::TtfFont(std::string path, std::string boldPath)
    : path_(std::move(path)), boldPath_(std::move(boldPath)) {}

TtfFont::~TtfFont() {
    // Faces must be closed before TTF_Quit. A cached entry can be null, left by a bold face that
    // could not be opened.
    for (auto& [key, face] : faces_)
        if (face) TTF_CloseFont(face);
    if (ttfInited_) TTF_Quit();
}

TTF_Font* TtfFont::Face(int px, bool bold) {
    px = std::clamp(px, 1, 512);
    auto key = std::make_pair(px, bold);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    // Checked after the cache, so faces opened before a failure are still handed out.
    if (failed_) return nullptr;
    if (!ttfInited_) {
        // TTF needs no video subsystem: this works without a window.
        if (TTF_Init() != 0) {
            failed_ = true;
            return nullptr;
        }
        ttfInited_ = true;
    }
    TTF_Font* face = nullptr;
    if (bold && !boldPath_.empty()) face = TTF_OpenFont(boldPath_.c_str(), px);
    if (!face) {
        face = TTF_OpenFont(path_.c_str(), px);
        if (face && bold) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
    }
    // A missing regular face stops all further opening. A missing bold one is just cached as null
    // for its size.
    if (!face && !bold) {
        failed_ = true;
        return nullptr;
    }
    if (face) TTF_SetFontKerning(face, 1);
    faces_[key] = face;
    return face;
}

bool TtfFont::Valid() {
    return Face(16, false) != nullptr;
}

namespace {
int Px(float size) {
    return std::max(1, int(std::lround(size)));
}
}  // namespace

float TtfFont::Advance(char32_t cp, float size, bool bold) {
    TTF_Font* f = Face(Px(size), bold);
    if (!f || cp == '\n') return 0;
    if (!TTF_GlyphIsProvided32(f, Uint32(cp))) return 0;
    int minx, maxx, miny, maxy, adv = 0;
    if (TTF_GlyphMetrics32(f, Uint32(cp), &minx, &maxx, &miny, &maxy, &adv) != 0) return 0;
    // Example: size 20.5 uses the 21 pixel face, so an advance of 12 becomes 12 * 20.5 / 21, about
    // 11.7.
    return float(adv) * size / float(Px(size));
}

bool TtfFont::HasGlyph(char32_t cp) {
    TTF_Font* f = Face(16, false);
    return f && TTF_GlyphIsProvided32(f, Uint32(cp));
}

FontMetrics TtfFont::Metrics(float size, bool bold) {
    TTF_Font* f = Face(Px(size), bold);
    if (!f) return {size * 0.8f, size * 0.2f, size * 1.17f};
    float k = size / float(Px(size));
    // SDL_ttf reports the descent as a negative number below the baseline, hence the sign change.
    return {float(TTF_FontAscent(f)) * k, float(-TTF_FontDescent(f)) * k, float(TTF_FontLineSkip(f)) * k};
}

float TtfFont::MeasureWidth(std::string_view utf8, float size, bool bold) {
    if (utf8.empty()) return 0;
    TTF_Font* f = Face(Px(size), bold);
    if (!f) return 0;
    std::string s(utf8);  // SDL_ttf wants a terminated string
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return float(w) * size / float(Px(size));
}

}  // namespace kestro::engine
