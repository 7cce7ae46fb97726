#include "economy/CurrencyBar.h"

#include <string>

#include "economy/CurrencyIcons.h"
#include "economy/EconomyContent.h"
#include "economy/KestroResource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "economy/ResourcesPositionsReference.h"
#include "economy/UI_ResourceText.h"
#include "economy/UI_VisibleCurrencyAnimation.h"
#include "economy/VisibleCurrencyHandler.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Mask.h"
#include "monetisation/UI_OpenShopButton.h"

namespace kestro {

namespace {
constexpr engine::Vec2 kBarSize{340, 104};

// One currency's container: icon on the left, number beside it. Anchored at the bar's left edge by its
// right edge, so that its place out of view (the active place mirrored) lies wholly left of the mask.
engine::Node& AddContainer(engine::Node& bar, AssetRegistry& registry, const char* currencyName,
                           const char* name, const std::shared_ptr<engine::Sprite>& icon) {
    auto& currency = registry.Get<KestroResource>(currencyName);
    engine::Node& c = bar.AddChild(std::string(name) + "Container");
    c.rect.anchorMin = c.rect.anchorMax = {0, 0.5f};
    c.rect.pivot = {1, 0.5f};
    c.rect.sizeDelta = kBarSize;
    c.rect.anchoredPosition = {kBarSize.x, 0};

    engine::Node& iconNode = c.AddChild(std::string(name) + "Icon");
    iconNode.rect.anchorMin = iconNode.rect.anchorMax = {0, 0.5f};
    iconNode.rect.sizeDelta = {80, 80};
    iconNode.rect.anchoredPosition = {56, 0};
    auto& image = iconNode.AddComponent<engine::Image>();
    image.sprite = icon;
    image.raycastTarget = false;
    auto& anchor = iconNode.AddComponent<ResourcePositionReferenceSetter>();
    anchor._resource = &currency;
    anchor.resourcesPositionsReference =
        &registry.Get<ResourcesPositionsReference>(economy_assets::ResourcesPositions);

    engine::Node& count = c.AddChild(std::string(name) + "Count");
    count.rect.anchorMin = {0, 0};
    count.rect.anchorMax = {1, 1};
    count.rect.sizeDelta = {-120, 0};
    count.rect.anchoredPosition = {50, 0};
    auto& text = count.AddComponent<engine::Text>();
    text.fontSize = 56;
    text.bold = true;
    text.alignment = engine::TextAnchor::MiddleLeft;
    text.wrap = false;
    text.raycastTarget = false;
    auto& follow = count.AddComponent<UI_ResourceText>();
    follow._resource = &currency;
    follow._resourcesCollectionHandler =
        &registry.Get<ResourcesCollectionHandler>(economy_assets::ResourcesCollectionHandler);
    follow._text = &text;
    // The whole container opens the shop on the currency's tab.
    auto& hit = c.AddComponent<engine::Image>();
    hit.color = {0, 0, 0, 0};
    UI_OpenShopButton::Add(c, hit, registry, currencyName == std::string(economy_assets::Coins));
    return c;
}
}  // namespace

engine::Node* CurrencyBar::Build(engine::Node& parent, AssetRegistry& registry) {
    auto* found = registry.Find<CurrencyIcons>(economy_assets::CurrencyIcons);
    if (!found) return nullptr;
    auto& icons = *found;
    engine::Node& bar = parent.AddChild("CurrencyBar");
    bar.SetActive(false);
    // The top right corner: the screens keep their back buttons top left.
    bar.rect.anchorMin = bar.rect.anchorMax = {1, 1};
    bar.rect.pivot = {1, 1};
    bar.rect.sizeDelta = kBarSize;
    bar.rect.anchoredPosition = {-40, -36};
    auto& canvas = bar.AddComponent<engine::Canvas>();
    canvas.sortingOrder = 55;  // above the popups while raised, below the skip control
    auto& back = bar.AddComponent<engine::Image>();
    back.color = {0, 0, 0, 0.45f};
    back.raycastTarget = false;
    bar.AddComponent<engine::Mask>();
    // Its own canvas takes its own taps: the containers open the shop.
    bar.AddComponent<engine::GraphicRaycaster>();

    auto& slide = bar.AddComponent<UI_VisibleCurrencyAnimation>();
    slide._visibleCurrencyHandler =
        &registry.Get<VisibleCurrencyHandler>(economy_assets::VisibleCurrencyHandler);
    slide._canvas = &canvas;
    slide.currenciesContainers = {
        {&registry.Get<KestroResource>(economy_assets::Dice),
         &AddContainer(bar, registry, economy_assets::Dice, "Dice", icons.dice)},
        {&registry.Get<KestroResource>(economy_assets::Coins),
         &AddContainer(bar, registry, economy_assets::Coins, "Coins", icons.coins)},
    };
    slide.activeContainer = slide.currenciesContainers.front().second;
    slide.currenciesContainers.back().second->rect.anchoredPosition = {-kBarSize.x, 0};
    bar.SetActive(true);
    return &bar;
}

}  // namespace kestro
