#pragma once
// Fonts for measuring and drawing text. The interface is all the scene needs; the real implementation
// (TtfFont, SDL_ttf with DejaVu Sans) lives beside the desktop backend and is shared by the headless
// one, so text measured in tests is text as drawn. ApproximateFont is a stand-in for code that has no
// font at hand: every glyph advances 0.55 em.
//
//   float w = font.MeasureWidth("Play", 48);              // canvas units at size 48
//   TextLayout lay = LayoutText(font, "Long text...", 48, {.maxWidth = 400, .wrap = true});
#include <string>
#include <string_view>
#include <vector>

namespace kestro::engine {

struct FontMetrics {
    float ascent = 0;      // above the baseline, positive
    float descent = 0;     // below the baseline, positive
    float lineHeight = 0;  // baseline to baseline
};

class Font {
  public:
    virtual ~Font() = default;
    virtual std::string_view Name() const = 0;
    // Horizontal advance of one code point at `size`; 0 when the font has no glyph for it.
    virtual float Advance(char32_t codepoint, float size, bool bold = false) = 0;
    virtual bool HasGlyph(char32_t codepoint) = 0;
    virtual FontMetrics Metrics(float size, bool bold = false) = 0;
    // Width of a single line of UTF-8 text (kerning included where the font has it).
    virtual float MeasureWidth(std::string_view utf8, float size, bool bold = false);
};

class ApproximateFont final : public Font {
  public:
    std::string_view Name() const override { return "approximate"; }
    float Advance(char32_t cp, float size, bool) override { return cp == '\n' ? 0 : size * 0.55f; }
    bool HasGlyph(char32_t) override { return true; }
    FontMetrics Metrics(float size, bool) override { return {size * 0.8f, size * 0.2f, size * 1.17f}; }
};

struct TextLine {
    std::string text;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float fontSize = 0;
    float lineHeight = 0;
    float width = 0;         // widest line
    float height = 0;        // lines * lineHeight
    bool truncated = false;  // text was cut to fit (Truncate / Ellipsis, or max lines)
};

struct TextLayoutOptions {
    float maxWidth = 0;  // 0: no limit
    bool wrap = true;    // break at spaces (and inside words longer than a line)
    float lineSpacing = 1;
    bool bold = false;
    // Cut to this height (0: no limit); with `ellipsis` the last kept line ends in "...".
    float maxHeight = 0;
    bool ellipsis = false;
};

TextLayout LayoutText(Font& font, std::string_view utf8, float size, const TextLayoutOptions& options = {});

// UTF-8 helpers shared by text code.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t cp);
// Removes the last code point (input fields' backspace).
void PopBackUtf8(std::string& text);
size_t CountUtf8(std::string_view utf8);

}  // namespace kestro::engine
