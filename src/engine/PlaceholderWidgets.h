#pragma once
// The few widgets the platform placeholders (the desktop's ad and store overlays) are drawn with.
#include <string>
#include <string_view>

#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Selectable.h"

namespace kestro::engine {

// A child of `parent` anchored (and pivoted) at `anchor`, of `size`, at `position` from the anchor.
Node& PlaceholderAnchored(Node& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 position);
// A centred white label that takes no touches.
Text& PlaceholderLabel(Node& node, const std::string& text, float size);
// The text a placeholder shows for `key`: the game's `text` for it, or `english` when the game has none
// (an empty text, or the key itself).
std::string PlaceholderText(std::string text, std::string_view key, std::string_view english);
// A tinted button with a centred label.
Button& PlaceholderButton(Node& node, const std::string& text, float size, Color background);

}  // namespace kestro::engine
