#pragma once
// Text helpers of the UI.
#include <string>

#include "engine/scene/Graphic.h"

namespace kestro {

struct UIMethodExtensions {
    // Sets `newText` so that it fits the text's rectangle on one line: unchanged when it fits, else cut
    // and ended with ".". Characters the font lacks take no room.
    static void SetTextWithOneDot(engine::Text& text, const std::string& newText);
    // The text SetTextWithOneDot would set for a rectangle `width` wide.
    static std::string FitWithOneDot(engine::Text& text, const std::string& newText, float width);
};

}  // namespace kestro
