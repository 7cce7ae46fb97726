/*
 * Registers the monetisation assets by name, links them through their pointer fields, and builds
 * the two ads popups in the scene. The ads system is made first because the handlers and rules
 * after it take its address. The interstitial handler comes next, since its two stored flags are
 * also handed to the no-ads handler. BuildAdsPopups looks up the states, events and promise made
 * here, so it has to run after CreateMonetisationContent. The links are addresses of assets in the
 * registry and hold only as long as those assets live.
 */
#include "monetisation/MonetisationContent.h"

#include <string>

#include "foundation/ConfigurableVariables.h"
#include "foundation/FoundationContent.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/Systems.h"
#include "foundation/TimeController.h"
#include "foundation/TimeUpdater.h"
#include "foundation/UIContent.h"
#include "foundation/UISystem.h"
#include "engine/scene/Scene.h"
#include "foundation/AppUsageCounter.h"
#include "foundation/Localization.h"
#include "foundation/StorageSystem.h"
#include "monetisation/AdPackHandler.h"
#include "monetisation/AdSystemConfig.h"
#include "monetisation/AdsHandler.h"
#include "monetisation/AdsSystem.h"
#include "monetisation/UI_AdsAreBackPopupBehaviour.h"
#include "monetisation/UI_GenericPopupBehaviour.h"
#include "shell/ShellWidgets.h"
#include "monetisation/InterstitialsAdsHandler.h"
#include "monetisation/NoAdsHandler.h"
#include "monetisation/PurchasesDataVariable.h"
#include "monetisation/RewardedAdsHandler.h"
#include "monetisation/StarterPackHandlerBase.h"
#include "monetisation/SubscriptionPackHandler.h"
#include "shell/GamesPlayedHandler.h"
#include "monetisation/GamesPlayedEventsHandler.h"
#include "shell/ProgressContent.h"

