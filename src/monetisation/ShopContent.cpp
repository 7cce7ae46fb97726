/*
 * Sets up the shop in two phases that meet in the asset registry. CreateShopContent makes the
 * purchase system, one pack asset per entry of kShopPacks, the offers order and the events between
 * them. BuildShop then fetches those assets by name and builds the nodes: the tabbed shop screen
 * and the loading indicator. It therefore has to run second. Both phases walk the same pack table,
 * so a new entry there gets its asset and its view without further code here.
 */
#include "monetisation/ShopContent.h"

#include <string>

#include "economy/CurrencyIcons.h"
#include "economy/EconomyContent.h"
#include "economy/FreeDicePopup.h"
#include "economy/Items.h"
#include "economy/KestroResource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/LayoutGroup.h"
#include "foundation/FoundationContent.h"
#include "foundation/Localization.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/StorageSystem.h"
#include "foundation/UIContent.h"
#include "match/ui/MatchScreenContent.h"
#include "match/ui/UI_FreeDiceButton.h"
#include "monetisation/AdPackContent.h"
#include "monetisation/AdPackHandler.h"
#include "monetisation/IAPSystem.h"
#include "monetisation/IAPSystem_Pack.h"
#include "monetisation/IAP_BuyButtonPack.h"
#include "monetisation/MonetisationContent.h"
#include "monetisation/PackTransactionsVariable.h"
#include "monetisation/PurchasesDataVariable.h"
#include "monetisation/ShopOffersOrder.h"
#include "monetisation/UI_CloseShopButton.h"
#include "monetisation/UI_IAPPack.h"
#include "monetisation/UI_IngameLoading.h"
#include "monetisation/UI_OutOfDicePopup.h"
#include "monetisation/UI_ShopBehaviour.h"
#include "monetisation/UI_ShopTab.h"
#include "shell/ShellContent.h"
#include "shell/ShellWidgets.h"

