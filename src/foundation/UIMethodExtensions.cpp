/*
 * Shortens a text to a width by adding up glyph advances and ending the cut with a dot.
 */
#include "foundation/UIMethodExtensions.h"

#include "engine/Font.h"

namespace kestro {

std::string UIMethodExtensions::FitWithOneDot(engine::Text& text, const std::string& newText, float width) {
    engine::Font& font = text.UsedFont();
    auto advance = [&](char32_t cp) {
        return font.HasGlyph(cp) ? font.Advance(cp, text.fontSize, text.bold) : 0.0f;
    };
    std::u32string chars = engine::DecodeUtf8(newText);
    float sum = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        float next = sum + advance(chars[i]);
        if (next > width) {
            // With width 25 and glyphs 10 wide, "abc" overflows at the third: a dot 4 wide fits
            // after 20, giving "ab."; one 6 wide does not, giving "a.". If even the first glyph
            // overflows, only "." is left.
            size_t keep = sum + advance(U'.') < width ? i : i - (i > 0 ? 1 : 0);
            return engine::EncodeUtf8(chars.substr(0, keep)) + ".";
        }
        sum = next;
    }
    return newText;
}

void UIMethodExtensions::SetTextWithOneDot(engine::Text& text, const std::string& newText) {
    text.SetText(FitWithOneDot(text, newText, text.GetNode().rect.Width()));
}

}  // namespace kestro
