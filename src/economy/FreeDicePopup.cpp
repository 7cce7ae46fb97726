/*
 * Registers the assets behind the free-dice offers and builds the popup that shows them.
 * CreateFreeDiceContent has to run before BuildFreeDicePopup, which looks up the event, the state
 * and the pay-out record it creates. A request reaches the popup behaviour through the shared
 * event; the amount and ribbon views then read its PopupData when onRequestShown fires. The watch
 * button gets the same behaviour, together with the ad, grant and currency assets it works on.
 */
#include "economy/FreeDicePopup.h"

#include <string>

#include "economy/CurrencyGrant.h"
#include "economy/EconomyContent.h"
#include "economy/KestroResource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "economy/ResultsScreenFreeDiceHandler.h"
#include "economy/VisibleCurrencyHandler.h"
#include "foundation/FoundationContent.h"
#include "foundation/Localization.h"
#include "foundation/PlayCurrencyAnimationEvent.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/StorageSystem.h"
#include "foundation/UIContent.h"
#include "foundation/UISystem.h"
#include "match/ui/UI_FreeDiceButton.h"
#include "monetisation/AdPackHandler.h"
#include "monetisation/AdsSystem.h"
#include "monetisation/MonetisationContent.h"
#include "monetisation/RewardedAdsHandler.h"
#include "shell/ProgressContent.h"
#include "shell/ShellWidgets.h"

