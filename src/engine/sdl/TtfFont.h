#pragma once
// The real font: SDL_ttf over a TrueType file (DejaVu Sans by default). Measuring needs no window
// (TTF_Init only), so the headless backend and the tests use the same font as the desktop window.
// Faces are opened per integer pixel size and kept; fractional sizes measure at the rounded size
// scaled linearly, so measurement and drawing agree.
#include <map>
#include <memory>
#include <string>

#include "engine/Font.h"

typedef struct _TTF_Font TTF_Font;

namespace kestro::engine {

constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDefaultBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class TtfFont final : public Font {
  public:
    // Opens lazily; Valid() tells whether the file could be loaded (else every glyph measures 0).
    explicit TtfFont(std::string path = kDefaultFontPath, std::string boldPath = kDefaultBoldFontPath);
    ~TtfFont() override;
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    bool Valid();
    std::string_view Name() const override { return path_; }
    float Advance(char32_t codepoint, float size, bool bold = false) override;
    bool HasGlyph(char32_t codepoint) override;
    FontMetrics Metrics(float size, bool bold = false) override;
    float MeasureWidth(std::string_view utf8, float size, bool bold = false) override;

    // The SDL_ttf face for a pixel size (for drawing); null when the font is unusable.
    TTF_Font* Face(int pixelSize, bool bold = false);

  private:
    std::string path_, boldPath_;
    bool ttfInited_ = false;
    bool failed_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> faces_;
};

}  // namespace kestro::engine
