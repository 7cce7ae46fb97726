#pragma once
// The small view of one reward line: its icon and its amount ("50", "+2 weeks" for ad-free days).
//
//   UI_ResourceItem& view = UI_ResourceItem::Build(parent, "Line0", icons, &localization);
//   view.Set({"coins", 50}, items);                       // the coin icon and "50"
//   view.SetAmount(14, "+{0}", true);                     // "+2 weeks"
//   view.SetIcon(icons.dice, false);                      // the icon alone, the amount hidden
#include <memory>
#include <string>

#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "foundation/Asset.h"

namespace kestro {

class CurrencyIcons;
class Items;
class LocalizationSystem;
struct ItemEntry;

class UI_ResourceItem : public engine::Component {
  public:
    Required<engine::Image> _icon{"_icon"};
    Required<engine::Text> _amountTxt{"_amountTxt"};
    Required<LocalizationSystem> _localizationSystem{"_localizationSystem"};
    Required<CurrencyIcons> _icons{"_icons"};

    engine::Image* Icon() const { return _icon; }
    engine::Text* AmountTxt() const { return _amountTxt; }

    // The line's icon and its amount as a plain number.
    void Set(const ItemEntry& item, Items& items);
    // With showAmount false the amount is hidden; true leaves it as it is.
    void SetIcon(std::shared_ptr<engine::Sprite> icon, bool showAmount);
    // Ad-free days read as a duration with the context "+{0}"; otherwise an empty context gives the bare
    // number and any other context is a format with the amount as its argument.
    void SetAmount(int amount, const std::string& context, bool isNoAds);

    bool WantsUpdate() const override { return false; }

    // An icon of `size` with its amount below it, under `parent`.
    static UI_ResourceItem& Build(engine::Node& parent, std::string name, CurrencyIcons& icons,
                                  LocalizationSystem* localization, float size = 140);
};

}  // namespace kestro
