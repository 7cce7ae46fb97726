/*
 * Registers the assets behind the home screen's mode choice and builds the nodes that use them:
 * mode buttons in three layouts, the bottom bar, the continue popup and the skip control.
 * CreateHomeModeContent has to run before the builders, which fetch its assets with Get. Mode data
 * goes from the registry through WireModes into a ModeWiring, which AddLayout hands on to
 * AddModeButton. Content that may be absent, such as the match or the shop, is looked up with
 * Find; the code then leaves that part out or passes the null on.
 */
#include "shell/HomeModeContent.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Canvas.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/FoundationContent.h"
#include "foundation/Localization.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/TransitionBase.h"
#include "foundation/UIAnimatable.h"
#include "foundation/UIContent.h"
#include "foundation/UI_LocalizedTextBase.h"
#include "match/GameModeBase.h"
#include "match/MatchContent.h"
#include "match/MatchEvents.h"
#include "match/SaveSystem.h"
#include "monetisation/MonetisationContent.h"
#include "monetisation/UI_OpenShopButton.h"
#include "shell/ShellContent.h"
#include "shell/ShellWidgets.h"
#include "shell/SkipFlowEvent.h"
#include "shell/UIAnimation_AnchoredMove.h"
#include "shell/UI_BottomNavBarElementView.h"
#include "shell/UI_BottomNavBarSafeAreaExpand.h"
#include "foundation/SafeAreaContent.h"
#include "foundation/SafeAreaSystem.h"
#include "shell/UI_ConfigurableLocalizedText.h"
#include "shell/UI_ContinuePopupBehaviour.h"
#include "shell/UI_GameModeButton.h"
#include "shell/UI_GamemodeButtonsLayout.h"
#include "shell/UI_SkipHandler.h"

