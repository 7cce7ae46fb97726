#include "economy/UI_ItemContainer.h"

#include "economy/CurrencyIcons.h"
#include "economy/Item.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Scene.h"

namespace kestro::Kestro {

void UI_ItemContainer::SetItemEntry(std::optional<Kestro::ItemEntry> entry) {
    _itemEntry = std::move(entry);
    if (_itemEntry) UpdateView();
}

void UI_ItemContainer::UpdateView() {
    engine::Node& holder = *_itemHolder;
    if (engine::Scene* scene = GetScene())
        for (const auto& child : holder.Children()) {
            // Gone at the end of the frame; hidden now, so the old icon never shows beside the new one.
            child->SetActive(false);
            scene->Destroy(*child);
        }
    if (!_itemEntry) {
        _textAmount->SetText("");
        return;
    }
    engine::Node& icon = holder.AddChild("Icon");
    icon.rect.Stretch();
    auto& image = icon.AddComponent<engine::Image>();
    image.raycastTarget = false;
    if (ItemResource* item = _itemEntry->Item(*_items)) image.sprite = _icons->Find(item->iconSprite);
    _textAmount->SetText(prefix + std::to_string(_itemEntry->amount));
}

}  // namespace kestro::Kestro
