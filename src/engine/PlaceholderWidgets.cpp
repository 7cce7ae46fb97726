/*
 * Builds overlay widgets out of ordinary scene nodes and components, with PlaceholderButton
 * reusing PlaceholderLabel for its caption.
 */
#include "engine/PlaceholderWidgets.h"

namespace kestro::engine {

Node& PlaceholderAnchored(Node& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 position) {
    Node& n = parent.AddChild(name);
    n.rect.anchorMin = n.rect.anchorMax = anchor;
    // The pivot follows the anchor: with (0.5, 0.5) and position (0, 0) the node is centred in its
    // parent.
    n.rect.pivot = anchor;
    n.rect.sizeDelta = size;
    n.rect.anchoredPosition = position;
    return n;
}

Text& PlaceholderLabel(Node& node, const std::string& text, float size) {
    auto& t = node.AddComponent<Text>();
    t.SetText(text);
    t.fontSize = size;
    t.alignment = TextAnchor::MiddleCenter;
    t.color = Color::White();
    t.raycastTarget = false;
    return t;
}

std::string PlaceholderText(std::string text, std::string_view key, std::string_view english) {
    // With key "close" and english "Close", both "" and "close" give "Close"; "Fermer" is kept.
    return text.empty() || text == key ? std::string(english) : text;
}

Button& PlaceholderButton(Node& node, const std::string& text, float size, Color background) {
    auto& image = node.AddComponent<Image>();
    image.color = background;
    auto& button = node.AddComponent<Button>();
    button.targetGraphic = &image;
    button.colorTint = true;
    // The caption gets its own node, stretched over the button, and leaves touches to the image.
    Node& label = node.AddChild("Label");
    label.rect.Stretch();
    PlaceholderLabel(label, text, size);
    return button;
}

}  // namespace kestro::engine
