/*
 * Builds the piggy bank's assets and its parts of the user interface. The content function creates
 * the configuration, the saved data and timer, the system, its two packs and the two steps that
 * show a full bank, then registers a callback for the game scene. When that scene is built, the
 * callback finds the assets again by name, assembles the popup with its tutorials and puts badges
 * on the bonus-roll buttons. The home button is built by a separate call that needs the system and
 * popup state to exist already.
 */
#include "events/PiggyBankContent.h"

#include <string>

#include "economy/EconomyContent.h"
#include "economy/Item.h"
#include "economy/Items.h"
#include "economy/KestroResource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "economy/VisibleCurrencyHandler.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Scene.h"
#include "events/GameConfig_PiggyBank.h"
#include "events/IAP_PiggyBank.h"
#include "events/PiggyBankCompletedSteps.h"
#include "events/PiggyBankMilestones.h"
#include "events/PiggyBankSystem.h"
#include "events/UI_BonusRollPiggyBankView.h"
#include "events/UI_PiggyBankBuyButton.h"
#include "events/UI_PiggyBankDebugCompleteButton.h"
#include "events/UI_PiggyBankHomeButtonView.h"
#include "events/UI_PiggyBankPopup.h"
#include "events/UI_PiggyBankPopupElements.h"
#include "events/UI_PiggyBankSimpleTutorial.h"
#include "events/UI_PiggyBankTutorial.h"
#include "foundation/ButtonElement.h"
#include "foundation/FoundationContent.h"
#include "foundation/Localization.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/ProgressBar.h"
#include "foundation/StorageSystem.h"
#include "foundation/TimeController.h"
#include "foundation/TimeUpdater.h"
#include "foundation/UIContent.h"
#include "foundation/UISystem.h"
#include "match/ui/MatchScreenContent.h"
#include "match/ui/UI_BonusRollButton.h"
#include "monetisation/IAPSystem.h"
#include "monetisation/MonetisationContent.h"
#include "monetisation/ShopContent.h"
#include "shell/ProgressContent.h"
#include "shell/ShellWidgets.h"
#include "shell/StartUpSceneLoader.h"