namespace kestro {

namespace {

constexpr engine::Color kCream{0.93f, 0.93f, 0.88f, 1};
constexpr engine::Color kInk{0.1f, 0.15f, 0.12f, 1};
constexpr engine::Color kPanel{0.1f, 0.16f, 0.14f, 1};

// A button whose click runs a callback (the scene's bindings to a component's operation).
class ActionButton : public ButtonElement {
  public:
    // Empty until the builder sets it after adding the component; a click before that does
    // nothing.
    std::function<void()> action;
    void OnButtonClick() override {
        if (action) action();
    }
};

// What a mode button plays; null members when the match content is absent.
struct ModeWiring {
    // Null here stands for the absence of the whole match content, and AddModeButton tests it
    // before it wires a button.
    GameModeBaseEvent* startGame = nullptr;
    GameModeBaseEvent* continuePopup = nullptr;
    SaveSystem* save = nullptr;
    GameModeBase* bot = nullptr;
    GameModeBase* online = nullptr;
    GameModeBase* local = nullptr;
    GameModeBase* solo = nullptr;
    GameModeBase* triples = nullptr;
};

// Ends in one of two results: without match content only `continuePopup` is set, with it every
// field is. Nothing in between is returned, so a set `startGame` implies a save system and all
// five modes.
ModeWiring WireModes(AssetRegistry& registry) {
    ModeWiring w;
    // Fetched with Get even without a match, because CreateHomeModeContent creates this event
    // itself.
    w.continuePopup = &registry.Get<GameModeBaseEvent>(home_assets::OnContinuePopup);
    w.startGame = registry.Find<GameModeBaseEvent>(match_assets::OnGameModeStartGame);
    if (!w.startGame) return w;  // no match content: the buttons stay placeholders
    // With a match, every mode must be there: a missing one fails start-up naming it.
    w.save = &registry.Get<SaveSystem>(match_assets::SaveSystem);
    w.bot = &registry.Get<GameModeBase>(match_assets::GameModeBot);
    w.local = &registry.Get<GameModeBase>(match_assets::GameModeLocal);
    w.solo = &registry.Get<GameModeBase>(match_assets::GameModeSolo);
    w.triples = &registry.Get<GameModeBase>(match_assets::GameModeTriples);
    // This mode is a home asset, not a match asset, yet it is demanded only when there is a match.
    w.online = &registry.Get<GameModeBase>(home_assets::GameModeOnline);
    return w;
}

// The values index `kModeButtons` in AddModeButton, so the two orders must agree: Mode::Local is 2
// and picks the third row, "ModeLocal". A new mode needs a row at the same position.
enum class Mode { Bot, Online, Local, Solo, Triples };

// Builds the look and the label in every case, then adds the game mode component only if the
// wiring allows it. The button is returned either way, so a layout has the same places with and
// without a match.
engine::Button& AddModeButton(engine::Node& layout, Mode mode, float y, const ModeWiring& w,
                              AssetRegistry& registry) {
    struct ModeButtonDefinition {
        const char* node;
        const char* key;
        // Names a field of ModeWiring instead of a mode, which lets the table be constexpr
        // although the modes are found at run time.
        GameModeBase* ModeWiring::*target;
    };
    static constexpr ModeButtonDefinition kModeButtons[] = {
        {"ModeBot", home_label_keys::Bot, &ModeWiring::bot},
        {"ModeOnline", home_label_keys::Online, &ModeWiring::online},
        {"ModeLocal", home_label_keys::Local, &ModeWiring::local},
        {"ModeSolo", home_label_keys::Solo, &ModeWiring::solo},
        {"ModeTriples", home_label_keys::Triples, &ModeWiring::triples},
    };
    const ModeButtonDefinition& def = kModeButtons[int(mode)];
    engine::Button& b = shell::AddButton(layout, def.node, "", {0, y}, {760, 150}, kCream);
    engine::Text& label = shell::ButtonLabel(b);
    label.color = kInk;
    b.GetNode().AddComponent<UIAnimatable>();

    auto* localization = registry.Find<LocalizationSystem>(assets::Localization);
    // The online label reads its key from a configurable variable, so `def.key` goes unused for
    // this mode. CreateHomeModeContent passes the same key as that variable's starting value.
    if (mode == Mode::Online) {
        auto& text = label.GetNode().AddComponent<UI_ConfigurableLocalizedText>();
        text._localizationSystem = localization;
        text._onlineButtonKey = &registry.Get<StringVariable_Configurable>(home_assets::OnlineButtonKey);
    } else {
        shell::Localize(label, localization, def.key);
    }

    // Reads the field named by the table row: for Mode::Solo this is `w.solo`.
    GameModeBase* target = w.*(def.target);
    if (!w.startGame || !target) {
        // The modes come with the match content: until then the button only shows where it will be.
        b.interactable = false;
        return b;
    }
    auto& button = b.GetNode().AddComponent<UI_GameModeButton>();
    button._gameMode = target;
    button._saveSystem = w.save;
    button._continuePopupEvent = w.continuePopup;
    button._onStartGame = w.startGame;
    return b;
}

// Places the buttons in the given order from y = 180 in steps of 190, so five modes land at 180,
// -10, -200, -390 and -580. The buttons are 150 high, which leaves 40 between neighbours.
engine::Node& AddLayout(engine::Node& parent, const char* name, std::initializer_list<Mode> order,
                        const ModeWiring& w, AssetRegistry& registry) {
    engine::Node& layout = parent.AddChild(name);
    layout.rect.Stretch();
    float y = 180;
    for (Mode m : order) {
        AddModeButton(layout, m, y, w, registry);
        y -= 190;
    }
    return layout;
}

// The shop's tab beside the home tab: opens the shop on its dice tab; it shows as the open tab while the
// shop is focused.
void AddShopTab(engine::Node& bar, engine::Node& homeTab, AssetRegistry& registry, UIStateBase& home) {
    auto* shopState = registry.Find<UIStateBase>(assets::ShopState);
    if (!shopState) return;  // no shop content: the home tab stands alone
    // The home tab makes room only when there is a shop. Both tabs are 260 wide and stand 300
    // apart, at -150 and 150, which leaves 40 between them.
    homeTab.rect.anchoredPosition = {-150, 0};
    engine::Node& tab = bar.AddChild(home_nodes::ShopTab);
    tab.rect.sizeDelta = {260, 130};
    tab.rect.anchorMin = tab.rect.anchorMax = {0.5f, 0.5f};
    tab.rect.anchoredPosition = {150, 0};
    auto& image = tab.AddComponent<engine::Image>();
    image.color = {1, 1, 1, 0.08f};
    // `false` asks for the dice tab. The null result for a missing shop cannot occur here, as the
    // shop state was found above.
    UI_OpenShopButton::Add(tab, image, registry, false);
    engine::Node& icon = tab.AddChild("Icon");
    icon.rect.sizeDelta = {54, 54};
    icon.rect.anchoredPosition = {0, 20};
    auto& iconImage = icon.AddComponent<engine::Image>();
    iconImage.color = {0.4f, 0.8f, 0.5f, 1};
    // The icon lets touches through to the tab's own image, which is the button's target graphic.
    iconImage.raycastTarget = false;
    engine::Text& label = shell::AddLabel(tab, "Label", "", -38, 34);
    label.GetNode().rect.sizeDelta = {0, 44};
    shell::Localize(label, registry.Find<LocalizationSystem>(assets::Localization), "shop");

    auto& view = tab.AddComponent<UI_BottomNavBarElementView>();
    view._activeState = shopState;
    view._possibleStates = {&home, shopState};
    view._activeColor = {1, 1, 1, 0.22f};
    // Copied from the image, so the resting colour is set in one place and the tab looks the same
    // before and after the view first applies it.
    view._inactiveColor = image.color;
    view._icon = &icon;
}

// Builds the bar with its home tab and leaves the second tab to AddShopTab. The home state is
// fetched with Get, so it must be registered beforehand.
void BuildNavBar(engine::Node& homeContent, AssetRegistry& registry) {
    auto& home = registry.Get<UIState>(assets::HomeState);
    engine::Node& bar = homeContent.AddChild(home_nodes::NavBar);
    // Anchored to both lower corners with the pivot on the bottom edge: a width delta of 0 gives
    // the parent's full width, and the bar rises 150 from the bottom.
    bar.rect.anchorMin = {0, 0};
    bar.rect.anchorMax = {1, 0};
    bar.rect.pivot = {0.5f, 0};
    bar.rect.sizeDelta = {0, 150};
    bar.rect.anchoredPosition = {0, 0};
    bar.AddComponent<engine::Image>().color = {0.03f, 0.18f, 0.11f, 1};

    auto& animatable = bar.AddComponent<UIAnimatable>();
    auto slide = std::make_unique<UIAnimation_AnchoredMove>();
    slide->target = &bar;
    // Taken before the move below, after which `slide` is null. The object itself stays where it
    // is under its new owner, so the pointer holds for as long as `openAnimation` is not replaced.
    AnchoredMoveParameters* params = &slide->parameters;
    animatable.openAnimation = std::move(slide);
    // The bar follows the safe area where the game has one (the shell's test worlds build home alone).
    if (auto* safeArea = registry.Find<SafeAreaSystem>(assets::SafeAreaSystem)) {
        auto& expand = bar.AddComponent<UI_BottomNavBarSafeAreaExpand>();
        expand.safeAreaSystem = safeArea;
        expand._paramOpenMove = params;
    }

    // One tab per main screen; the shop and collection tabs join when their screens exist.
    engine::Node& tab = bar.AddChild(home_nodes::HomeTab);
    tab.rect.sizeDelta = {260, 130};
    tab.rect.anchorMin = tab.rect.anchorMax = {0.5f, 0.5f};
    auto& image = tab.AddComponent<engine::Image>();
    image.color = {1, 1, 1, 0.08f};
    auto& button = tab.AddComponent<engine::Button>();
    button.targetGraphic = &image;
    tab.AddComponent<UIStateButton>()._state = &home;
    engine::Node& icon = tab.AddChild("Icon");
    icon.rect.sizeDelta = {54, 54};
    icon.rect.anchoredPosition = {0, 20};
    auto& iconImage = icon.AddComponent<engine::Image>();
    iconImage.color = shell::kGold;
    // As on the shop tab, the icon must not catch the touch meant for the tab.
    iconImage.raycastTarget = false;
    engine::Text& label = shell::AddLabel(tab, "Label", "", -38, 34);
    label.GetNode().rect.sizeDelta = {0, 44};
    shell::Localize(label, registry.Find<LocalizationSystem>(assets::Localization), "home");

    auto& view = tab.AddComponent<UI_BottomNavBarElementView>();
    view._activeState = &home;
    view._possibleStates = {&home};
    view._activeColor = {1, 1, 1, 0.22f};
    view._inactiveColor = image.color;
    view._icon = &icon;
    view._activeScale = 1.15f;
    view._inactiveScale = 1.0f;
    view._time = 0.2f;
    // Called once the home tab is complete, because it may shift that tab to the left; without a
    // shop the tab keeps its place in the centre.
    AddShopTab(bar, tab, registry, home);
}

// Builds the popup on a canvas of its own, which is appended to `roots`, and ties its two choices
// to OnContinue and OnNewGame. The popup state and the continue event come from
// CreateHomeModeContent.
void BuildContinuePopup(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry) {
    auto& ui = registry.Get<UISystem>(assets::UISystem);
    engine::Node& canvas = scene.CreateCanvas("ContinuePopupCanvas", 18);
    roots.push_back(&canvas);
    auto& popup = AddScreen<UI_ContinuePopupBehaviour>(
        canvas, home_nodes::ContinuePopup, ui, {&registry.Get<UIStatePopup>(home_assets::ContinuePopupState)},
        &registry.Get<TransitionBase>(assets::HomeTransition));
    popup._onContinuePopup = &registry.Get<GameModeBaseEvent>(home_assets::OnContinuePopup);
    popup._localizationSystem = registry.Find<LocalizationSystem>(assets::Localization);
    // Find, not Get: this and the save system are null without match content, and the home screen
    // can still be built.
    popup._startGame = registry.Find<GameModeBaseEvent>(match_assets::OnGameModeStartGame);
    popup._saveSystem = registry.Find<SaveSystem>(match_assets::SaveSystem);

    engine::Node& content = *popup.content;
    // The shade catches touches that miss the panel's buttons, so they do not reach what lies
    // below.
    shell::AddPanel(content, "Shade", {0, 0, 0, 0.6f}).raycastTarget = true;
    engine::Node& panel = content.AddChild("Panel");
    panel.rect.sizeDelta = {860, 640};
    panel.AddComponent<engine::Image>().color = kPanel;
    // The title starts empty and is handed to the popup, while the question below it has a fixed
    // localization key.
    popup._titleText = &shell::AddLabel(content, home_nodes::PopupTitle, "", 200, 70, true, shell::kGold);
    shell::Localize(shell::AddLabel(content, "Question", "", 60, 40), popup._localizationSystem,
                    "continue_game_question");

    // Returns the ActionButton instead of the engine button, so that the caller can set the click.
    // It captures locals by reference and must not be kept beyond this function.
    auto addChoice = [&](const char* name, const char* key, engine::Vec2 at,
                         engine::Color color) -> ActionButton& {
        engine::Button& b = shell::AddButton(content, name, "", at, {340, 130}, color);
        shell::Localize(shell::ButtonLabel(b), popup._localizationSystem, key);
        return b.GetNode().AddComponent<ActionButton>();
    };
    ActionButton& cont = addChoice(home_nodes::Continue, "continue", {-190, -150}, shell::kGreen);
    // The callback holds a reference to the popup, so the popup component has to live for as long
    // as this button can be clicked.
    cont.action = [&popup] { popup.OnContinue(); };
    ActionButton& fresh = addChoice(home_nodes::NewGame, "New game", {190, -150}, {0.35f, 0.38f, 0.42f, 1});
    fresh.action = [&popup] { popup.OnNewGame(); };
    // Switched on last, when the events, the title and the buttons are in place.
    popup.GetNode().SetActive(true);
}

// Builds the skip button on its own canvas, appended to `roots`, and gives the handler the events,
// the button node and the canvas group around it. A click goes through an ActionButton to the
// handler's OnSkip.
void BuildSkipControl(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry) {
    engine::Node& canvas = scene.CreateCanvas("SkipCanvas", 60);
    roots.push_back(&canvas);
    // Off while it is being built and on again at the end, so that the handler is not enabled
    // before its events and its button are assigned.
    canvas.SetActive(false);
    engine::Node& container = canvas.AddChild(home_nodes::SkipContainer);
    container.rect.Stretch();
    auto& group = container.AddComponent<engine::CanvasGroup>();
    engine::Button& button =
        shell::AddButton(container, home_nodes::SkipButton, "", {0, -700}, {300, 110}, {0, 0, 0, 0.55f});
    shell::Localize(shell::ButtonLabel(button), registry.Find<LocalizationSystem>(assets::Localization),
                    "skip");

    auto& handler = canvas.AddComponent<UI_SkipHandler>();
    handler._onSystemsInitialized = &registry.Get<SimpleEvent>(assets::MainInitHandled);
    handler._kestroSkipAnimationsEnabled =
        &registry.Get<BoolVariable_Configurable>(home_assets::SkipAnimationsEnabled);
    handler._onEnableSkipUI = &registry.Get<SkipFlowEvent>(home_assets::OnEnableSkipUI);
    handler._onDisableSkipUI = &registry.Get<SimpleEvent>(home_assets::OnDisableSkipUI);
    handler._onSkipTriggered = &registry.Get<SimpleEvent>(home_assets::OnSkipTriggered);
    // Of the handler's registry lookups only this one may come back null; those above use Get and
    // need their assets registered by now.
    handler._globalInputBlocked = registry.Find<ProcessesVariable>(assets::Processes);
    handler._skipButtonCanvasGroup = &group;
    handler._skipButton = &button.GetNode();
    button.GetNode().AddComponent<ActionButton>().action = [&handler] { handler.OnSkip(); };
    canvas.SetActive(true);
}

}  // namespace

// Registers what the builders later fetch. The UI system must exist already, since the popup state
// is given a pointer to it.
void CreateHomeModeContent(AssetRegistry& registry) {
    engine::ContentScope contentScope(__FILE__);
    auto& popup = registry.Create<UIStatePopup>(home_assets::ContinuePopupState);
    popup._system = &registry.Get<UISystem>(assets::UISystem);
    registry.Create<GameModeBaseEvent>(home_assets::OnContinuePopup).MarkAsRequest();

    CreateRemoteVariable<StringVariable_Configurable>(registry, home_assets::GamemodeButtonsLayout,
                                        home_remote_keys::GamemodeButtonsLayout, std::string("default"));
    // A localization key.
    CreateRemoteVariable<StringVariable_Configurable>(registry, home_assets::OnlineButtonKey,
                                        home_remote_keys::OnlineButtonKey,
                                        std::string(home_label_keys::Online));

    CreateRemoteVariable<BoolVariable_Configurable>(registry, home_assets::SkipAnimationsEnabled,
                                      home_remote_keys::SkipAnimationsEnabled, true);
    // FindOrCreate lets other content register these three skip events first; both sides then
    // share the same event, whichever runs earlier.
    registry.FindOrCreate<SkipFlowEvent>(home_assets::OnEnableSkipUI);
    registry.FindOrCreate<SimpleEvent>(home_assets::OnDisableSkipUI);
    registry.FindOrCreate<SimpleEvent>(home_assets::OnSkipTriggered);
}

// Builds all three orders up front, each with five buttons of its own, so fifteen buttons share
// one wiring. The layout component receives the three nodes together with the variable that names
// the layout.
void BuildHomeModeButtons(engine::Node& homeContent, AssetRegistry& registry) {
    const ModeWiring w = WireModes(registry);
    engine::Node& modes = homeContent.AddChild(home_nodes::GameModes);
    modes.rect.Stretch();
    engine::Node& byDefault =
        AddLayout(modes, home_nodes::DefaultLayout,
                  {Mode::Bot, Mode::Online, Mode::Local, Mode::Solo, Mode::Triples}, w, registry);
    engine::Node& soloFirst =
        AddLayout(modes, home_nodes::SoloFirstLayout,
                  {Mode::Solo, Mode::Triples, Mode::Bot, Mode::Online, Mode::Local}, w, registry);
    engine::Node& onlineFirst =
        AddLayout(modes, home_nodes::OnlineFirstLayout,
                  {Mode::Online, Mode::Bot, Mode::Local, Mode::Solo, Mode::Triples}, w, registry);
    // Only the default layout starts out active, so the three sets, which occupy the same places,
    // do not show on top of each other before the layout component has chosen.
    soloFirst.SetActive(false);
    onlineFirst.SetActive(false);

    auto& layout = modes.AddComponent<UI_GamemodeButtonsLayout>();
    layout._gamemodeButtonsVariable =
        &registry.Get<StringVariable_Configurable>(home_assets::GamemodeButtonsLayout);
    layout._onSystemsInitialized = &registry.Get<SimpleEvent>(assets::MainInitHandled);
    layout._defaultLayout = &byDefault;
    layout._allSoloFirstLayout = &soloFirst;
    layout._allOnlineFirstLayout = &onlineFirst;

    BuildNavBar(homeContent, registry);
}

// Adds two canvases to `roots`, the popup's first. CreateHomeModeContent must have run, as both
// builders demand its assets.
void BuildHomeOverlays(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry) {
    BuildContinuePopup(scene, roots, registry);
    BuildSkipControl(scene, roots, registry);
}

}  // namespace kestro
