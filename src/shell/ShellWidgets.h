#pragma once
// Small builders of the shell's placeholder screens: a coloured panel, a label, a plain button.
#include <string>

#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Selectable.h"

namespace kestro::shell {

inline engine::Image& AddPanel(engine::Node& parent, std::string name, engine::Color color) {
    engine::Node& n = parent.AddChild(std::move(name));
    n.rect.Stretch();
    auto& img = n.AddComponent<engine::Image>();
    img.color = color;
    img.raycastTarget = false;
    return img;
}

// A centred one-line label at `y` (canvas units from the parent's centre).
inline engine::Text& AddLabel(engine::Node& parent, std::string name, std::string text, float y, float size,
                              bool bold = false, engine::Color color = engine::Color::White()) {
    engine::Node& n = parent.AddChild(std::move(name));
    n.rect.anchorMin = {0, 0.5f};
    n.rect.anchorMax = {1, 0.5f};
    n.rect.sizeDelta = {-80, size * 1.4f};
    n.rect.anchoredPosition = {0, y};
    auto& t = n.AddComponent<engine::Text>();
    t.SetText(std::move(text));
    t.fontSize = size;
    t.bold = bold;
    t.color = color;
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.wrap = false;
    t.raycastTarget = false;
    return t;
}

inline engine::Button& AddButton(engine::Node& parent, std::string name, std::string label,
                                 engine::Vec2 position, engine::Vec2 size, engine::Color color) {
    engine::Node& n = parent.AddChild(std::move(name));
    n.rect.sizeDelta = size;
    n.rect.anchoredPosition = position;
    auto& img = n.AddComponent<engine::Image>();
    img.color = color;
    auto& button = n.AddComponent<engine::Button>();
    button.targetGraphic = &img;
    engine::Text& text = AddLabel(n, "Label", std::move(label), 0, size.y * 0.4f, true);
    text.GetNode().rect.sizeDelta = {0, size.y};
    return button;
}

}  // namespace kestro::shell