namespace kestro {

namespace {
constexpr engine::Color kPanel{0.1f, 0.16f, 0.14f, 1};
constexpr engine::Color kRibbon{0.8f, 0.2f, 0.3f, 1};
}  // namespace

// Subscribes and then draws at once, because OnDisable drops the subscription: a request shown
// while the view was disabled would otherwise leave its old content on screen.
void UI_FreeDiceRequestView::OnEnable() {
    sub_ = _freeDicePopupBehaviour->onRequestShown.Add([this] { Redraw(); });
    Redraw();
}

// The sign is part of the text, so a diceAmount of 3 reads "+3".
void UI_FreeDiceAmountText::Redraw() {
    _text->SetText("+" + std::to_string(_freeDicePopupBehaviour->PopupData.diceAmount));
}

// Sets the ribbon both ways, so an ordinary request that follows a special one hides it again.
void UI_FreeDiceSpecialRibbonView::Redraw() {
    _specialRibbon->SetActive(_freeDicePopupBehaviour->PopupData.isSpecial);
}

void CreateFreeDiceContent(AssetRegistry& registry) {
    engine::ContentScope contentScope(__FILE__);
    // FindOrCreate lets content that raises this request be set up before or after this call and
    // still share one event.
    registry.FindOrCreate<FreeDicePopupEvent>(free_dice_assets::ShowFreeDicePopup).MarkAsRequest();
    registry.Create<UIStatePopup>(free_dice_assets::FreeDicePopupState)._system =
        registry.Find<UISystem>(assets::UISystem);
    auto& granted = registry.Create<IntVariable>(free_dice_assets::FreeDiceGranted);
    // The key is set before the variable is handed to Persist. Renaming it would cut the record
    // off from counts already saved.
    granted.key = "free_dice_granted";
    Persist(registry, granted);

    // The results screen's offer and the step it offers the results sequence.
    auto settings = [&](const char* name, const char* key, ResultsAdDiceData value) -> ResultsAdDiceData_Configurable& {
        // The record belongs to the registry, so the address the offer keeps stays good after this
        // lambda is gone. The literal is only the default value; the fetch event connects the
        // record to remote config.
        auto& v = registry.Create<ResultsAdDiceData_Configurable>(name);
        v.key = key;
        v._defaultValue = value;
        v._onFetch = registry.Find<BoolEvent>(assets::OnRemoteConfigFetched);
        return v;
    };
    auto& offer = registry.Create<ResultsScreenFreeDiceHandler>(free_dice_assets::ResultsScreenFreeDiceHandler);
    // The values are positional and follow the field order of ResultsAdDiceData, so reordering
    // those fields would change both defaults. The two records differ in the third, fourth and
    // last values: 2, 3 and 3 here against 3, 5 and 2 in the other.
    offer._resultsAdDiceData = &settings(free_dice_assets::ResultsAdDiceData, "results_free_dice",
                                         ResultsAdDiceData{true, 3, 2, 3, 1, 3});
    offer._resultsAdDiceDataHighCpm = &settings(free_dice_assets::ResultsAdDiceDataHighCpm,
                                                "results_free_dice_high_cpm", ResultsAdDiceData{true, 3, 3, 5, 1, 2});
    // Get hands back a reference, so the monetisation assets must be registered by now.
    offer._adsSystem = &registry.Get<AdsSystem>(assets::AdsSystem);
    offer._currentLevel = registry.Find<IntVariable>(progress_assets::CurrentLevel);
    offer._rewardedAdsTimestamps = &registry.Get<IntArrayVariable>(assets::RewardedAdsTimestamps);
    // The promise is shared with the results sequence, and either side may create it first.
    offer._onShowResultsFreeDice = &registry.FindOrCreate<AwaitablePromise>(free_dice_assets::ShowResultsFreeDice);
    offer._rewardedAdsHandler = &registry.Get<RewardedAdsHandler>(assets::RewardedAdsHandler);
    // This lookup relies on the event created at the top of the function.
    offer._onShowFreeDicePopup = &registry.Get<FreeDicePopupEvent>(free_dice_assets::ShowFreeDicePopup);
}

// Builds the canvas, the popup screen and its panel, then wires the views and buttons to the popup
// and finally activates it.
void BuildFreeDicePopup(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry) {
    auto& ui = registry.Get<UISystem>(assets::UISystem);
    auto* localization = &registry.Get<LocalizationSystem>(assets::Localization);
    // Above the shop and the out-of-dice popup it may follow, below the ads.
    engine::Node& canvas = scene.CreateCanvas("FreeDiceCanvas", 39);
    roots.push_back(&canvas);
    auto& popup = AddScreen<UI_FreeDicePopupBehaviour>(
        canvas, free_dice_nodes::Popup, ui, {&registry.Get<UIStatePopup>(free_dice_assets::FreeDicePopupState)},
        nullptr);
    popup._onShowFreeDicePopup = &registry.Get<FreeDicePopupEvent>(free_dice_assets::ShowFreeDicePopup);
    popup._visibleCurrencyHandler = &registry.Get<VisibleCurrencyHandler>(economy_assets::VisibleCurrencyHandler);
    engine::Node& content = *popup.content;
    // The shade takes raycasts, so taps beside the panel stop here instead of reaching the screens
    // underneath.
    shell::AddPanel(content, "Shade", {0, 0, 0, 0.6f}).raycastTarget = true;
    engine::Node& panel = content.AddChild("Panel");
    panel.rect.sizeDelta = {820, 820};
    panel.AddComponent<engine::Image>().color = kPanel;
    // Labels start empty and get their words from the localization key.
    shell::Localize(shell::AddLabel(panel, "Title", "", 320, 64, true, shell::kGold), localization, "free_dice_title");
    engine::Text& text = shell::AddLabel(panel, "Text", "", 220, 38);
    text.wrap = true;
    // The negative width is an inset from the panel's own width, leaving 820 - 120 = 700 units for
    // the text to wrap in.
    text.GetNode().rect.sizeDelta = {-120, 100};
    shell::Localize(text, localization, "free_dice_text");

    engine::Text& amount = shell::AddLabel(panel, "Amount", "", 40, 110, true);
    auto& amountView = amount.GetNode().AddComponent<UI_FreeDiceAmountText>();
    amountView._freeDicePopupBehaviour = &popup;
    amountView._text = &amount;
    engine::Node& ribbon = panel.AddChild("SpecialRibbon");
    ribbon.rect.anchoredPosition = {0, 400};
    ribbon.rect.sizeDelta = {420, 70};
    ribbon.AddComponent<engine::Image>().color = kRibbon;
    shell::Localize(shell::AddLabel(ribbon, "Label", "", 0, 34, true), localization, "free_dice_special");
    // The view sits on the panel and not on the ribbon it switches. On the ribbon it would be
    // disabled along with it, lose its subscription and be unable to show the ribbon for a later
    // special request.
    auto& ribbonView = panel.AddComponent<UI_FreeDiceSpecialRibbonView>();
    ribbonView._freeDicePopupBehaviour = &popup;
    ribbonView._specialRibbon = &ribbon;

    engine::Button& watch = shell::AddButton(panel, free_dice_nodes::Watch, "", {0, -160}, {380, 120}, shell::kGreen);
    shell::Localize(shell::ButtonLabel(watch), localization, "free_dice_watch");
    auto& button = watch.GetNode().AddComponent<UI_FreeDiceButton>();
    auto& adPack = registry.Get<AdPackHandler>(assets::AdPackHandler);
    button._uiSystem = &ui;
    button._diceResource = &registry.Get<KestroResource>(economy_assets::Dice);
    // Despite the field's name, this takes the dice animation's event, since the popup pays out
    // dice.
    button._onPlayCoinsAnimation = &registry.Get<PlayCurrencyAnimationEvent>(economy_assets::OnPlayDiceAnimation);
    button._adPackActive = &registry.Get<BoolVariable>(assets::AdPackActive);
    button._adsWatched = adPack._adsWatched.get();
    // The clock is the ad pack handler's own, so the button and the handler agree on the local
    // time. The capture refers to the registered handler, not to a local of this function, so it
    // stays valid after the build.
    button._localNow = [&adPack] { return adPack.LocalNow().unixSeconds; };
    button._rewardedAdsHandler = &registry.Get<RewardedAdsHandler>(assets::RewardedAdsHandler);
    button._globalInputBlocked = &registry.Get<ProcessesVariable>(assets::Processes);
    button._currencyGrant = &registry.Get<CurrencyGrant>(economy_assets::CurrencyGrant);
    // The persisted record from CreateFreeDiceContent; a separate count here would not be saved.
    button._freeDiceGranted = &registry.Get<IntVariable>(free_dice_assets::FreeDiceGranted);
    button._resourcesCollectionHandler =
        &registry.Get<ResourcesCollectionHandler>(economy_assets::ResourcesCollectionHandler);
    button._freeDicePopupBehaviour = &popup;

    engine::Button& close = shell::AddButton(panel, free_dice_nodes::Close, "", {0, -320}, {380, 110}, shell::kGrey);
    shell::Localize(shell::ButtonLabel(close), localization, "close");
    // Closing only gets the UI system; the grant, currency and ad references go to the watch
    // button alone.
    close.GetNode().AddComponent<UIButton_Back>()._uiSystem = &ui;
    // Activation comes last, once the references above are set: the views' OnEnable uses the popup
    // behaviour and their drawing targets straight away.
    popup.GetNode().SetActive(true);
}

}  // namespace kestro
