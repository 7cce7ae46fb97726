/*
 * Creates the out-of-dice assets and builds the node trees that use them, wiring each component to
 * assets fetched from the registry. CreateOutOfDiceContent has to run before either builder, since
 * the card fetches the granted-dice record and the popup fetches its state and its pack.
 * BuildOutOfDicePopup calls BuildAdPackView for its second offer, so a card in the popup and one
 * built elsewhere work on the same handler, watch list and active flag.
 */
#include "monetisation/AdPackContent.h"

#include "economy/CurrencyGrant.h"
#include "economy/EconomyContent.h"
#include "economy/Items.h"
#include "economy/KestroResource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "foundation/FoundationContent.h"
#include "foundation/GameContext.h"
#include "foundation/Localization.h"
#include "foundation/PlayCurrencyAnimationEvent.h"
#include "foundation/StorageSystem.h"
#include "foundation/UIContent.h"
#include "foundation/UISystem.h"
#include "monetisation/AdPackHandler.h"
#include "monetisation/IAPSystem.h"
#include "monetisation/IAPSystem_Pack.h"
#include "monetisation/MonetisationContent.h"
#include "monetisation/RewardedAdsHandler.h"
#include "monetisation/ShopContent.h"
#include "monetisation/UI_AdPackViews.h"
#include "monetisation/UI_IAPPack.h"
#include "monetisation/UI_OutOfDicePopup.h"
#include "shell/ShellWidgets.h"