namespace kestro {

namespace {

// V cannot be deduced from `V::ValueType`, so a call has to name the variable type. The default
// then converts to that type's value, and the asset name and remote key stay independent of each
// other.
template <class V>
V& Remote(AssetRegistry& registry, const char* name, const char* key, typename V::ValueType value) {
    return CreateRemoteVariable<V>(registry, name, key, std::move(value));
}

// Unlike Remote, this takes no start value; a caller that needs one has to set it on the returned
// variable.
template <class V>
V& Persisted(AssetRegistry& registry, const char* name, const char* key) {
    return CreatePersistedVariable<V>(registry, name, key);
}

// An asset other subsystems may already have created under the same name.
template <class T>
T& Shared(AssetRegistry& registry, const char* name) {
    // Looking up first lets two pieces of content use the same name in either order and still end
    // up with one object, so those who raise an event and those who listen to it meet.
    if (T* existing = registry.Find<T>(name)) return *existing;
    return registry.Create<T>(name);
}

// Both starter packs are wired here and differ only in the names passed in. For example,
// "StarterPack2" with "starter_pack_2" gives the asset "StarterPack2Active" and the key
// "starter_pack_2_active". Each pack needs its own prefixes, or two settings would claim one name.
void CreateStarterPack(AssetRegistry& registry, StarterPackHandlerBase& pack, const std::string& prefix,
                       const char* remotePrefix, const char* openEventName) {
    // The joined strings are temporaries that live until the end of the statement, so the c_str()
    // pointers are good for the call but must not be stored in a variable first. The offer starts
    // switched off.
    pack._isActive = &Remote<BoolVariable_Configurable>(
        registry, (prefix + "Active").c_str(), (std::string(remotePrefix) + "_active").c_str(), false);
    pack._minimumGamesPlayed = &Remote<IntVariable_Configurable>(
        registry, (prefix + "MinimumGames").c_str(), (std::string(remotePrefix) + "_min_games").c_str(), 3);
    pack._frequency = &Remote<IntVariable_Configurable>(
        registry, (prefix + "Frequency").c_str(), (std::string(remotePrefix) + "_frequency").c_str(), 0);
    // Find can come back with null when no progress content was created, and the pack then has no
    // games count.
    pack._gamesPlayedHandler = registry.Find<GamesPlayedHandler>(progress_assets::GamesPlayedHandler);
    auto& open = Shared<ActionEvent>(registry, openEventName);
    open.MarkAsRequest();
    auto& placeholder = registry.Create<StarterPackPopupPlaceholder>(prefix + "PopupPlaceholder");
    placeholder._onOpenPopup = &open;
}

// The no-ads entitlement: the permanent flag and the ad-free timer, both refusing interstitials.
void CreateNoAdsContent(AssetRegistry& registry, AdsSystem& ads, InterstitialsAdsHandler& interstitials) {
    // The controller tells the timer the current time and the updater serves its ticking. Both are
    // fetched with Get, so the foundation's time assets have to exist by now.
    auto& timer = Persisted<NoAdsTimer>(registry, assets::NoAdsTimer, "no_ads_timer");
    timer._timeUpdater = &registry.Get<TimeUpdater>(assets::TimeUpdater);
    timer._timeController = &registry.Get<TimeController>(assets::TimeController);
    auto& bought = Persisted<BoolVariable>(registry, assets::NoAdsBought, "no_ads_bought");

    auto& handler = registry.Create<NoAdsHandler>(assets::NoAdsHandler);
    handler._noAdsTimer = &timer;
    handler._adsSystem = &ads;
    handler._boughtNoAds = &bought;
    // These are the same two variables the interstitial handler holds, not copies of their values.
    // When a new period starts, the no-ads handler sets the first to true and the second to false,
    // and the interstitial side sees that change.
    handler._hadNoAdsActive = interstitials._hadNoAdsActive;
    handler._adsAreBackPopupShown = interstitials._adsAreBackPopupShown;
    // Raised by the grant of a taken pack with its ad-free days.
    handler._onDaysWithNoAdsAwarded = &Shared<IntEvent>(registry, assets::OnDaysWithNoAdsAwarded);

    auto& noAds = registry.Create<Condition_NoAds>(assets::ConditionNoAds);
    noAds._noAdsBought = &bought;
    auto& temporarily = registry.Create<Condition_TemporarilyNoAdsActive>(assets::ConditionTemporarilyNoAds);
    temporarily._noAdsHandler = &handler;
    // The assignment replaces the whole list, so a condition added to it earlier would be lost.
    // Add further ones here or after this call.
    ads.noAdsConditions._conditions = {&noAds, &temporarily};
}

// The ads package's rules: its remote settings, the game's interstitial condition, the levels it reads,
// the commands it answers and the app-usage counts its pacing asks for; the rewarded-ad milestones.
void CreateAdsRulesContent(AssetRegistry& registry, AdsSystem& ads) {
    // Both remote objects below get this one event; it is null when no such event was registered.
    auto* onFetch = registry.Find<BoolEvent>(assets::OnRemoteConfigFetched);
    auto& config = registry.Create<AdSystemConfigVariable>(assets::AdsConfig);
    config.key = "ads_config";
    // The values are matched to the settings by position alone. Reordering the members of
    // AdSystemConfig would shift them, often without a compile error, since several are plain
    // numbers.
    config._defaultObject = AdSystemConfig{false, 2, 2, 300, 90.0f, 60, 2, 3};
    // Starts the live settings as the defaults, so readers have usable values before anything has
    // been fetched.
    config.objectValue = config._defaultObject;
    config._onFetch = onFetch;
    auto& allocation = registry.Create<DynamicAllocationVariable>(assets::AdsDynamicAllocation);
    allocation.key = "ads_dynamic_allocation";
    allocation._onFetch = onFetch;
    ads._config = &config;
    ads._dynamicAllocation = &allocation;
    ads.adHighCpmImpressionsShown =
        &Persisted<IntVariable>(registry, assets::AdHighCpmImpressionsShown, "ad_high_cpm_impressions_shown");
    // Without the player's progress (a content test of this file alone) the ads read level 0 and have no
    // games-played condition.
    ads.lastProgressLevel = registry.Find<IntVariable>(progress_assets::CurrentLevel);
    ads.currentLevel = ads.lastProgressLevel.get();
    // Created outside the `if` below, so the setting exists under its name even when there is no
    // games count to compare it with.
    auto& gameStart =
        Remote<IntVariable_Configurable>(registry, assets::InterstitialGameStart, "interstitial_game_start", 2);
    if (auto* games = registry.Find<GamesPlayedHandler>(progress_assets::GamesPlayedHandler)) {
        auto& startGame = registry.Create<Condition_Ad_StartGame>(assets::ConditionAdStartGame);
        startGame._interstitialGameStartVariable = &gameStart;
        startGame._gamesPlayedHandler = games;
        // Replaces the list as a whole, like the no-ads conditions; it stays untouched when there
        // is no games count.
        ads.interstitialConditions._conditions = {&startGame};
    }

    auto& initializer = registry.Get<QuelloryAutoInitializer>(assets::AutoInitializer);
    // The factory may run after this function has returned. That works because `ads` refers to the
    // asset created in the registry and not to a local object.
    initializer.AddSubsystem("AdsCommands", [&ads] { return std::make_unique<AdsCommandsSubsystem>(ads); });
    // Without a storage system there is no usage counter at all: neither its two stored counts nor
    // its commands are created.
    if (auto* storage = registry.Find<StorageSystem>(assets::StorageSystem)) {
        auto& usage = registry.Create<AppUsageCounter>(assets::AppUsageCounter);
        usage._appStarts = &Persisted<IntVariable>(registry, assets::AppStarts, "app_starts");
        usage._timeSpent = &Persisted<IntVariable>(registry, assets::TimeSpent, "time_spent_seconds");
        usage._storageSystem = storage;
        initializer.AddSubsystem("AppUsageCommands",
                                 [&usage] { return std::make_unique<AppUsageCommandsSubsystem>(usage); });
    }

    auto& milestones = registry.Create<AdsHandler>(assets::AdsHandler);
    milestones._adsSystem = &ads;
    milestones._totalRewardedAdsWatched =
        &Persisted<IntVariable>(registry, assets::TotalRewardedAdsWatched, "total_rewarded_ads_watched");
}

}  // namespace

// Assets the set-up cannot do without are fetched with Get, optional ones with Find, whose result
// may be null. Keep that split when adding links, because tests may build this content with only
// part of the game present.
void CreateMonetisationContent(AssetRegistry& registry, engine::AdMediationService* adsPlatform) {
    // Needs a name: an unnamed temporary would end at once, while this object covers the whole
    // function.
    engine::ContentScope contentScope(__FILE__);
    auto& processes = registry.Get<ProcessesVariable>(assets::Processes);

    // Ads.
    auto& ads = registry.Create<AdsSystem>(assets::AdsSystem, adsPlatform);
    registry.Get<QuelloryAutoInitializer>(assets::AutoInitializer).AddSystem(ads);

    auto& config = registry.Create<QuelloryGameConfig_AdsTools>(assets::AdsToolsConfig);
    config.saveRewardedAdsTimestamps = true;
    config.maxRewardedAdsTimestampsCount = 50;
    config.globalInputBlocker = &processes;
    config.timeOffsetVariable = registry.Find<TimeController>(assets::TimeController);
    // Derived from the lookup so that flag and pointer agree: with no time controller the flag is
    // false and the null pointer is not meant to be used.
    config.useTimeOffset = config.timeOffsetVariable != nullptr;

    auto& interstitials = registry.Create<InterstitialsAdsHandler>(assets::InterstitialsAdsHandler);
    // The same variable as `config.globalInputBlocker`, so input blocks from either side are held
    // in one place.
    interstitials._globalInputBlocked = &processes;
    interstitials._adsSystem = &ads;
    interstitials._hadNoAdsActive =
        &Persisted<BoolVariable>(registry, assets::HadNoAdsActive, "had_no_ads_active");
    interstitials._adsAreBackPopupShown =
        &Persisted<BoolVariable>(registry, assets::AdsAreBackPopupShown, "ads_are_back_popup_shown");
    // BuildAdsPopups fetches this promise by name and gives it to the popup, which is how the
    // handler and the popup are connected without knowing each other.
    interstitials._onShowAdsAreBackPopup = &registry.Create<AwaitablePromise>(assets::ShowAdsAreBackPopup);
    // Has to follow the two flag assignments above; run earlier, it would copy unset pointers into
    // the no-ads handler.
    CreateNoAdsContent(registry, ads, interstitials);
    CreateAdsRulesContent(registry, ads);
    // The result is not kept. The call makes sure the event exists before BuildAdsPopups fetches
    // it.
    Shared<SimpleEvent>(registry, assets::OnCloseShop);

    auto& rewarded = registry.Create<RewardedAdsHandler>(assets::RewardedAdsHandler);
    rewarded._adsSystem = &ads;
    rewarded._config = &config;
    rewarded._onOpenGenericPopup = &Shared<GenericPopupEvent>(registry, assets::OpenGenericPopup);
    rewarded._onOpenGenericPopup->MarkAsRequest();
    // The UI system may be missing here, in which case the states are created without one.
    // BuildAdsPopups, by contrast, requires it.
    registry.Create<UIStatePopup>(assets::GenericPopupState)._system = registry.Find<UISystem>(assets::UISystem);
    registry.Create<UIStatePopup>(assets::AdsAreBackPopupState)._system =
        registry.Find<UISystem>(assets::UISystem);
    rewarded._onCloseGenericPopup = &Shared<SimpleEvent>(registry, assets::CloseGenericPopup);
    rewarded._rewardedAdsTimestamps =
        &Persisted<IntArrayVariable>(registry, assets::RewardedAdsTimestamps, "rewarded_ads_timestamps");
    // At the games count's level, the rewarded ads watched so far reach the install attribution.
    if (auto* level = registry.Find<IntVariable>(progress_assets::CurrentLevel)) {
        // Reads the same timestamps variable as the rewarded handler, so this block has to stay
        // below the assignment that sets it.
        auto& attribution = registry.Create<GamesPlayedEventsHandler>(assets::GamesPlayedEventsHandler);
        attribution._levelVariable = level;
        attribution._rewardedAdsTimestamps = rewarded._rewardedAdsTimestamps;
    }

    // The ad pack's window.
    auto& adPack = registry.Create<AdPackHandler>(assets::AdPackHandler);
    adPack._adsWatched = &Persisted<DateTimeListVariable>(registry, assets::AdsWatched, "ads_watched");
    // The handler keeps pointers to the limit and cooldown variables, not their numbers, so a
    // later change of either setting needs no new wiring.
    adPack._adPackLimit =
        &Remote<IntVariable_Configurable>(registry, assets::AdPackLimit, "ad_pack_limit", 3);
    adPack._adPackCooldown =
        &Remote<IntVariable_Configurable>(registry, assets::AdPackCooldown, "ad_pack_cooldown", 24);
    // Only registered, not linked to the handler; code that needs the switch finds it by name.
    Remote<BoolVariable_Configurable>(registry, assets::AdPackActive, "ad_pack_active", true);

    // Purchases and the shop.
    Persisted<PurchasesDataVariable>(registry, assets::Purchases, "purchases_data");
    // The shop screen is not in the game yet: its state is a popup, so that opening it covers the current
    // screen instead of closing it, and back returns to it.
    auto& shop = registry.Create<UIStatePopup>(assets::ShopState);
    shop._system = registry.Find<UISystem>(assets::UISystem);
    Shared<SimpleEvent>(registry, assets::OpenOutOfDicePopup).MarkAsRequest();
    Shared<BoolVariable>(registry, assets::WillShowFreeDicePopup);
    Remote<BoolVariable_Configurable>(registry, assets::FreeDiceOnCloseShopActive, "free_dice_on_close_shop",
                                      false);

    // Offers after a match and on the home screen.
    CreateStarterPack(registry, registry.Create<StarterPackHandler>(assets::StarterPackHandler),
                      "StarterPack", "starter_pack", assets::OpenStarterPackPopup);
    CreateStarterPack(registry, registry.Create<StarterPack2Handler>(assets::StarterPack2Handler),
                      "StarterPack2", "starter_pack_2", assets::OpenStarterPack2Popup);

    auto& subscription = registry.Create<SubscriptionPackHandler>(assets::SubscriptionPackHandler);
    // Shared because the home screen's content may have created the promise first.
    subscription._homeTriggerPromise =
        &Shared<AwaitableBoolPromise>(registry, assets::SubscriptionPackHomeTrigger);
}

namespace {

constexpr engine::Color kAdsPanel{0.1f, 0.16f, 0.14f, 1};
constexpr engine::Color kAdsGold{1.0f, 0.84f, 0.3f, 1};
constexpr engine::Color kAdsGreen{0.2f, 0.62f, 0.32f, 1};
constexpr engine::Color kAdsGrey{0.35f, 0.38f, 0.42f, 1};

// A popup's shade and panel under its content.
void AddPopupPanel(engine::Node& content, engine::Vec2 size) {
    // As a raycast target the shade catches touches beside the panel, which would otherwise reach
    // the screen behind.
    shell::AddPanel(content, "Shade", {0, 0, 0, 0.6f}).raycastTarget = true;
    engine::Node& panel = content.AddChild("Panel");
    panel.rect.sizeDelta = size;
    panel.AddComponent<engine::Image>().color = kAdsPanel;
}

// A button that runs a callback.
class AdsPopupButton : public ButtonElement {
  public:
    std::function<void()> action;
    void OnButtonClick() override {
        // A button with no action set ignores the click; calling an empty std::function would
        // throw.
        if (action) action();
    }
};

}  // namespace

void BuildAdsPopups(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry) {
    auto& ui = registry.Get<UISystem>(assets::UISystem);
    LocalizationSystem* localization = registry.Find<LocalizationSystem>(assets::Localization);
    // Above the match and home screens and their popups, below the ad itself.
    engine::Node& canvas = scene.CreateCanvas("AdsPopupsCanvas", 40);
    roots.push_back(&canvas);

    auto& message = AddScreen<UI_GenericPopupBehaviour>(
        canvas, "MessagePopup", ui, {&registry.Get<UIStatePopup>(assets::GenericPopupState)}, nullptr);
    message._onOpenGenericPopup = &registry.Get<GenericPopupEvent>(assets::OpenGenericPopup);
    message._onCloseGenericPopup = &registry.Get<SimpleEvent>(assets::CloseGenericPopup);
    message._localization = localization;
    engine::Node& messageContent = *message.content;
    AddPopupPanel(messageContent, {860, 600});
    message._title = &shell::AddLabel(messageContent, "Title", "", 190, 64, true, kAdsGold);
    message._text = &shell::AddLabel(messageContent, "Text", "", 40, 40);
    message._text->wrap = true;
    message._text->GetNode().rect.sizeDelta = {-200, 180};
    for (size_t i = 0; i < UI_GenericPopupBehaviour::kMaxButtons; ++i) {
        // Centres a row of three: x is -260, 0 and 260 for i = 0, 1 and 2. With buttons 240 wide,
        // that leaves gaps of 20. Another button count needs another offset.
        const float x = (float(i) - 1.0f) * 260.0f;
        engine::Button& b = shell::AddButton(messageContent, "MessageButton_" + std::to_string(i), "", {x, -170},
                                             {240, 110}, i == 0 ? kAdsGreen : kAdsGrey);
        // Buttons and labels are added in step, so the same index in both lists means the same
        // button.
        message._buttons.push_back(&b);
        message._buttonLabels.push_back(&shell::ButtonLabel(b));
    }
    // Activated last, so that whatever runs on activation finds the events, labels and buttons
    // already set.
    message.GetNode().SetActive(true);

    auto& shopState = registry.Get<UIStatePopup>(assets::ShopState);
    auto& onCloseShop = registry.Get<SimpleEvent>(assets::OnCloseShop);
    auto& back = AddScreen<UI_AdsAreBackPopupBehaviour>(
        canvas, "AdsAreBackPopup", ui, {&registry.Get<UIStatePopup>(assets::AdsAreBackPopupState)}, nullptr);
    back._onShowAdsAReBackPopup = &registry.Get<AwaitablePromise>(assets::ShowAdsAreBackPopup);
    back._onCloseShop = &onCloseShop;
    engine::Node& backContent = *back.content;
    AddPopupPanel(backContent, {860, 640});
    // The message popup gets empty labels to fill, while the texts here are fixed and tied to
    // localisation keys.
    shell::Localize(shell::AddLabel(backContent, "Title", "", 200, 64, true, kAdsGold), localization,
                    "ads_are_back_title");
    engine::Text& text = shell::AddLabel(backContent, "Text", "", 50, 40);
    text.wrap = true;
    text.GetNode().rect.sizeDelta = {-200, 180};
    shell::Localize(text, localization, "ads_are_back_text");
    engine::Button& shopButton =
        shell::AddButton(backContent, "AdsAreBackShopButton", "", {-190, -170}, {340, 120}, kAdsGreen);
    shell::Localize(shell::ButtonLabel(shopButton), localization, "ads_are_back_shop");
    // The button gets the same close event as the popup itself, so both follow the same visit to
    // the shop.
    auto& openShop = shopButton.GetNode().AddComponent<UI_AdsAreBackPopupOpenShopButton>();
    openShop._shopState = &shopState;
    openShop._onCloseShop = &onCloseShop;
    openShop._popup = &back;
    engine::Button& closeButton =
        shell::AddButton(backContent, "AdsAreBackCloseButton", "", {190, -170}, {340, 120}, kAdsGrey);
    shell::Localize(shell::ButtonLabel(closeButton), localization, "ads_are_back_close");
    // Closing goes through the UI system's back step rather than hiding the node, which leaves the
    // popup state to the UI system.
    closeButton.GetNode().AddComponent<AdsPopupButton>().action = [&ui] { ui.OnBack(); };
    back.GetNode().SetActive(true);
}

}  // namespace kestro
