/*
 * Fills a reward line's icon and amount label, and builds the small node tree that holds them.
 * Build wires the references that Set, SetIcon and SetAmount then use; it leaves the picture and
 * the text for those calls to fill in.
 */
#include "economy/UI_ResourceItem.h"

#include "economy/CurrencyIcons.h"
#include "economy/Items.h"
#include "economy/NoAdsTimeFormatter.h"
#include "foundation/Localization.h"

namespace kestro {

void UI_ResourceItem::Set(const ItemEntry& item, Items& items) {
    // The sprite is looked up through the icon set, so without one the current picture stays.
    if (_icon && _icons) _icon->sprite = _icons->Find(item.GetSpriteIcon(items));
    if (_amountTxt) _amountTxt->SetText(std::to_string(item.amount));
}

void UI_ResourceItem::SetIcon(std::shared_ptr<engine::Sprite> icon, bool showAmount) {
    if (_icon) _icon->sprite = std::move(icon);
    if (!showAmount && _amountTxt) _amountTxt->GetNode().SetActive(false);
}

void UI_ResourceItem::SetAmount(int amount, const std::string& context, bool isNoAds) {
    // Ad-free time ignores the passed context and uses its own format. Without a localization
    // system it falls through to the bare number.
    if (isNoAds && _localizationSystem) {
        NoAdsTimeFormatter::SetNoAdsTime(*_amountTxt, amount, *_localizationSystem, TextCase::AsIs, "+{0}");
        return;
    }
    // A context needs the localization system to format it: 50 with "+{0}" but no system shows
    // "50".
    if (context.empty() || !_localizationSystem) {
        _amountTxt->SetText(std::to_string(amount));
        return;
    }
    const LocValue values[] = {amount};
    _amountTxt->SetText(_localizationSystem->Format(context, values));
}

UI_ResourceItem& UI_ResourceItem::Build(engine::Node& parent, std::string name, CurrencyIcons& icons,
                                        LocalizationSystem* localization, float size) {
    engine::Node& node = parent.AddChild(std::move(name));
    node.rect.sizeDelta = {size, size};
    engine::Node& iconNode = node.AddChild("Icon");
    iconNode.rect.Stretch();
    auto& image = iconNode.AddComponent<engine::Image>();
    image.raycastTarget = false;
    engine::Node& amountNode = node.AddChild("Amount");
    // Anchored to the bottom edge with its pivot at the top, the label hangs below the icon. At
    // size 140 its sizeDelta height is 63.
    amountNode.rect.anchorMin = {0, 0};
    amountNode.rect.anchorMax = {1, 0};
    amountNode.rect.pivot = {0.5f, 1};
    amountNode.rect.sizeDelta = {size, size * 0.45f};
    auto& text = amountNode.AddComponent<engine::Text>();
    text.fontSize = size * 0.34f;
    text.bold = true;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.wrap = false;
    text.raycastTarget = false;
    auto& view = node.AddComponent<UI_ResourceItem>();
    view._icon = &image;
    view._amountTxt = &text;
    view._localizationSystem = localization;
    view._icons = &icons;
    return view;
}

}  // namespace kestro