namespace kestro {

namespace {

constexpr engine::Color kPanel{0.10f, 0.12f, 0.20f, 0.98f};
// Shared by the pig, the bonus-roll badge and the home button, so the bank keeps one colour on all
// three.
constexpr engine::Color kPink{1, 0.6f, 0.7f, 1};

// V comes first and cannot be deduced, so callers name the variable's type and the default is
// converted to its ValueType. That is what lets the milestones be written as a plain nested list.
template <class V>
V& Remote(AssetRegistry& registry, const std::string& name, const char* key, typename V::ValueType value) {
    return CreateRemoteVariable<V>(registry, name, key, std::move(value));
}

template <class V>
V& Persisted(AssetRegistry& registry, const char* name, const char* key) {
    return CreatePersistedVariable<V>(registry, name, key);
}

// A button of the popup that runs an action.
class PiggyBankActionButton : public ButtonElement {
  public:
    // Filled in after the component has been added, so there is a moment without an action.
    // Calling an empty std::function would throw, hence the check in OnButtonClick.
    std::function<void()> action;
    void OnButtonClick() override {
        if (action) action();
    }
};

// Creates the remote variables itself but takes the bonus-roll event and the time offset from the
// registry, so the match screen's and the foundation's content must be registered first.
GameConfig_PiggyBank& CreateConfig(AssetRegistry& registry) {
    auto& config = registry.Create<GameConfig_PiggyBank>(piggy_assets::Config);
    config.piggyBankUnlockLevel =
        &Remote<IntVariable_Configurable>(registry, "PiggyBankUnlockLevel", "piggy_bank_unlock_level", 3);
    config.piggyBankEnabled =
        &Remote<BoolVariable_Configurable>(registry, "PiggyBankEnabled", "piggy_bank_enabled", true);
    // The defaults give an open period of 7 days and a cooldown of 2.
    config.piggyBankDuration =
        &Remote<IntVariable_Configurable>(registry, "PiggyBankDuration", "piggy_bank_duration", 7);
    config.piggyBankFrequency =
        &Remote<IntVariable_Configurable>(registry, "PiggyBankFrequency", "piggy_bank_frequency", 2);
    // With the default of 2, the second, fourth and sixth counted turns each bring a die.
    config.piggyBankEarnTurns =
        &Remote<IntVariable_Configurable>(registry, "PiggyBankEarnTurns", "piggy_bank_earn_turns", 2);
    config.piggyBankMilestones =
        &Remote<PiggyBankMilestonesConfigurable>(registry, piggy_assets::Milestones, "piggy_bank_milestones",
                                                 PiggyBankMilestones{{{0, 5, 10}, {2, 8, 15}, {5, 12, 20}}});
    // A bonus roll used in a match is the bank's turn.
    config.onIncrementPiggyBankTurn = &registry.Get<SimpleEvent>(match_screen_assets::OnBonusRoll);
    config.piggyBankPurchasesCount =
        &Persisted<IntVariable>(registry, piggy_assets::PurchasesCount, "piggy_bank_purchases_count");
    // Set together with the variable below: the flag says that the offset is used, the pointer
    // says which one.
    config.useTimeOffsetVariable = true;
    config.timeOffsetVariable = &registry.Get<TimeOffsetVariable>(assets::TimeOffset);
    return config;
}

// Both packs are wired alike and differ in their asset name and remote key. The system has to
// exist first, because the pack reads its dice from it and marks it bought when the purchase is
// granted.
IAP_PiggyBank& CreatePack(AssetRegistry& registry, const char* name, const char* remoteKey,
                          PiggyBankSystem& system) {
    auto& iap = registry.Get<IAPSystem>(shop_assets::IAPSystem);
    auto& pack = registry.Create<IAP_PiggyBank>(name);
    pack.configName = remoteKey;
    pack.iapSystem = &iap;
    // Find, unlike the Get calls around it, because the fetch event may be absent; the pointer is
    // then null.
    pack._onFetch = registry.Find<BoolEvent>(assets::OnRemoteConfigFetched);
    pack._items = &registry.Get<Items>(economy_assets::Items);
    pack._piggyBankSystem = &system;
    pack._diceResource = &registry.Get<KestroResource>(economy_assets::Dice);
    // The purchase system keeps a plain pointer while the registry creates the pack, so the pack
    // must stay registered as long as the purchase system uses its list.
    iap._packs.push_back(&pack);
    return pack;
}

// The popup's info button and the short explanation it shows over the whole popup, with its "got it".
// Returns the info button's node (hidden while the first-open tutorial runs).
engine::Node& AddSimpleTutorial(engine::Node& content, AssetRegistry& registry) {
    auto* localization = &registry.Get<LocalizationSystem>(assets::Localization);
    engine::Button& info =
        shell::AddButton(content, piggy_nodes::InfoButton, "", {370, 520}, {100, 100}, shell::kGrey);
    shell::Localize(shell::ButtonLabel(info), localization, "piggy_bank_info");

    engine::Node& layer = content.AddChild(piggy_nodes::SimpleTutorial);
    layer.rect.Stretch();
    auto& layerGroup = layer.AddComponent<engine::CanvasGroup>();
    // The shade takes the taps, so the popup's buttons beneath it cannot be pressed while the
    // explanation is open.
    shell::AddPanel(layer, "Shade", {0, 0, 0, 0.85f}).raycastTarget = true;
    // Makes one line of the explanation with a canvas group of its own, so the tutorial can handle
    // each step apart from the whole layer. The group is returned for the wiring further down.
    auto addStep = [&](const char* name, const char* key, float y) -> engine::CanvasGroup& {
        engine::Node& step = layer.AddChild(name);
        step.rect.anchorMin = {0, 0.5f};
        step.rect.anchorMax = {1, 0.5f};
        // The step is anchored to both side edges, so the width is relative to the layer: a layer
        // 1000 wide gives a step of 840, which leaves 80 free on each side.
        step.rect.sizeDelta = {-160, 220};
        step.rect.anchoredPosition = {0, y};
        auto& group = step.AddComponent<engine::CanvasGroup>();
        engine::Text& text = shell::AddLabel(step, "Text", "", 0, 44, false);
        text.wrap = true;
        text.GetNode().rect.sizeDelta = {0, 220};
        shell::Localize(text, localization, key);
        return group;
    };
    engine::CanvasGroup& step1 = addStep("Step1", "piggy_bank_simple_tutorial_1", 260);
    engine::CanvasGroup& step2 = addStep("Step2", "piggy_bank_simple_tutorial_2", 0);
    engine::Button& gotIt =
        shell::AddButton(layer, piggy_nodes::SimpleTutorialGotIt, "", {0, -300}, {380, 120}, shell::kGold);
    shell::Localize(shell::ButtonLabel(gotIt), localization, "got_it", TextCase::UPPERCASE);
    // A third group, so the button can be handled separately from the two steps.
    auto& gotItGroup = gotIt.GetNode().AddComponent<engine::CanvasGroup>();
    layer.SetActive(false);

    // The component sits on the popup's content and not on the layer, because the layer has just
    // been made inactive and the component must be there to open it.
    auto& tutorial = content.AddComponent<UI_PiggyBankSimpleTutorial>();
    tutorial.tutorial = &layerGroup;
    tutorial.step1 = &step1;
    tutorial.step2 = &step2;
    tutorial.gotItButton = &gotItGroup;
    // The action keeps a reference to the tutorial component. Both belong to the same content
    // tree, so the button must not be moved to a tree that outlives it.
    info.GetNode().AddComponent<PiggyBankActionButton>().action = [&tutorial] {
        tutorial.ShowSimpleTutorial();
    };
    gotIt.GetNode().AddComponent<PiggyBankActionButton>().action = [&tutorial] {
        tutorial.CloseSimpleTutorial();
    };
    // BuildPopup needs this node for the list of elements that the first-open tutorial hides.
    return info.GetNode();
}

// The testers' button that fills the bank: off until the developers' menu turns it on.
void AddDebugCompleteButton(engine::Node& content, AssetRegistry& registry) {
    engine::Button& fill =
        shell::AddButton(content, piggy_nodes::DebugComplete, "", {-330, -530}, {200, 100}, shell::kGrey);
    shell::Localize(shell::ButtonLabel(fill), &registry.Get<LocalizationSystem>(assets::Localization),
                    "piggy_bank_debug_complete");
    fill.GetNode().AddComponent<UI_PiggyBankDebugCompleteButton>()._system =
        &registry.Get<PiggyBankSystem>(piggy_assets::System);
    fill.GetNode().SetActive(false);
}

// Builds the popup from top to bottom: each widget is created, then gets a small view component
// that is handed the system and the widget it works on. The first-open tutorial comes near the end
// because it points at nearly all of them. The assets are looked up by name, so a renamed asset
// must be changed here as well.
void BuildPopup(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry) {
    auto& ui = registry.Get<UISystem>(assets::UISystem);
    auto& system = registry.Get<PiggyBankSystem>(piggy_assets::System);
    auto* localization = &registry.Get<LocalizationSystem>(assets::Localization);
    auto& milestonePack = registry.Get<IAP_PiggyBank>(piggy_assets::MilestonePack);
    auto& finalPack = registry.Get<IAP_PiggyBank>(piggy_assets::FinalPack);
    // Above home and the match, below the shop, the message popup and the loading indicator.
    engine::Node& canvas = scene.CreateCanvas("PiggyBankCanvas", 30);
    // The caller's list of roots has to contain the canvas, as that is how the scene callback
    // reports what it added.
    roots.push_back(&canvas);
    auto& popup = AddScreen<UI_PiggyBankPopup>(
        canvas, piggy_nodes::Popup, ui, {&registry.Get<UIStatePopup>(piggy_assets::PopupState)}, nullptr);
    // The same event that both automatic steps wait for. If the popup raised another one, their
    // coroutines would not finish.
    popup._onPiggyBankPopupClosed = &registry.Get<SimpleEvent>(piggy_assets::OnPopupClosed);
    // Everything visible in the popup goes under this node, the tutorials included.
    engine::Node& content = *popup.content;
    // Takes the taps outside the panel, so the screen behind the popup does not react to them.
    shell::AddPanel(content, "Shade", {0, 0, 0, 0.6f}).raycastTarget = true;
    engine::Node& panel = content.AddChild("Panel");
    panel.rect.sizeDelta = {900, 1200};
    panel.AddComponent<engine::Image>().color = kPanel;
    shell::Localize(shell::AddLabel(content, "Title", "", 500, 72, true, shell::kGold), localization,
                    "piggy_bank_title");
    shell::Localize(shell::AddLabel(content, "Subtitle", "", 410, 36), localization, "piggy_bank_text");

    engine::Node& pig = content.AddChild("Pig");
    pig.rect.sizeDelta = {280, 240};
    pig.rect.anchoredPosition = {0, 180};
    auto& pigImage = pig.AddComponent<engine::Image>();
    pigImage.color = kPink;
    // The pig is only a picture; it must not catch taps.
    pigImage.raycastTarget = false;
    auto& pigIcon = pig.AddComponent<UI_PiggyBankPigIcon>();
    pigIcon._system = &system;
    pigIcon._image = &pigImage;

    engine::Node& diceRow = content.AddChild("DiceRow");
    diceRow.rect.sizeDelta = {400, 80};
    diceRow.rect.anchoredPosition = {0, 10};
    engine::Text& diceText = shell::AddLabel(diceRow, piggy_nodes::DiceAmount, "", 0, 60, true);
    auto& diceAmount = diceText.GetNode().AddComponent<UI_PiggyBankDiceAmountText>();
    diceAmount._system = &system;
    diceAmount._text = &diceText;
    engine::Node& diceIcon = diceRow.AddChild("DiceIcon");
    diceIcon.rect.sizeDelta = {54, 54};
    diceIcon.rect.anchoredPosition = {120, 0};
    diceIcon.AddComponent<engine::Image>().color = {0.95f, 0.95f, 0.95f, 1};

    ProgressBar& progress = shell::AddProgressBar(content, "ProgressBar", {700, 48}, {0, -100}, shell::kGold);
    auto& barView = progress.GetNode().AddComponent<UI_PiggyBankProgressBar>();
    barView._system = &system;
    barView._progressBar = &progress;
    engine::Node& labels = content.AddChild("BarLabels");
    labels.rect.sizeDelta = {700, 50};
    labels.rect.anchoredPosition = {0, -160};
    engine::Text& minText = shell::AddLabel(labels, "Min", "", 0, 34);
    // Seen from the bar's centre, the minimum is written at the middle and the maximum at 300,
    // close to the right end at 350. If the bar's width changes, these offsets have to follow.
    minText.GetNode().rect.anchoredPosition = {0, 0};
    engine::Text& maxText = shell::AddLabel(labels, "Max", "", 0, 34);
    maxText.GetNode().rect.anchoredPosition = {300, 0};
    barView.minText = {&minText};
    barView.maxText = {&maxText};

    engine::Text& timerText = shell::AddLabel(content, piggy_nodes::Timer, "", -240, 40, false, shell::kGold);
    auto& timer = timerText.GetNode().AddComponent<UI_PiggyBankPopupTimerText>();
    timer._system = &system;
    timer._timer = &registry.Get<TimerWithOffsetVariable>(piggy_assets::Timer);
    timer._localizationSystem = localization;

    engine::Button& buy = shell::AddButton(content, piggy_nodes::BuyButton, "", {0, -380}, {420, 130}, shell::kGrey);
    engine::Text& price = shell::ButtonLabel(buy);
    // The price text and the buy button below receive the same system and the same two packs. Keep
    // them equal, or the price on the button could belong to a different pack from the one it
    // buys.
    auto& priceView = price.GetNode().AddComponent<UI_PiggyBankIAPPriceText>();
    priceView._system = &system;
    priceView.milestoneIAP = &milestonePack;
    priceView.finalMilestoneIAP = &finalPack;
    priceView._text = &price;
    auto& buyButton = buy.GetNode().AddComponent<UI_PiggyBankBuyButton>();
    buyButton._system = &system;
    buyButton.onShowIngameLoading = &registry.Get<SimpleEvent>(shop_assets::ShowIngameLoading);
    buyButton.onHideIngameLoading = &registry.Get<SimpleEvent>(shop_assets::HideIngameLoading);
    buyButton.globalInputBlocked = &registry.Get<ProcessesVariable>(assets::Processes);
    buyButton.milestoneIAP = &milestonePack;
    buyButton.finalMilestoneIAP = &finalPack;
    // This is the dice as an item, registered under the prefixed name. It is a separate lookup
    // from the dice resource that CreatePack gives to the packs.
    buyButton.diceResource = &registry.Get<ItemResource>(std::string("Item_") + economy_items::Dice);
    buyButton._iapSystem = &registry.Get<IAPSystem>(shop_assets::IAPSystem);
    buyButton.uiSystem = &ui;
    buyButton.visibleCurrencyHandler =
        &registry.Get<VisibleCurrencyHandler>(economy_assets::VisibleCurrencyHandler);
    buyButton._resourcesCollectionHandler =
        &registry.Get<ResourcesCollectionHandler>(economy_assets::ResourcesCollectionHandler);
    buyButton._onOpenGenericPopup = &registry.Get<GenericPopupEvent>(assets::OpenGenericPopup);
    buyButton._onCloseGenericPopup = &registry.Get<SimpleEvent>(assets::CloseGenericPopup);
    buyButton.buttonImage = buy.GetNode().GetComponent<engine::Image>();
    buyButton.diceStartPosition = &pig;

    engine::Button& close = shell::AddButton(content, piggy_nodes::Close, "", {0, -530}, {300, 100}, shell::kGrey);
    shell::Localize(shell::ButtonLabel(close), localization, "close");
    close.GetNode().AddComponent<UIButton_Back>()._uiSystem = &ui;

    // The tutorial's layer: a fader over the popup that takes the taps, and the helper's words.
    engine::Node& overlay = content.AddChild(piggy_nodes::Tutorial);
    overlay.rect.Stretch();
    // The zero size is a placeholder: Stretch on the node right after makes the fader fill the
    // overlay.
    engine::Button& fader =
        shell::AddButton(overlay, piggy_nodes::Fader, "", {0, 0}, {0, 0}, {0, 0, 0, 0.35f});
    fader.GetNode().rect.Stretch();
    engine::Node& bubble = overlay.AddChild("HelperBubble");
    bubble.rect.sizeDelta = {820, 200};
    bubble.rect.anchoredPosition = {0, 720};
    bubble.AddComponent<engine::Image>().color = {1, 1, 1, 0.95f};
    engine::Text& helper = shell::AddLabel(bubble, "HelperText", "", 0, 36, false, {0.1f, 0.1f, 0.15f, 1});
    helper.wrap = true;
    helper.GetNode().rect.sizeDelta = {-60, 180};
    // Hidden from the start. As with the short explanation, the tutorial component is placed on
    // the content, so it is not on the hidden node.
    overlay.SetActive(false);
    auto& tutorial = content.AddComponent<UI_PiggyBankTutorial>();
    tutorial._system = &system;
    tutorial.localization = localization;
    tutorial.piggyBankTutorialShown = &registry.Get<BoolVariable>(piggy_assets::TutorialShown);
    // This name is a literal, not a shared constant. It must match the one CreatePiggyBankContent
    // uses when it creates the variable.
    tutorial.piggyBankTutorial = &registry.Get<BoolVariable_Configurable>("PiggyBankTutorialActive");
    tutorial.overlay = &overlay;
    tutorial.fader = &fader;
    tutorial.helperText = &helper;
    tutorial.pigImage = &pigImage;
    tutorial.progressBar = &progress;
    tutorial.diceText = &diceText;
    tutorial.buyButton = &buyButton;
    tutorial.buyButtonText = &price;
    // The bar's labels, the timer and the close button give way to the tutorial. The info button
    // joins the list below, once it exists.
    tutorial.elementsToDeactivate = {&labels, &timerText.GetNode(), &close.GetNode()};
    // These views normally write to the same widgets that the tutorial is given, so they are
    // listed for an update once it is over. A new view on such a widget belongs here too.
    tutorial.elementsToUpdateAfterTutorial = {&pigIcon, &diceAmount, &barView, &priceView, &buyButton};
    // Taken from the icon, so the tutorial and the normal view show the same two looks. A change
    // to the icon's values has to come before these lines.
    tutorial.pigNormal = pigIcon.pig1;
    tutorial.pigFull = pigIcon.pig2;
    tutorial.elementsToDeactivate.push_back(&AddSimpleTutorial(content, registry));
    AddDebugCompleteButton(content, registry);
    // Comes last, when the components above have their references, so activating the popup does
    // not reach a half-wired one.
    popup.GetNode().SetActive(true);
}

// The badge on every bonus-roll button of the game scene (the match screen's).
void AddBonusRollBadges(engine::Scene& scene, AssetRegistry& registry) {
    auto& system = registry.Get<PiggyBankSystem>(piggy_assets::System);
    // Goes through the buttons that exist at this moment. One added to the scene later gets no
    // badge, so the match screen has to be built before this runs.
    for (UI_BonusRollButton* button : scene.Root().GetComponentsInChildren<UI_BonusRollButton>(true)) {
        engine::Node& badge = button->GetNode().AddChild(piggy_nodes::Badge);
        badge.rect.sizeDelta = {56, 56};
        badge.rect.anchorMin = badge.rect.anchorMax = {1, 1};
        // Measured from the button's top right corner, 8 units inwards on both axes.
        badge.rect.anchoredPosition = {-8, -8};
        auto& image = badge.AddComponent<engine::Image>();
        image.color = kPink;
        // Without this the badge would catch taps meant for the button under it.
        image.raycastTarget = false;
        // The view is placed on the button and given the badge as a separate node, so hiding the
        // badge does not switch off the view itself.
        auto& view = button->GetNode().AddComponent<UI_BonusRollPiggyBankView>();
        view._system = &system;
        view.bonusRollButton = button;
        view.piggyBankElements = &badge;
    }
}

}  // namespace

// The order follows the pointers: configuration, data and timer come before the system, the system
// before the packs and the two steps. The storage, time, shop, economy, match and interface assets
// used here and in the helpers must already be registered.
void CreatePiggyBankContent(AssetRegistry& registry, StartUpSceneLoader& scenes) {
    engine::ContentScope contentScope(__FILE__);
    GameConfig_PiggyBank& config = CreateConfig(registry);
    auto& data = Persisted<PiggyBankDataVariable>(registry, piggy_assets::Data, "piggy_bank_data");
    auto& timer = Persisted<TimerWithOffsetVariable>(registry, piggy_assets::Timer, "piggy_bank_timer");
    timer._timeUpdater = &registry.Get<TimeUpdater>(assets::TimeUpdater);

    auto& system = registry.Create<PiggyBankSystem>(piggy_assets::System);
    system._config = &config;
    system.currentLevel = &registry.Get<IntVariable>(progress_assets::CurrentLevel);
    system.piggyBankDataVariable = &data;
    system.piggyBankTimerVariable = &timer;
    // Added before the system is handed to the auto initializer, so its list of dependencies is
    // complete by then.
    system.dependencies.push_back(&registry.Get<StorageSystem>(assets::StorageSystem));
    registry.Get<QuelloryAutoInitializer>(assets::AutoInitializer).AddSystem(system);

    // BuildPopup later fetches both packs by these asset names; the remote keys serve as their
    // configuration names.
    CreatePack(registry, piggy_assets::MilestonePack, piggy_remote_keys::MilestonePack, system);
    CreatePack(registry, piggy_assets::FinalPack, piggy_remote_keys::FinalPack, system);

    auto& popupState = registry.Create<UIStatePopup>(piggy_assets::PopupState);
    popupState._system = &registry.Get<UISystem>(assets::UISystem);
    auto& closed = registry.Create<SimpleEvent>(piggy_assets::OnPopupClosed);
    // The returned references of this variable and the next are dropped on purpose: the popup's
    // tutorial finds both by name when the scene is built.
    Persisted<BoolVariable>(registry, piggy_assets::TutorialShown, "piggy_bank_tutorial_shown");
    Remote<BoolVariable_Configurable>(registry, "PiggyBankTutorialActive", "piggy_bank_tutorial", true);

    auto& results =
        registry.Create<ResultsScreenPiggyBankCompletedHandler>("ResultsScreenPiggyBankCompletedHandler");
    results.piggyBankSystem = &system;
    // The promise may already have been registered by the sequence that awaits it. FindOrCreate
    // lets either side come first and still share one object; the home trigger's promise below
    // works the same way.
    results.onShowCompletedPiggyBank =
        &registry.FindOrCreate<AwaitablePromise>(piggy_assets::ShowCompletedOnResults);
    // Both steps wait for this one event, whichever of them opened the popup.
    results.onPiggyBankPopupClosed = &closed;
    results.piggyBankPopupState = &popupState;
    results.piggyBankResultsPopup = &Remote<BoolVariable_Configurable>(registry, "PiggyBankResultsPopup",
                                                                       "piggy_bank_results_popup", true);

    auto& home = registry.Create<UI_PiggyBankCompletedHomeTrigger>("UI_PiggyBankCompletedHomeTrigger");
    home._system = &system;
    home._timeController = &registry.Get<TimeController>(assets::TimeController);
    // Compared with "greater than", so the default of 1 leaves one full calendar day without the
    // popup between two showings.
    home.piggyBankSessionStartFrequency = &Remote<IntVariable_Configurable>(
        registry, "PiggyBankSessionStartFrequency", "piggy_bank_session_start_frequency", 1);
    home.onPiggyBankPopupClosed = &closed;
    home.piggyBankPopupState = &popupState;
    home._promise = &registry.FindOrCreate<AwaitableBoolPromise>(piggy_assets::CompletedHomeTrigger);

    // The callback runs after this function has returned, so it captures the registry and none of
    // the locals. The registry must therefore outlive the scene loader's use of the callback.
    scenes.AddToScene(StartUpSceneLoader::kGameScene,
                      [&registry](engine::Scene& scene, std::vector<engine::Node*>& roots) {
                          BuildPopup(scene, roots, registry);
                          AddBonusRollBadges(scene, registry);
                      });
}

// Must be called after CreatePiggyBankContent. If the system or the popup state is not registered
// yet, it returns quietly and home has no bank button.
void BuildPiggyBankHomeButton(engine::Node& homeContent, AssetRegistry& registry) {
    auto* system = registry.Find<PiggyBankSystem>(piggy_assets::System);
    auto* popupState = registry.Find<UIStatePopup>(piggy_assets::PopupState);
    if (!system || !popupState) return;  // a home screen without the bank
    // The button's own node stays active so its view hears the bank; the button shows while it is open.
    engine::Node& holder = homeContent.AddChild("PiggyBankHomeButtonHolder");
    holder.rect.sizeDelta = {200, 200};
    holder.rect.anchorMin = holder.rect.anchorMax = {0, 0.5f};
    // Offsets from the middle of the left edge: 130 to the right and 420 up.
    holder.rect.anchoredPosition = {130, 420};
    engine::Button& button = shell::AddButton(holder, piggy_nodes::HomeButton, "", {0, 0}, {180, 180}, kPink);
    shell::Localize(shell::ButtonLabel(button), registry.Find<LocalizationSystem>(assets::Localization),
                    "piggy_bank_home");
    shell::ButtonLabel(button).fontSize = 34;
    // The button refers to the popup's state, not to the popup's nodes, so the home screen can be
    // built without the game scene's popup. The popup is attached to the same state in BuildPopup.
    button.GetNode().AddComponent<UIStateButton>()._state = popupState;
    engine::Node& highlight = button.GetNode().AddChild("Highlight");
    highlight.rect.sizeDelta = {40, 40};
    highlight.rect.anchorMin = highlight.rect.anchorMax = {1, 1};
    highlight.AddComponent<engine::Image>().color = {1, 0.25f, 0.25f, 1};
    highlight.SetActive(false);
    // The view is handed the button and its highlight as separate nodes. Both start inactive, so
    // neither appears before something turns it on.
    auto& view = holder.AddComponent<UI_PiggyBankHomeButtonView>();
    view._system = system;
    view.button = &button.GetNode();
    view.highlight = &highlight;
    button.GetNode().SetActive(false);
}

}  // namespace kestro
