#pragma once
// Small builders of the shell's placeholder screens: a coloured panel, a label, a plain button, a
// progress bar, and the localization of a label's text.
#include <string>

#include "engine/scene/Graphic.h"
#include "engine/scene/Mask.h"
#include "engine/scene/Node.h"
#include "engine/scene/Selectable.h"
#include "foundation/ProgressBar.h"
#include "foundation/TextCase.h"
#include "foundation/UI_LocalizedTextBase.h"

namespace kestro::shell {

// The colours the game's screens share.
inline constexpr engine::Color kGold{1.0f, 0.84f, 0.3f, 1};
inline constexpr engine::Color kGreen{0.2f, 0.62f, 0.32f, 1};
inline constexpr engine::Color kGrey{0.35f, 0.38f, 0.42f, 1};
inline constexpr engine::Color kCard{0.16f, 0.26f, 0.22f, 1};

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

// Shows the text of `key` on the label, in the current language and again at every change of language
// (`format` places it, as "{0} 35"). The label's own text stands until the tables are ready.
inline LocalizedText_Formatter& Localize(engine::Text& label, LocalizationSystem* localization,
                                         std::string key, TextCase textCase = TextCase::AsIs,
                                         std::string format = "{0}") {
    auto& localized = label.GetNode().AddComponent<LocalizedText_Formatter>();
    localized._localizationSystem = localization;
    localized._localizationKey = std::move(key);
    localized._textCase = textCase;
    localized._format = std::move(format);
    return localized;
}

// A bar of `size` at `position` whose fill slides in from the left, clipped by the bar; starts empty.
inline ProgressBar& AddProgressBar(engine::Node& parent, std::string name, engine::Vec2 size,
                                   engine::Vec2 position, engine::Color fillColor) {
    engine::Node& bar = parent.AddChild(std::move(name));
    bar.rect.sizeDelta = size;
    bar.rect.anchoredPosition = position;
    bar.AddComponent<engine::Image>().color = {1, 1, 1, 0.15f};
    bar.AddComponent<engine::Mask>();
    engine::Node& fill = bar.AddChild("Fill");
    fill.rect.Stretch();
    fill.AddComponent<engine::Image>().color = fillColor;
    auto& progress = bar.AddComponent<ProgressBar>();
    progress._fillBar = &fill;
    progress.SetFillAmountInstant(0);
    return progress;
}

// The label of a button made by AddButton.
inline engine::Text& ButtonLabel(engine::Button& button) {
    return *button.GetNode().Find("Label")->GetComponent<engine::Text>();
}

}  // namespace kestro::shell