namespace kestro {

namespace {

constexpr engine::Color kPanel{0.08f, 0.14f, 0.12f, 0.98f};
constexpr engine::Color kTab{0.25f, 0.32f, 0.3f, 1};

// Returns the asset of that name, creating it if it is not there yet, so it does not matter
// whether another module asked for the same event first.
template <class T>
T& Shared(AssetRegistry& registry, const char* name) {
    return registry.FindOrCreate<T>(name);
}

// The grid a tab's pack views sit in, under the title and the tabs.
engine::Node& AddSection(engine::Node& content, const char* name) {
    engine::Node& section = content.AddChild(name);
    section.rect.anchorMin = {0, 0};
    section.rect.anchorMax = {1, 1};
    // With the anchors stretched over the parent, these are differences from its size: 60 narrower
    // and 420 shorter. Given a centred pivot, the shift of 150 down leaves 210 + 150 = 360 free at
    // the top for title and tabs, and 210 - 150 = 60 at the bottom.
    section.rect.sizeDelta = {-60, -420};
    section.rect.anchoredPosition = {0, -150};
    auto& grid = section.AddComponent<engine::GridLayoutGroup>();
    // Matches the card size set in AddCard. Three columns and two gaps take 3 * 320 + 2 * 20 =
    // 1000 units of width, so a wider card or a fourth column has to be checked against the
    // section's width.
    grid.cellSize = {320, 400};
    grid.spacing = {20, 24};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.childAlignment = engine::TextAnchor::UpperCenter;
    return section;
}

// Pointers into the node tree, which owns the nodes and texts; they let AddPackView attach its
// components to labels that AddCard made.
struct CardParts {
    engine::Node* card = nullptr;
    engine::Text* name = nullptr;
    engine::Text* amount = nullptr;
};

// Makes the card with both labels empty. Their text comes later, from the components that
// AddPackView puts on the label nodes.
CardParts AddCard(engine::Node& section, const std::string& name, LocalizationSystem* localization) {
    CardParts parts;
    engine::Node& card = section.AddChild(name);
    card.rect.sizeDelta = {320, 400};
    card.AddComponent<engine::Image>().color = shell::kCard;
    parts.card = &card;
    parts.name = &shell::AddLabel(card, "Name", "", 140, 30, true, shell::kGold);
    parts.name->GetNode().rect.sizeDelta = {-16, 44};
    parts.amount = &shell::AddLabel(card, "Amount", "", 20, 72, true);
    (void)localization;
    return parts;
}

// Puts the component on the label's own node and ties it to one currency, so a card shows the
// amount of the currency it was built for even if its pack gives others too.
UIText_IAPPackResourceAmount& AddAmount(engine::Text& text, KestroResource& currency) {
    auto& amount = text.GetNode().AddComponent<UIText_IAPPackResourceAmount>();
    amount._resource = &currency;
    amount._text = &text;
    return amount;
}

// The icons of the currencies a pack gives, beside its amount; each currency's fly-in starts from its
// own icon.
void AddCurrencyAnchors(engine::Node& card, IAP_BuyButtonBase& button, AssetRegistry& registry) {
    auto& icons = registry.Get<CurrencyIcons>(economy_assets::CurrencyIcons);
    struct Anchor {
        const char* node;
        const char* currency;
        std::shared_ptr<engine::Sprite> sprite;
        float x;
    };
    // Both icons are made on each card, whatever the pack gives. An icon 56 wide centred at 124
    // spans 96 to 152, which keeps it inside the card's half width of 160 and leaves the middle to
    // the amount.
    for (const Anchor& a : {Anchor{"DiceIcon", economy_assets::Dice, icons.dice, -124},
                            Anchor{"CoinsIcon", economy_assets::Coins, icons.coins, 124}}) {
        auto& currency = registry.Get<KestroResource>(a.currency);
        engine::Node& icon = card.AddChild(a.node);
        icon.rect.sizeDelta = {56, 56};
        icon.rect.anchoredPosition = {a.x, 20};
        auto& image = icon.AddComponent<engine::Image>();
        image.sprite = a.sprite;
        // Keeps the icon from catching touches, as it is only decoration and a start position.
        image.raycastTarget = false;
        icon.AddComponent<UI_IAPPackResourceIcon>()._resource = &currency;
        // The key is the currency object itself, not its name, so a lookup has to use the same
        // KestroResource instance from the registry.
        button._startPositions[&currency] = &icon;
    }
}

}  // namespace

// One pack's view: name, amount of its currency, "more" badge, and the buy button with the price.
template <class BuyButton>
UI_IAPPack& AddPackView(engine::Node& section, IAP_PackWithNoAdsConfigurableKestro& pack,
                        KestroResource& currency, AssetRegistry& registry) {
    auto* localization = &registry.Get<LocalizationSystem>(assets::Localization);
    CardParts parts = AddCard(section, pack.name, localization);
    engine::Node& card = *parts.card;
    auto& view = card.AddComponent<UI_IAPPack>();
    // Only the view is given the pack. The name, amount, badge, price and button below receive no
    // pointer to it here, so keep them on this card's nodes, under the view.
    view.pack = &pack;
    card.AddComponent<UI_IAPPackActivator>();
    auto& packName = parts.name->GetNode().AddComponent<UI_PackName>();
    packName._localizationSystem = localization;
    packName._text = parts.name;
    AddAmount(*parts.amount, currency);

    engine::Text& more = shell::AddLabel(card, "More", "", 80, 30, true, {0.55f, 0.95f, 0.55f, 1});
    auto& moreView = more.GetNode().AddComponent<UI_IAPMoreText>();
    moreView._text = &more;
    moreView._localizationSystem = localization;

    engine::Button& buy = shell::AddButton(card, shop_nodes::BuyButton, "", {0, -130}, {260, 100}, shell::kGreen);
    engine::Text& price = shell::ButtonLabel(buy);
    auto& priceView = price.GetNode().AddComponent<UI_IAPPackPrice>();
    priceView._text = &price;
    // BuyButton has to offer every field assigned below and convert to IAP_BuyButtonBase for
    // AddCurrencyAnchors; a type that does not fails to compile here.
    auto& button = buy.GetNode().AddComponent<BuyButton>();
    button._onShowIngameLoading = &registry.Get<SimpleEvent>(shop_assets::ShowIngameLoading);
    button._onHideIngameLoading = &registry.Get<SimpleEvent>(shop_assets::HideIngameLoading);
    button._globalInputBlocked = &registry.Get<ProcessesVariable>(assets::Processes);
    button._resourcesCollectionHandler =
        &registry.Get<ResourcesCollectionHandler>(economy_assets::ResourcesCollectionHandler);
    button._iapSystem = &registry.Get<IAPSystem>(shop_assets::IAPSystem);
    button._items = &registry.Get<Items>(economy_assets::Items);
    button._onOpenGenericPopup = &registry.Get<GenericPopupEvent>(assets::OpenGenericPopup);
    button._onCloseGenericPopup = &registry.Get<SimpleEvent>(assets::CloseGenericPopup);
    AddCurrencyAnchors(card, button, registry);
    return view;
}
// The template's body is in this source file, so a button type used from another file links only
// if it is instantiated here. IAP_BuyButtonPack needs no such line because BuildShopScreen below
// uses it.
template UI_IAPPack& AddPackView<IAP_BuyButtonOutOfDice>(engine::Node&, IAP_PackWithNoAdsConfigurableKestro&,
                                                      KestroResource&, AssetRegistry&);

namespace {

// The free-dice popup the close button raises at once when the shop closes to another screen than home.
void WireCloseShopFreeDice(UI_CloseShopButton& closeButton, AssetRegistry& registry) {
    // The lambda keeps a reference to the registry's event, so that event has to outlive the close
    // button.
    auto& show = registry.Get<FreeDicePopupEvent>(free_dice_assets::ShowFreeDicePopup);
    closeButton._showFreeDicePopup = [&show] {
        show.Invoke(FreeDicePopupData{nullptr, "close_shop", "free_dice", 1, false});
    };
}

void BuildShopScreen(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry) {
    auto& ui = registry.Get<UISystem>(assets::UISystem);
    auto& shopState = registry.Get<UIStateBase>(assets::ShopState);
    auto* localization = &registry.Get<LocalizationSystem>(assets::Localization);
    // This one flag is the whole tab state. The two tab buttons and the two section switches all
    // point to it, so there is no second copy to keep in step. FindOrCreate lets the match screen
    // or the shop be the first to ask for it.
    auto& coinsSelected = registry.FindOrCreate<BoolVariable>(match_screen_assets::ShopCoinsSelected);
    engine::Node& canvas = scene.CreateCanvas("ShopCanvas", 40);
    roots.push_back(&canvas);
    auto& shop = AddScreen<UI_ShopBehaviour>(canvas, shop_nodes::Shop, ui, {&shopState}, nullptr);
    shop._onCloseShop = &registry.Get<SimpleEvent>(shop_assets::OnCloseShop);
    engine::Node& content = *shop.content;
    // The background takes touches so that they do not fall through to whatever lies behind the
    // shop.
    shell::AddPanel(content, "Background", kPanel).raycastTarget = true;
    shell::Localize(shell::AddLabel(content, "Title", "", 820, 80, true, shell::kGold), localization, "shop");

    // The `coins` value says which state of the shared flag the button stands for. At 380 wide and
    // centred at -200 and 200, the buttons span -390 to -10 and 10 to 390, a gap of 20.
    auto addTab = [&](const char* name, const char* key, float x, bool coins) {
        engine::Button& b = shell::AddButton(content, name, "", {x, 660}, {380, 110}, kTab);
        shell::Localize(shell::ButtonLabel(b), localization, key);
        auto& tab = b.GetNode().AddComponent<UI_ShopTabButton>();
        tab._coinsSelected = &coinsSelected;
        tab._isCoins = coins;
    };
    addTab(shop_nodes::DiceTab, "shop_tab_dice", -200, false);
    addTab(shop_nodes::CoinsTab, "shop_tab_coins", 200, true);

    engine::Button& close = shell::AddButton(content, shop_nodes::Close, "", {0, -850}, {420, 120}, kTab);
    shell::Localize(shell::ButtonLabel(close), localization, "close");
    auto& closeButton = close.GetNode().AddComponent<UI_CloseShopButton>();
    closeButton._uiSystem = &ui;
    closeButton._freeDiceOnCloseShopActive = &registry.Get<BoolVariable>(assets::FreeDiceOnCloseShopActive);
    closeButton._adPackActive = &registry.Get<BoolVariable>(assets::AdPackActive);
    closeButton._adPackHandler = &registry.Get<AdPackHandler>(assets::AdPackHandler);
    closeButton._willShowFreeDicePopup = &registry.Get<BoolVariable>(assets::WillShowFreeDicePopup);
    closeButton._homeState = &registry.Get<UIStateBase>(assets::HomeState);
    WireCloseShopFreeDice(closeButton, registry);

    engine::Node& dice = AddSection(content, shop_nodes::DiceSection);
    engine::Node& coins = AddSection(content, shop_nodes::CoinsSection);
    auto addTabSwitch = [&](engine::Node& section, bool isCoins) {
        // Added to the content node rather than to the section it refers to, so that switching a
        // section off does not switch off the component in charge of it.
        auto& tab = content.AddComponent<UI_ShopTab>();
        tab._coinsSelected = &coinsSelected;
        tab._section = &section;
        tab._isCoins = isCoins;
    };
    addTabSwitch(dice, false);
    addTabSwitch(coins, true);

    auto& order = registry.Get<ShopOffersOrder_Configurable>(shop_assets::OffersOrder);
    // Each group starts with its order table, its parent section and no packs. The order and the
    // sections are held by pointer, so they have to live as long as the shop's entries.
    SortableShopOffers diceOffers{&order, &dice, {}}, coinOffers{&order, &coins, {}};
    auto& diceCurrency = registry.Get<KestroResource>(economy_assets::Dice);
    auto& coinCurrency = registry.Get<KestroResource>(economy_assets::Coins);
    for (const ShopPackDefinition& def : kShopPacks) {
        auto& pack = registry.Get<IAP_PackWithNoAdsConfigurableKestro>(def.asset);
        // A reference, so that the push below fills the group itself and not a copy. The flag
        // picks both section and currency: Pack_Coins1 goes under coins with the coin currency,
        // while Pack_NoAds has coins false and lands in the dice section.
        SortableShopOffers& offers = def.coins ? coinOffers : diceOffers;
        offers._packs.push_back(
            &AddPackView<IAP_BuyButtonPack>(*offers._parent, pack, def.coins ? coinCurrency : diceCurrency, registry));
    }
    // Built after the packs, and not added to diceOffers, so the ad pack is not among the entries
    // handed to the shop for sorting.
    BuildAdPackView(dice, registry, nullptr);
    // The groups are copied here, so this has to follow the loop; a view pushed into the local
    // groups afterwards would not reach the shop.
    shop._sortableOfferEntries = {diceOffers, coinOffers};
    // Comes last, so that whatever runs when the screen is switched on finds the tabs, the close
    // button and the offer entries in place.
    shop.GetNode().SetActive(true);
}

void BuildLoadingAndMessage(engine::Scene& scene, std::vector<engine::Node*>& roots,
                            AssetRegistry& registry) {
    auto* localization = &registry.Get<LocalizationSystem>(assets::Localization);
    // Built switched off: components enable once wired.
    engine::Node& canvas = scene.CreateCanvas("IngameLoadingCanvas", 70);
    roots.push_back(&canvas);
    canvas.SetActive(false);
    engine::Node& view = canvas.AddChild(shop_nodes::Loading);
    view.rect.Stretch();
    // Covers the screen and takes touches, so that nothing underneath can be pressed while the
    // indicator shows.
    shell::AddPanel(view, "Shade", {0, 0, 0, 0.55f}).raycastTarget = true;
    engine::Node& spinner = view.AddChild("Spinner");
    spinner.rect.sizeDelta = {90, 90};
    spinner.AddComponent<engine::Image>().color = shell::kGold;
    shell::Localize(shell::AddLabel(view, "Label", "", -120, 44), localization, "loading");
    // Hidden separately from the canvas. UI_IngameLoading goes on the canvas, not on this view, so
    // it stays active to answer the show event while the view is off.
    view.SetActive(false);
    auto& loading = canvas.AddComponent<UI_IngameLoading>();
    loading._onShow = &registry.Get<SimpleEvent>(shop_assets::ShowIngameLoading);
    loading._onHide = &registry.Get<SimpleEvent>(shop_assets::HideIngameLoading);
    loading._view = &view;
    loading._spinner = &spinner;

    // Enables the component now that its events and nodes are set. The view keeps its own off
    // state, so no indicator appears yet.
    canvas.SetActive(true);
}

}  // namespace

void CreateShopContent(AssetRegistry& registry, engine::StoreService* store) {
    engine::ContentScope contentScope(__FILE__);
    // Looked up with Find, not created: this pointer goes as it is to each pack and to the offers
    // order, so the event should be registered before this function runs.
    auto* onFetch = registry.Find<BoolEvent>(assets::OnRemoteConfigFetched);
    Shared<SimpleEvent>(registry, shop_assets::ShowIngameLoading);
    Shared<SimpleEvent>(registry, shop_assets::HideIngameLoading);
    Shared<SimpleEvent>(registry, shop_assets::OnCloseShop);
    // The purchase system and each shop pack get this same event object, which is how they share
    // news of a successful purchase.
    auto& succeeded = Shared<StringEvent>(registry, shop_assets::OnPurchaseSucceeded);

    auto& transactions = registry.Create<PackTransactionsVariable>(shop_assets::Transactions);
    // Set before Persist is called. Changing the key would cut the game off from records already
    // saved under it, including those not yet granted.
    transactions.key = "pack_transactions";
    Persist(registry, transactions);

    auto& system = registry.Create<IAPSystem>(shop_assets::IAPSystem);
    system.SetStore(store);
    system._purchasesData = &registry.Get<PurchasesDataVariable>(assets::Purchases);
    system._transactions = &transactions;
    system._boughtNoAds = &registry.Get<BoolVariable>(assets::NoAdsBought);
    system._storageSystem = &registry.Get<StorageSystem>(assets::StorageSystem);
    system._onPurchaseSucceeded = &succeeded;
    system._onSystemsInitialized = &registry.Get<SimpleEvent>(assets::MainInitHandled);

    // Links both ways: the pack points to the system, and the system lists the pack, in table
    // order. The system therefore has to exist before this loop. The asset name is for the
    // registry and the remote key for configuration, so Pack_Dice1 is configured as pack_dice_1.
    for (const ShopPackDefinition& def : kShopPacks) {
        auto& pack = registry.Create<IAP_PackWithNoAdsConfigurableKestro>(def.asset);
        pack.configName = def.remoteKey;
        pack.iapSystem = &system;
        pack._onFetch = onFetch;
        pack._items = &registry.Get<Items>(economy_assets::Items);
        pack._onPurchaseSucceeded = &succeeded;
        pack._daysWithNoAdsAwarded = &registry.Get<IntEvent>(assets::OnDaysWithNoAdsAwarded);
        system._packs.push_back(&pack);
    }
    CreateOutOfDiceContent(registry, system);

    // BuildShopScreen fetches this by the same name and hands it to both offer groups, so one
    // table orders the dice and the coin packs.
    auto& order = registry.Create<ShopOffersOrder_Configurable>(shop_assets::OffersOrder);
    order.key = "shop_offers_order";
    order._onFetch = onFetch;
}

void BuildShop(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry) {
    BuildShopScreen(scene, roots, registry);
    BuildLoadingAndMessage(scene, roots, registry);
}

}  // namespace kestro