namespace kestro {

namespace {
constexpr engine::Color kPanel{0.1f, 0.16f, 0.14f, 1};
// Used both for the amount printed on the card and for the button's reward, so the two cannot
// drift apart.
constexpr int kDicePerAd = 5;
}  // namespace

void CreateOutOfDiceContent(AssetRegistry& registry, IAPSystem& system) {
    engine::ContentScope contentScope(__FILE__);
    auto& granted = registry.Create<IntVariable>(ad_pack_assets::AdPackDiceGranted);
    // The key is filled in before the variable is handed to Persist.
    granted.key = "ad_pack_dice_granted";
    Persist(registry, granted);
    registry.Create<UIStatePopup>(ad_pack_assets::OutOfDicePopupState)._system =
        registry.Find<UISystem>(assets::UISystem);

    auto& pack = registry.Create<IAP_PackWithNoAdsConfigurableKestro>(ad_pack_assets::OutOfDicePack);
    pack.configName = "pack_out_of_dice";
    pack.iapSystem = &system;
    pack._onFetch = registry.Find<BoolEvent>(assets::OnRemoteConfigFetched);
    pack._items = &registry.Get<Items>(economy_assets::Items);
    pack._onPurchaseSucceeded = &registry.Get<StringEvent>(shop_assets::OnPurchaseSucceeded);
    pack._daysWithNoAdsAwarded = &registry.Get<IntEvent>(assets::OnDaysWithNoAdsAwarded);
    // The system receives the pack's address only; the pack itself is created in the registry and
    // has to outlive this entry.
    system._packs.push_back(&pack);
}

// Builds the card top down, then adds the components that drive it. Those hold pointers to one
// another and to the nodes, so each is added after whatever it points to. The optional `popup`
// changes two things: the button's close flag and whether a tracker is attached.
engine::Node& BuildAdPackView(engine::Node& parent, AssetRegistry& registry, UI_OutOfDicePopup* popup) {
    auto* localization = &registry.Get<LocalizationSystem>(assets::Localization);
    auto& adPack = registry.Get<AdPackHandler>(assets::AdPackHandler);
    auto& active = registry.Get<BoolVariable>(assets::AdPackActive);
    engine::Node& card = parent.AddChild(ad_pack_nodes::AdPack);
    card.rect.sizeDelta = {320, 400};
    card.AddComponent<engine::Image>().color = shell::kCard;
    engine::Text& title = shell::AddLabel(card, "Name", "", 140, 30, true, shell::kGold);
    title.GetNode().rect.sizeDelta = {-16, 44};
    // Labels start with no text and get theirs through Localize by key; the amount below is a
    // plain number and needs no translation.
    shell::Localize(title, localization, "ad_pack_title");
    engine::Text& amount = shell::AddLabel(card, "Amount", "+" + std::to_string(kDicePerAd), 20, 72, true);
    amount.fontSize = 60;

    engine::Button& watch = shell::AddButton(card, ad_pack_nodes::Watch, "", {0, -130}, {260, 100}, shell::kGreen);
    shell::Localize(shell::ButtonLabel(watch), localization, "ad_pack_watch");
    auto& button = watch.GetNode().AddComponent<UI_AdPackAdButton>();
    button._adPackHandler = &adPack;
    button._adsWatched = adPack._adsWatched.get();
    button._uiSystem = &registry.Get<UISystem>(assets::UISystem);
    button._diceResource = &registry.Get<KestroResource>(economy_assets::Dice);
    button._diceRewardAmount = kDicePerAd;
    button._onPlayDiceAnimation = &registry.Get<PlayCurrencyAnimationEvent>(economy_assets::OnPlayDiceAnimation);
    button._rewardedAdsHandler = &registry.Get<RewardedAdsHandler>(assets::RewardedAdsHandler);
    button._currencyGrant = &registry.Get<CurrencyGrant>(economy_assets::CurrencyGrant);
    button._adPackDiceGranted = &registry.Get<IntVariable>(ad_pack_assets::AdPackDiceGranted);
    button._resourcesCollectionHandler =
        &registry.Get<ResourcesCollectionHandler>(economy_assets::ResourcesCollectionHandler);
    // Only a card inside a popup has something to close once the dice animation ends.
    button._closeOnFinishAnim = popup != nullptr;
    // The tracker links the button to the popup. Without a popup no tracker is made, and the
    // button's `_tracker` is left as it was constructed.
    if (popup) {
        auto& tracker = card.AddComponent<UI_OutODiceAdPackTracker>();
        tracker._popup = popup;
        button._tracker = &tracker;
    }

    engine::Node& cooldown = card.AddChild(ad_pack_nodes::Cooldown);
    // Same centre as the watch button: the two nodes take turns in one place, and the dice handler
    // below is given both of them.
    cooldown.rect.anchoredPosition = {0, -130};
    cooldown.rect.sizeDelta = {280, 110};
    shell::Localize(shell::AddLabel(cooldown, "Label", "", 22, 26, false), localization, "ad_pack_next");
    engine::Text& time = shell::AddLabel(cooldown, "Time", "", -22, 34, true, shell::kGold);

    auto& handler = card.AddComponent<UI_AdPackDiceHandler>();
    handler._adsWatched = adPack._adsWatched.get();
    handler._adPackActive = &active;
    handler._adPackHandler = &adPack;
    handler._adButton = &watch.GetNode();
    handler._cooldown = &cooldown;
    auto& countdown = time.GetNode().AddComponent<UI_AdPackCooldownText>();
    countdown._adPackHandler = &adPack;
    countdown._localizationSystem = localization;
    // The countdown refers to the dice handler as well as to the ad pack's data, so the handler
    // has to exist by now.
    countdown._adPackDiceHandler = &handler;
    countdown._cooldownText = &time;
    // Sits on the parent, not on the card it is given as its panel, so it stays outside the node
    // it governs.
    auto& activator = parent.AddComponent<UI_AdPackActivator>();
    activator._adPackActive = &active;
    activator._adPackPanel = &card;
    return card;
}

namespace {
// The ring of lights along the panel's top and bottom edges.
void AddLights(engine::Node& panel, engine::Random& random) {
    auto& lights = panel.AddComponent<UI_OutOfDiceLightsAnimation>();
    lights._random = &random;
    // Two rows of seven: `i % 7 - 3` runs from -3 to 3, so x goes from -360 to 360 in steps of
    // 120. Light 9, for example, gives 9 % 7 - 3 = -1, x = -120, in the bottom row. At 530 the
    // rows lie 20 inside the edges of the 1100 high panel.
    for (int i = 0; i < 14; ++i) {
        engine::Node& light = panel.AddChild("Light_" + std::to_string(i));
        const float x = float(i % 7 - 3) * 120.0f;
        light.rect.anchoredPosition = {x, i < 7 ? 530.0f : -530.0f};
        light.rect.sizeDelta = {26, 26};
        auto& image = light.AddComponent<engine::Image>();
        image.color = shell::kGold;
        // The list order is the order of creation: the top row from left to right, then the bottom
        // row likewise.
        lights._lights.push_back(&image);
    }
}
}  // namespace

// Fetches the popup's state and pack by name, so both must already be in the registry. The new
// canvas is appended to `roots` for the caller.
void BuildOutOfDicePopup(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry) {
    auto& ui = registry.Get<UISystem>(assets::UISystem);
    auto* localization = &registry.Get<LocalizationSystem>(assets::Localization);
    // Above the match screen, below the shop it may lead to and the ads.
    engine::Node& canvas = scene.CreateCanvas("OutOfDiceCanvas", 38);
    roots.push_back(&canvas);
    auto& popup = AddScreen<UI_OutOfDicePopup>(
        canvas, ad_pack_nodes::OutOfDicePopup, ui,
        {&registry.Get<UIStatePopup>(ad_pack_assets::OutOfDicePopupState)}, nullptr);
    popup._onOpenOufOfDicePopup = &registry.Get<SimpleEvent>(assets::OpenOutOfDicePopup);
    engine::Node& content = *popup.content;
    // The shade takes pointer hits itself, so that taps beside the panel do not reach the screen
    // beneath. It is added before the panel, which therefore lies over it.
    shell::AddPanel(content, "Shade", {0, 0, 0, 0.6f}).raycastTarget = true;
    engine::Node& panel = content.AddChild("Panel");
    panel.rect.sizeDelta = {900, 1100};
    panel.AddComponent<engine::Image>().color = kPanel;
    shell::Localize(shell::AddLabel(panel, "Title", "", 460, 64, true, shell::kGold), localization,
                    "out_of_dice_title");
    engine::Text& text = shell::AddLabel(panel, "Text", "", 370, 38);
    text.wrap = true;
    text.GetNode().rect.sizeDelta = {-120, 100};
    shell::Localize(text, localization, "out_of_dice_text");

    engine::Node& offers = panel.AddChild("Offers");
    offers.rect.sizeDelta = {700, 400};
    offers.rect.anchoredPosition = {0, 20};
    auto& pack = registry.Get<IAP_PackWithNoAdsConfigurableKestro>(ad_pack_assets::OutOfDicePack);
    // The template argument picks the buy button's type; the lookup below asks for that same type,
    // so the two must be changed together.
    UI_IAPPack& packView = AddPackView<IAP_BuyButtonOutOfDice>(
        offers, pack, registry.Get<KestroResource>(economy_assets::Dice), registry);
    packView.GetNode().rect.anchoredPosition = {-175, 0};
    auto* buy = packView.GetNode().Find(shop_nodes::BuyButton)->GetComponent<IAP_BuyButtonOutOfDice>();
    buy->_uiSystem = &ui;
    buy->_popup = &popup;
    // The offers stand 350 apart, evenly about the middle. The card is 320 wide, so it spans 15 to
    // 335 and stays inside the 700 wide row, whose right edge is at 350.
    BuildAdPackView(offers, registry, &popup).rect.anchoredPosition = {175, 0};

    AddLights(panel, ui.Context().random);

    engine::Button& close = shell::AddButton(panel, ad_pack_nodes::Close, "", {0, -430}, {380, 110}, shell::kGrey);
    shell::Localize(shell::ButtonLabel(close), localization, "close");
    close.GetNode().AddComponent<UIButton_Back>()._uiSystem = &ui;
    // Comes last, when the pack view, the card, the lights and the close button have their
    // references set.
    popup.GetNode().SetActive(true);
}

}  // namespace kestro
