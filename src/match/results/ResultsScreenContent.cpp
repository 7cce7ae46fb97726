/*
 * Builds the results screen as a tree of nodes in code and links its components to each other and
 * to the registry's assets. The function at the end registers the screen's state, events, remote
 * switches and double counter, then leaves a callback that builds the tree for the game scene.
 * Title, players, both reward layouts and the buttons are made before the conductor and the layout
 * switch are wired, since those two point at them. The screen is activated only after that wiring.
 * On each activation the switch shows one reward layout and points the shared parts at it.
 */
#include "match/results/ResultsScreenContent.h"

#include "economy/CurrencyGrant.h"
#include "economy/DiceCollectionHandler.h"
#include "economy/EconomyContent.h"
#include "economy/FreeDicePopup.h"
#include "economy/Item.h"
#include "economy/Items.h"
#include "economy/KestroResource.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Scene.h"
#include "events/PiggyBankContent.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/FoundationContent.h"
#include "foundation/LocalNotifSystem.h"
#include "foundation/Localization.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/UIContent.h"
#include "match/EndGameHandler.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"
#include "match/MatchContent.h"
#include "match/results/MatchCompletedRewardsHandler.h"
#include "match/results/UI_MatchCompletedAnimation.h"
#include "match/results/UI_MatchCompletedBehaviour.h"
#include "match/results/UI_MatchCompletedRewards.h"
#include "match/results/UI_MatchCompletedRewardsLayout.h"
#include "match/results/UI_MatchCompletedTitle.h"
#include "match/results/UI_NextMatchButton.h"
#include "match/results/UI_PlayersCounterAnimation.h"
#include "match/results/UI_ProgressBarAnimation.h"
#include "match/results/UI_WinAnimation.h"
#include "match/ui/MatchScreenContent.h"
#include "monetisation/InterstitialsAdsHandler.h"
#include "monetisation/MonetisationContent.h"
#include "monetisation/RewardedAdsHandler.h"
#include "monetisation/StarterPackHandlerBase.h"
#include "shell/HomeModeContent.h"
#include "shell/ShellContent.h"
#include "shell/ShellWidgets.h"
#include "shell/StartUpSceneLoader.h"

namespace kestro {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
namespace ra = results_assets;

constexpr Color kBackground{0.06f, 0.2f, 0.3f, 1};
constexpr Color kGold{1.0f, 0.84f, 0.3f, 1};
// With an alpha of 0.08 a panel is only a slightly lighter patch of whatever lies behind it.
constexpr Color kPanel{1, 1, 1, 0.08f};
constexpr Color kGreen{0.2f, 0.7f, 0.35f, 1};
constexpr Color kBlue{0.16f, 0.45f, 0.85f, 1};

// Follows the remote layout switch at each opening, before the pieces animate: one layout is shown,
// and the coin bar, its variant and the reveal are those of that layout, so they never disagree.
class UI_ResultsLayoutSwitch : public UIBehaviour_Component {
  public:
    Required<BoolVariable> _newLayout{"_newLayout"};
    Required<Node> _newRoot{"_newRoot"};
    Required<Node> _oldRoot{"_oldRoot"};
    // The controller and the conductor serve both layouts, so the switch changes what they point
    // to, while each layout keeps its own bar and reward animation.
    Required<UI_ProgressBarAnimationController> _controller{"_controller"};
    Required<UI_ProgressBarAnimation> _newBar{"_newBar"};
    Required<UI_ProgressBarAnimation> _oldBar{"_oldBar"};
    Required<UI_MatchCompletedAnimation> _conductor{"_conductor"};
    Required<UI_MatchCompletedRewardsAnimation> _newReveal{"_newReveal"};
    Required<UI_RewardsAnimation> _oldPopIn{"_oldPopIn"};
    std::vector<UI_WinAnimation*> _winAnimations;
    Required<UI_LoseAnimation> _loseAnimation{"_loseAnimation"};

    // The switch is read once per activation, so a remote change that arrives while the screen is
    // open waits for the next opening and cannot mix the two layouts.
    void Activated() override {
        UIBehaviour_Component::Activated();
        const bool newUI = _newLayout->Value();
        _newRoot->SetActive(newUI);
        _oldRoot->SetActive(!newUI);
        _controller->_newUI = newUI;
        _controller->_progressBarAnimation = newUI ? _newBar.get() : _oldBar.get();
        // Exactly one reward animation is handed out. With the newer layout the conductor gets the
        // reveal and the win and loss animations get null; with the older one the conductor gets
        // null and they get the pop-in.
        _conductor->_matchCompletedRewardsAnimation = newUI ? _newReveal.get() : nullptr;
        // The older layout's slots pop in during the win or loss animation.
        UI_RewardsAnimation* popIn = newUI ? nullptr : _oldPopIn.get();
        for (UI_WinAnimation* win : _winAnimations) win->_rewardsAnimation = popIn;
        _loseAnimation->_rewardsAnimation = popIn;
    }
};

// A plain coloured rectangle, centred on a position relative to its parent. It takes no raycasts,
// so a box laid over a button does not swallow the tap. The returned node is owned by the parent
// and can take further children or components.
Node& AddBox(Node& parent, std::string name, Vec2 pos, Vec2 size, Color color) {
    Node& n = parent.AddChild(std::move(name));
    n.rect.anchoredPosition = pos;
    n.rect.sizeDelta = size;
    auto& img = n.AddComponent<engine::Image>();
    img.color = color;
    img.raycastTarget = false;
    return n;
}

// A node without anything to draw. Animations take it as a target position, so moving a marker
// changes where a piece ends up without touching the animation.
Node& AddMarker(Node& parent, std::string name, Vec2 pos) {
    Node& n = parent.AddChild(std::move(name));
    n.rect.anchoredPosition = pos;
    n.rect.sizeDelta = {1, 1};
    return n;
}

// The text starts empty: the caller sets it directly, leaves it to a component or localizes it.
// Wrapping is off, so a long text stays on one line and can run past its box.
engine::Text& AddText(Node& parent, std::string name, Vec2 pos, Vec2 size, float fontSize,
                      Color color = Color::White()) {
    Node& n = parent.AddChild(std::move(name));
    n.rect.anchoredPosition = pos;
    n.rect.sizeDelta = size;
    auto& t = n.AddComponent<engine::Text>();
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.wrap = false;
    t.raycastTarget = false;
    return t;
}

engine::Text& AddLocalized(Node& parent, AssetRegistry& reg, std::string name, std::string key, Vec2 pos,
                           Vec2 size, float fontSize, Color color = Color::White()) {
    engine::Text& t = AddText(parent, std::move(name), pos, size, fontSize, color);
    shell::Localize(t, reg.Find<LocalizationSystem>(assets::Localization), std::move(key));
    return t;
}

engine::Button& AddLabelledButton(Node& parent, AssetRegistry& reg, std::string name, std::string key,
                                  Vec2 pos, Vec2 size, Color color) {
    // The label is created empty because its text comes from the localization key further down.
    engine::Button& b = shell::AddButton(parent, std::move(name), "", pos, size, color);
    b.colorTint = true;
    engine::Text& label = shell::ButtonLabel(b);
    // Longer texts (in some languages) shrink to stay inside the button.
    label.autoSize = true;
    // The lower bound of the shrinking: the label does not get smaller than 20 to fit.
    label.fontSizeMin = 20;
    shell::Localize(label, reg.Find<LocalizationSystem>(assets::Localization), std::move(key));
    return b;
}

// The assets that the build functions share. The members are references, so a copy of this struct
// is cheap and still reaches the same assets. The reward templates keep such copies after the
// build has returned, so the assets must live as long as the screen.
struct ResultsWiring {
    AssetRegistry& reg;
    GameplayHandler& hub;
    ProcessesVariable& processes;
    MatchCompletedRewardsHandler& rewards;
    Items& items;
    ItemResource& coinsItem;
    ItemResource& diceItem;
};

// One player's block: name, photo (with the die the crown lands on), the score counter, and its win
// animation with ribbon, glow, wings and crown.
UI_WinAnimation& BuildPlayer(Node& players, ResultsWiring& w, int index, UI_PlayerFocusAnimation& focus,
                             std::vector<UI_ScoreCounter*>& counters) {
    // Index 0 gives Player1 at x -240 and index 1 gives Player2 at 240. With a width of 420 the
    // blocks cover -450 to -30 and 30 to 450, which leaves a gap of 60 in the middle.
    Node& block = AddBox(players, "Player" + std::to_string(index + 1), {index == 0 ? -240.f : 240.f, 0},
                         {420, 520}, kPanel);
    Node& photo = AddBox(block, "Photo", {0, 90}, {220, 220}, {0.85f, 0.85f, 0.9f, 1});
    Node& die = AddBox(block, "Die", {0, 90}, {90, 90}, Color::White());
    Node& badge = AddBox(block, "WinnerBadge", {0, 90}, {160, 60}, kGold);
    engine::Text& name = AddText(block, "Name", {0, -60}, {400, 60}, 40);
    name.SetText(w.hub.GetPlayerName(index));
    engine::Text& score = AddText(block, "Score", {0, -170}, {400, 110}, 96, kGold);
    // The group sits on the score's own node. The win animation gets it from here, and the loss
    // animation later looks it up on the counter's node, so the counter and the group must stay
    // together.
    auto& scoreGroup = score.GetNode().AddComponent<engine::CanvasGroup>();
    auto& counter = score.GetNode().AddComponent<UI_ScoreCounter>();
    counter._gameplayHandler = &w.hub;
    counter._scoreText = &score;
    counter._playerIndex = index;
    // The blocks are built in player order, so counters[0] belongs to the first player. The loss
    // animation depends on that.
    counters.push_back(&counter);

    Node& ribbonNode = AddBox(block, "Ribbon", {0, 250}, {380, 70}, {0.8f, 0.2f, 0.25f, 1});
    auto& ribbon = ribbonNode.AddComponent<engine::CanvasGroup>();
    AddLocalized(ribbonNode, w.reg, "Text", "you_won", {0, 0}, {380, 70}, 40);
    Node& glowNode = AddBox(block, "Glow", {0, 90}, {320, 320}, {1, 0.95f, 0.6f, 0.25f});
    auto& glow = glowNode.AddComponent<engine::CanvasGroup>();
    // Puts the glow first among the block's children, ahead of the photo and the die, although it
    // is created after them.
    glowNode.SetSiblingIndex(0);

    auto& wings = block.AddComponent<UI_WingsAnimation>();
    wings._wings = {&AddBox(block, "WingLeft", {-150, 90}, {80, 160}, kGold),
                    &AddBox(block, "WingRight", {150, 90}, {80, 160}, kGold)};
    auto& crown = block.AddComponent<UI_CrownAnimation>();
    crown._crowns = {&AddBox(block, "Crown", {0, 400}, {110, 70}, kGold)};
    // The crown starts where its marker stands, at 400, and has 220 to travel down to 180. There
    // its lower edge is at 145, just above the top edge of the die at 135.
    crown._startPos = &AddMarker(block, "CrownStart", {0, 400});
    crown._crownPos = &AddMarker(block, "CrownEnd", {0, 180});
    crown._dice = &die;
    // The curve reaches the end position at 0.6 of the time, goes 8 percent too far at 0.8 and
    // settles at 1. Over the travel of 220 that overshoot is about 18 units.
    crown._moveEase =
        engine::AnimationCurve({{0, 0, 0, 0}, {0.6f, 1, 0, 0}, {0.8f, 1.08f, 0, 0}, {1, 1, 0, 0}});
    Node& confetti = AddBox(block, "Confetti", {0, 300}, {400, 20}, {1, 0.5f, 0.8f, 0.6f});
    // Hidden from the start; the win animation below holds the pointer to it.
    confetti.SetActive(false);

    auto& win = block.AddComponent<UI_WinAnimation>();
    win._confettiParticles = &confetti;
    win._playerContainer = &block;
    win._wingsAnimations = {&wings};
    win._winnerRibbon = &ribbon;
    win._vfx = &glow;
    win._crownAnimation = &crown;
    win._playerScoreContainer = &scoreGroup;
    // Only the address is stored here. The focus animation has no links of its own yet; the caller
    // fills them in when both blocks exist.
    win._playerFocusAnimation = &focus;
    // Records the block's resting place, which is why it comes after AddBox has positioned the
    // block: (-240, 0) for the first player and (240, 0) for the second.
    win._playerContainerStartPos = block.rect.anchoredPosition;
    win._rewardsPlayerMoveDuration = 0.35f;
    (void)photo;
    (void)badge;
    return win;
}

// Makes one row for the newer layout: a panel with a parent for reward views and a double button
// of its own. The layout calls it through a template, so it may run many times and must not depend
// on state left by an earlier call.
UI_MatchCompletedRewardContainer* MakeContainer(Node& parent, const ResultsWiring& w) {
    Node& n = AddBox(parent, "RewardContainer", {0, 0}, {900, 170}, kPanel);
    // UI_RewardRowsLayout finds this child by the name "Rewards"; under another name its views
    // would no longer be spread out.
    Node& views = n.AddChild("Rewards");
    // The views cover -430 to 210 and the button covers 230 to 430, so they stay 20 apart inside a
    // panel that reaches from -450 to 450.
    views.rect.anchoredPosition = {-110, 0};
    views.rect.sizeDelta = {640, 160};
    engine::Button& doubleButton =
        AddLabelledButton(n, w.reg, results_nodes::DoubleButton, "double", {330, 0}, {200, 110}, kGreen);
    auto& c = n.AddComponent<UI_MatchCompletedRewardContainer>();
    c._rewardsParent = &views;
    c._doubleButton = &doubleButton;
    c._doubleButtonImage = doubleButton.GetNode().GetComponent<engine::Image>();
    return &c;
}

// Big and small rewards differ only in the node's name, its width (400 or 260) and the width of
// the amount (260 or 150). Both carry the same component, so the layout can fill either in the
// same way.
UI_MatchCompletedReward* MakeReward(Node& parent, const ResultsWiring& w, bool big) {
    Node& n = parent.AddChild(big ? "BigReward" : "SmallReward");
    n.rect.sizeDelta = {big ? 400.f : 260.f, 150};
    Node& glow = AddBox(n, "Glow", {-70, 0}, {110, 110}, {1, 0.95f, 0.6f, 0.25f});
    Node& icon = AddBox(n, "Icon", {-70, 0}, {80, 80}, kGold);
    engine::Text& amount = AddText(n, "Amount", {50, 0}, {big ? 260.f : 150.f, 80}, 52, kGold);
    auto& r = n.AddComponent<UI_MatchCompletedReward>();
    // The view gets the handler as well as its own nodes, since the handler is what knows the icon
    // for a line.
    r._matchCompletedRewardsHandler = &w.rewards;
    r._itemIcon = icon.GetComponent<engine::Image>();
    r._amountText = &amount;
    r._glow = &glow;
    return &r;
}

// Places the views of a container side by side, and the containers one under the other.
class UI_RewardRowsLayout : public engine::Component {
  public:
    Node* containers = nullptr;
    // Runs every frame after the updates, so rows and views that were shown or hidden in the
    // meantime are placed again without anyone having to announce the change.
    void LateUpdate() override {
        if (!containers) return;
        float y = 0;
        for (const auto& c : containers->Children()) {
            // A hidden container takes no row, so the ones below it move up.
            if (!c->ActiveSelf()) continue;
            c->rect.anchoredPosition = {0, y};
            // A container is 170 high, which leaves 10 between rows.
            y -= 180;
            if (Node* views = c->Find("Rewards")) {
                float x = 0;
                // The shown views are collected first because the starting position depends on how
                // many there are.
                std::vector<Node*> shown;
                for (const auto& v : views->Children())
                    if (v->ActiveSelf()) shown.push_back(v.get());
                // Centres the row with a step of 280. One view stands at 0, two at -140 and 140,
                // three at -280, 0 and 280. With no view shown the loop does not run and the value
                // is not used.
                x = -float(shown.size() - 1) * 140;
                for (Node* v : shown) {
                    v->rect.anchoredPosition = {x, 0};
                    x += 280;
                }
            }
        }
    }
};

// The parts of a coin bar that the caller cannot reach through the returned bar component.
// BuildBar fills it; the nodes and components stay owned by the scene.
struct CoinBarNodes {
    Node* root = nullptr;
    UI_MatchCompletedShowAnimation* show = nullptr;
    UI_DiceAvailableAnimation* reveal = nullptr;
    engine::CanvasGroup* barGroup = nullptr;
};

// The coin bar with its reveal; `bar` is the layout's variant, filled in by the caller.
template <class Bar>
Bar& BuildBar(Node& bars, ResultsWiring& w, const char* name, CoinBarNodes& nodes,
              engine::CanvasGroup* rewardsGroup) {
    // Both variants get the same tree, and the template parameter only picks the component added
    // near the end. A new variant therefore needs all the members assigned there. What is special
    // to one variant is set by the caller on the returned reference.
    Node& root = bars.AddChild(name);
    root.rect.sizeDelta = {900, 200};
    Node& barNode = AddBox(root, "Bar", {0, 0}, {700, 60}, {0, 0, 0, 0.35f});
    auto& barGroup = barNode.AddComponent<engine::CanvasGroup>();
    Node& fill = AddBox(barNode, "Fill", {0, 0}, {700, 60}, kGold);
    auto& progress = barNode.AddComponent<ProgressBar>();
    progress._fillBar = &fill;
    engine::Text& text = AddText(barNode, results_nodes::CoinBarText, {0, 0}, {700, 60}, 40, Color::White());
    Node& coin = AddBox(root, "CoinIcon", {-390, 0}, {80, 80}, kGold);
    // Both previews start on the same spot at the right end of the bar and have separate end
    // markers at -120 and 120, so two dice come to rest evenly around the centre.
    Node& preview1 = AddBox(root, "Preview1", {400, 0}, {90, 90}, Color::White());
    Node& preview2 = AddBox(root, "Preview2", {400, 0}, {90, 90}, Color::White());
    Node& end1 = AddMarker(root, "End1", {-120, 0});
    Node& end2 = AddMarker(root, "End2", {120, 0});
    engine::Button& collection =
        AddLabelledButton(root, w.reg, "CollectionButton", "results_collection", {0, -110}, {420, 90}, kBlue);
    auto& collectionGroup = collection.GetNode().AddComponent<engine::CanvasGroup>();
    engine::Text& available =
        AddLocalized(root, w.reg, "Available", "results_dice_available", {0, 90}, {800, 60}, 40, kGold);
    auto& availableGroup = available.GetNode().AddComponent<engine::CanvasGroup>();

    auto& reveal = root.AddComponent<UI_DiceAvailableAnimation>();
    reveal._diceImage1 = &preview1;
    reveal._diceImage2 = &preview2;
    reveal._dice1EndPosition = &end1;
    reveal._dice2EndPosition = &end2;
    // The group comes from the caller, so the reveal acts on the rewards of the layout this bar
    // belongs to and leaves the other layout alone.
    reveal._rewardsCanvasGroup = rewardsGroup;
    reveal._collectionButtonCanvasGroup = &collectionGroup;
    reveal._progressBarCanvasGroup = &barGroup;
    reveal._coinIcon = coin.GetComponent<engine::Image>();
    reveal._availableTextCanvasGroup = &availableGroup;

    auto& bar = root.AddComponent<Bar>();
    bar._onPlayCoinsAnimation = &w.reg.Get<PlayCurrencyAnimationEvent>(economy_assets::OnPlayCoinsAnimation);
    bar._unlockedDice = &w.reg.Get<ListVariable_String>(economy_assets::UnlockedDice);
    bar._diceCollectionHandler = &w.reg.Get<DiceCollectionHandler>(economy_assets::DiceCollectionHandler);
    bar._coinsCurrency = &w.reg.Get<KestroResource>(economy_assets::Coins);
    bar._coinIcon = &coin;
    bar._progressBar = &progress;
    bar._dicePreview1 = preview1.GetComponent<engine::Image>();
    bar._dicePreview2 = preview2.GetComponent<engine::Image>();
    // The bar points at the reveal, so the reveal component has to be added to the root first.
    bar._diceAvailableAnimation = &reveal;
    bar._progressText = &text;

    auto& show = root.AddComponent<UI_MatchCompletedShowAnimation>();
    show._animationType = UI_MatchCompletedShowAnimation::AnimationType::Scale;
    // The target is the root, so the icon, the previews and the collection button scale together
    // with the bar.
    show._target = &root;
    // Filled by position: the order must follow the members of CoinBarNodes.
    nodes = {&root, &show, &reveal, &barGroup};
    return bar;
}

void BuildResultsScreen(engine::Scene& scene, std::vector<Node*>& roots, AssetRegistry& reg) {
    // The cast gives null both when the registry has no such item and when the item is not an
    // ItemResource, so the one check below covers both cases.
    auto* coins =
        dynamic_cast<ItemResource*>(reg.Get<Items>(economy_assets::Items).GetItem(economy_items::Coins));
    auto* dice =
        dynamic_cast<ItemResource*>(reg.Get<Items>(economy_assets::Items).GetItem(economy_items::Dice));
    // Thrown before the canvas exists, so missing items leave no half-built screen behind. It also
    // has to come before the wiring struct, which dereferences both pointers.
    if (!coins || !dice) throw MissingAssetError("the results screen needs the coin and dice items");
    // The values follow the member order of ResultsWiring.
    ResultsWiring w{reg,
                    reg.Get<GameplayHandler>(match_assets::GameplayHandler),
                    reg.Get<ProcessesVariable>(assets::Processes),
                    reg.Get<MatchCompletedRewardsHandler>(ra::RewardsHandler),
                    reg.Get<Items>(economy_assets::Items),
                    *coins,
                    *dice};
    auto& ui = reg.Get<UISystem>(assets::UISystem);
    auto& placement = reg.Get<StringVariable_Configurable>(ra::InterstitialPlacement);
    auto& interstitials = reg.Get<InterstitialsAdsHandler>(assets::InterstitialsAdsHandler);
    auto& startGame = reg.Get<GameModeBaseEvent>(match_assets::OnGameModeStartGame);
    GameModeBase& solo = reg.Get<GameModeBase>(match_assets::GameModeSolo);
    GameModeBase& triples = reg.Get<GameModeBase>(match_assets::GameModeTriples);
    GameModeBase& local = reg.Get<GameModeBase>(match_assets::GameModeLocal);
    GameModeBase& bot = reg.Get<GameModeBase>(match_assets::GameModeBot);
    GameModeBase* online = &reg.Get<GameModeBase>(home_assets::GameModeOnline);

    Node& canvas = scene.CreateCanvas("ResultsCanvas", 12);
    // Hands the canvas back to the scene callback's caller through the list of roots.
    roots.push_back(&canvas);
    auto& screen = AddScreen<UI_MatchCompletedBehaviour>(
        canvas, results_nodes::Screen, ui, {&reg.Get<UIState>(ra::ResultsState)},
        &reg.Get<TransitionBase>(match_screen_assets::Transition));
    // The event that opens the screen. It is created in CreateResultsScreenContent, which must
    // have run before the scene is built.
    screen._activate = &reg.Get<SimpleEvent>(ra::OnShowResults);
    screen._interstitialsAdsHandler = &interstitials;
    screen._interstitialsPlacementVariable = &placement;
    screen._gameplayHandler = &w.hub;
    // Everything below hangs under the screen's content node or under one of its children.
    Node& content = *screen.content;
    shell::AddPanel(content, "Background", kBackground);
    // Added now but linked only in the last lines of this function. Its Activated uses those links
    // without checking them, so the screen must not become active in between.
    auto& layoutSwitch = content.AddComponent<UI_ResultsLayoutSwitch>();

    // Title and players.
    engine::Text& titleText = AddText(content, results_nodes::Title, {0, 760}, {1000, 120}, 88, kGold);
    auto& title = content.AddComponent<UI_MatchCompletedTitle>();
    title._localizationSystem = &reg.Get<LocalizationSystem>(assets::Localization);
    title._texts = {&titleText};
    title._winKey = "you_won";
    title._loseKey = "you_lost";
    title._drawKey = "draw";
    Node& players = content.AddChild("Players");
    players.rect.anchoredPosition = {0, 330};
    players.rect.sizeDelta = {1000, 600};
    engine::Text& vsText = AddLocalized(players, reg, "Vs", "versus", {0, 0}, {120, 80}, 56, kGold);
    // One group for the "versus" text, which both focus animations share.
    auto& vs = vsText.GetNode().AddComponent<engine::CanvasGroup>();
    std::vector<UI_ScoreCounter*> counters;
    UI_PlayerFocusAnimation* focus[2] = {nullptr, nullptr};
    UI_WinAnimation* wins[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        // Each block's focus sits beside it and is wired once both blocks exist.
        Node& holder = players.AddChild("Focus" + std::to_string(i));
        focus[i] = &holder.AddComponent<UI_PlayerFocusAnimation>();
        // The focus is passed in before it is wired, because the win animation needs its address
        // and the focus in turn needs nodes of both blocks.
        wins[i] = &BuildPlayer(players, w, i, *focus[i], counters);
    }
    for (int i = 0; i < 2; ++i) {
        Node& block = wins[i]->GetNode();
        // 1 - i picks the opponent: for i = 0 it is block 1, and for i = 1 it is block 0.
        Node& other = wins[1 - i]->GetNode();
        UI_PlayerFocusAnimation& f = *focus[i];
        f._playerContainer = &block;
        // The markers are children of Players, just like the blocks, so their anchored positions
        // are in the same space and a block can be moved straight onto them.
        f._playerContainerCenterPos = &AddMarker(players, "CenterPos" + std::to_string(i), {0, 0});
        f._rewardsPlayerCenterPos = &AddMarker(players, "RewardsPos" + std::to_string(i), {0, 40});
        // Found by the names that BuildPlayer gives its nodes; renaming one there breaks the link
        // here.
        f._playerPhoto = block.Find("Photo");
        f._winnerBadge = block.Find("WinnerBadge");
        // Uses the group on the opponent's block if there is one and adds it otherwise, so the
        // block never gets a second one.
        f._opponentPlayerElements = other.GetComponent<engine::CanvasGroup>()
                                        ? other.GetComponent<engine::CanvasGroup>()
                                        : &other.AddComponent<engine::CanvasGroup>();
        f._vsScreenElements = &vs;
    }
    auto& lose = content.AddComponent<UI_LoseAnimation>();
    // A loss is played on the first player's block: it takes that player's focus and that player's
    // score group.
    lose._playerFocusAnimation = focus[0];
    lose._playerScoreContainer = counters[0]->GetNode().GetComponent<engine::CanvasGroup>();
    auto& counterAnimation = content.AddComponent<UI_PlayersCounterAnimation>();
    counterAnimation._scoreCounters = counters;
    counterAnimation._counterSFX = reg.Find<AudioData>(match_screen_assets::SoundSelect);

    // The coin bar, one per layout.
    Node& bars = content.AddChild("CoinBars");
    bars.rect.anchoredPosition = {0, -40};
    bars.rect.sizeDelta = {900, 200};

    // The newer layout: pooled containers, revealed one by one.
    Node& newRoot = content.AddChild("RewardsNew");
    newRoot.rect.anchoredPosition = {0, -260};
    newRoot.rect.sizeDelta = {1000, 500};
    auto& newGroup = newRoot.AddComponent<engine::CanvasGroup>();
    Node& heading =
        AddLocalized(newRoot, reg, "Heading", "results_rewards", {0, 0}, {800, 70}, 48, kGold).GetNode();
    Node& noRewards =
        AddLocalized(newRoot, reg, "NoRewards", "results_no_rewards", {0, -100}, {800, 70}, 40).GetNode();
    Node& containers = newRoot.AddChild("Containers");
    containers.rect.anchoredPosition = {0, -120};
    containers.rect.sizeDelta = {1000, 400};
    Node& pool = newRoot.AddChild("Pool");
    // Reward views parked here stay invisible whatever their own active flag says, because their
    // parent is inactive.
    pool.SetActive(false);
    auto& rows = newRoot.AddComponent<UI_RewardRowsLayout>();
    rows.containers = &containers;
    auto& layout = newRoot.AddComponent<UI_MatchCompletedRewardsLayout>();
    layout._matchCompletedRewardsHandler = &w.rewards;
    layout._rewardedAdsHandler = &reg.Get<RewardedAdsHandler>(assets::RewardedAdsHandler);
    layout._globalInputBlocked = &w.processes;
    layout._items = &w.items;
    layout._currencyGrant = &reg.Get<CurrencyGrant>(economy_assets::CurrencyGrant);
    // Both layouts count their doubles in this one persisted variable, so the count carries on
    // when the remote switch changes the layout.
    layout._doublesGranted = &reg.Get<IntVariable>(ra::DoublesGranted);
    layout._diceItem = &w.diceItem;
    layout._coinsItem = &w.coinsItem;
    layout._containersParent = &containers;
    layout._rewardsParent = &pool;
    // The wiring is captured by value because it is a local of this function, while the layout
    // keeps the templates and can call them after it has returned.
    layout._rewardContainerTemplate = [w](Node& parent) { return MakeContainer(parent, w); };
    layout._smallRewardTemplate = [w](Node& parent) { return MakeReward(parent, w, false); };
    layout._bigRewardTemplate = [w](Node& parent) { return MakeReward(parent, w, true); };
    auto& reveal = newRoot.AddComponent<UI_MatchCompletedRewardsAnimation>();
    reveal._rewardsLayout = &layout;
    reveal._rewardsContainer = &newGroup;
    reveal._rewardsText = &heading;
    reveal._noRewardsText = &noRewards;

    // The older layout: three fixed slots and one double for the row.
    Node& oldRoot = content.AddChild("RewardsOld");
    oldRoot.rect.anchoredPosition = {0, -300};
    oldRoot.rect.sizeDelta = {1000, 400};
    auto& oldGroup = oldRoot.AddComponent<engine::CanvasGroup>();
    auto& oldRewards = oldRoot.AddComponent<UI_MatchCompletedRewards>();
    auto& popIn = oldRoot.AddComponent<UI_RewardsAnimation>();
    popIn._rewardAppearSFX = reg.Find<AudioData>(match_screen_assets::SoundSelect);
    // A slot grows to 1.15 of its size at 0.7 of the time and settles back to 1.
    popIn._scaleAnimationCurve = engine::AnimationCurve({{0, 0, 0, 0}, {0.7f, 1.15f, 0, 0}, {1, 1, 0, 0}});
    for (int i = 0; i < 3; ++i) {
        // The pop-in shows a slot's content and scales the content's second child.
        Node& slot = oldRoot.AddChild("Slot" + std::to_string(i));
        // The slots stand at -300, 0 and 300; being 260 wide, they are 40 apart.
        slot.rect.anchoredPosition = {-300.f + 300.f * float(i), 0};
        slot.rect.sizeDelta = {260, 160};
        Node& slotContent = slot.AddChild("Content");
        slotContent.rect.sizeDelta = {260, 160};
        // The panel has to be added before the body. In the other order the pop-in would scale the
        // panel while the icon and the amount stood still.
        AddBox(slotContent, "Back", {0, 0}, {260, 160}, kPanel);
        Node& body = slotContent.AddChild("Body");
        body.rect.sizeDelta = {260, 160};
        AddBox(body, "Icon", {-70, 0}, {80, 80}, kGold);
        engine::Text& amount = AddText(body, "Amount", {40, 0}, {160, 80}, 48, kGold);
        // Each slot goes into both lists in the same pass, so an index means the same slot for the
        // rewards and for the pop-in.
        oldRewards.itemContainers.push_back({&slot, &amount, std::nullopt});
        popIn._rewards.push_back(&slot);
    }
    oldRewards._rewardsAnimation = &popIn;
    // The older layout holds the button's node, not the button component as the containers of the
    // newer one do.
    oldRewards._doubleButton =
        &AddLabelledButton(oldRoot, reg, "DoubleRow", "double", {0, -150}, {300, 100}, kGreen).GetNode();
    oldRewards._showWinDouble = &reg.Get<BoolVariable_Configurable>(ra::ShowWinDouble);
    oldRewards._rewardedAdsHandler = &reg.Get<RewardedAdsHandler>(assets::RewardedAdsHandler);
    oldRewards._matchCompletedRewardsHandler = &w.rewards;
    oldRewards._items = &w.items;
    oldRewards._currencyGrant = &reg.Get<CurrencyGrant>(economy_assets::CurrencyGrant);
    oldRewards._doublesGranted = &reg.Get<IntVariable>(ra::DoublesGranted);

    CoinBarNodes newBarNodes, oldBarNodes;
    // Each bar is given the canvas group of its own layout, so its reveal does not touch the
    // rewards of the other.
    auto& newBar = BuildBar<UI_ProgressBarAnimationNew>(bars, w, "CoinBarNew", newBarNodes, &newGroup);
    newBar._matchCompletedRewardsLayout = &layout;
    auto& oldBar = BuildBar<UI_ProgressBarAnimationOld>(bars, w, "CoinBarOld", oldBarNodes, &oldGroup);
    oldBar._matchCompletedRewards = &oldRewards;
    auto& controller = bars.AddComponent<UI_ProgressBarAnimationController>();
    controller._progressBarShow = newBarNodes.show;
    // Only a starting value: the layout switch sets the bar again at each activation.
    controller._progressBarAnimation = &newBar;
    layout._progressBarAnimationController = &controller;
    oldRewards._progressBarAnimationController = &controller;
    // Each layout's bar is shown with its own layout.
    newBarNodes.root->SetParent(newRoot);
    // Set after the move because the position is relative to the new parent. Both bars end at the
    // same height: -260 + 220 for the newer layout and -300 + 260 for the older one both give -40,
    // the height of the CoinBars node.
    newBarNodes.root->rect.anchoredPosition = {0, 220};
    oldBarNodes.root->SetParent(oldRoot);
    oldBarNodes.root->rect.anchoredPosition = {0, 260};

    // The buttons.
    Node& buttons = content.AddChild("Buttons");
    buttons.rect.sizeDelta = {1000, 160};
    auto& buttonsGroup = buttons.AddComponent<engine::CanvasGroup>();
    // Two resting places for the button row, one for a win and one 20 higher for a draw or loss.
    // They share the row's parent, so their positions apply to it directly.
    Node& defaultPos = AddMarker(content, "ButtonsWinPos", {0, -800});
    Node& losePos = AddMarker(content, "ButtonsLosePos", {0, -780});
    engine::Button& next = AddLabelledButton(buttons, reg, results_nodes::NextMatch, "next_match", {-330, 0},
                                             {300, 120}, kGreen);
    engine::Button& rematch =
        AddLabelledButton(buttons, reg, results_nodes::Rematch, "rematch", {0, 0}, {300, 120}, kBlue);
    engine::Button& home = AddLabelledButton(buttons, reg, results_nodes::Home, "home", {330, 0}, {300, 120},
                                             {0.35f, 0.38f, 0.42f, 1});
    auto& nextButton = next.GetNode().AddComponent<UI_NextMatchButton>();
    nextButton._gameplayHandler = &w.hub;
    // Creates the flag if no other content has done so yet; whoever asks for it later gets the
    // same object, so the order of creation does not matter.
    nextButton._isTutorialMatch = &reg.FindOrCreate<BoolVariable>(match_assets::IsTutorialMatch);
    nextButton._gameAfterTutorialVariable = &reg.Get<StringVariable_Configurable>(ra::GameAfterTutorial);
    nextButton._soloGamemode = &solo;
    nextButton._onlineGame = online;
    nextButton._interstitialsPlacementVariable = &placement;
    nextButton._interstitialsAdsHandler = &interstitials;
    nextButton._onStartGame = &startGame;
    auto& rematchButton = rematch.GetNode().AddComponent<UI_RematchButton>();
    rematchButton._gameplayHandler = &w.hub;
    rematchButton._interstitialsPlacementVariable = &placement;
    rematchButton._interstitialsAdsHandler = &interstitials;
    // The same start event as the next-match button uses, so both ways into a new match reach the
    // same listeners.
    rematchButton._onStartGame = &startGame;
    auto& homeButton = home.GetNode().AddComponent<UI_MatchCompletedStateButton>();
    // This button leads to a screen state instead of a match, so it has a state where the other
    // two have the start event.
    homeButton._state = &reg.Get<UIState>(assets::HomeState);
    homeButton._interstitialsPlacementVariable = &placement;
    homeButton._interstitialsAdsHandler = &interstitials;
    auto& buttonsHandler = content.AddComponent<UI_MatchCompletedButtonsHandler>();
    buttonsHandler._gameplayHandler = &w.hub;
    // Solo and triples appear only in the next-match list; the other three modes are in both.
    buttonsHandler._rematchGameModes = {&bot, &local, online};
    buttonsHandler._nextMatchGameModes = {&solo, &triples, &bot, &local, online};
    buttonsHandler._rematchButton = &rematch.GetNode();
    buttonsHandler._nextMatchButton = &next.GetNode();

    // The conductor.
    // On the title, which is always drawn, so the dump carries its phase.
    auto& conductor = titleText.GetNode().AddComponent<UI_MatchCompletedAnimation>();
    conductor._gameplayHandler = &w.hub;
    conductor._soloGameModes = {&solo, &triples};
    conductor._localGameMode = &local;
    conductor._interstitialsPlacementVariable = &placement;
    // These belong to other features, so they are taken with Find, which gives a pointer, and not
    // with Get as the screen's own parts are.
    conductor._starterPackHandler = reg.Find<StarterPackHandlerBase>(assets::StarterPackHandler);
    conductor._starterPack2Handler = reg.Find<StarterPackHandlerBase>(assets::StarterPack2Handler);
    conductor._onOpenStarterPackPopup = reg.Find<ActionEvent>(assets::OpenStarterPackPopup);
    conductor._onOpenStarterPack2Popup = reg.Find<ActionEvent>(assets::OpenStarterPack2Popup);
    conductor._interstitialsAdsHandler = &interstitials;
    conductor._localNotificationsLogic = reg.Find<LocalNotificationsLogicKestro>(assets::NotificationsLogic);
    conductor._endGameHandler = &reg.Get<EndGameHandler>(match_assets::EndGameHandler);
    conductor._globalInputBlocked = &w.processes;
    conductor._playersCounterAnimation = &counterAnimation;
    // The order matters: wins[0] is the block of player index 0, and swapping the two would
    // celebrate the wrong player.
    conductor._player1WinAnimation = wins[0];
    conductor._player2WinAnimation = wins[1];
    conductor._title = &titleText.GetNode();
    conductor._buttonsCanvasGroup = &buttonsGroup;
    conductor._loseAnimation = &lose;
    conductor._matchCompletedTitle = &title;
    conductor._buttonsContainer = &buttons;
    conductor._buttonsContainerDefaultPos = &defaultPos;
    conductor._buttonsContainerDrawLosePos = &losePos;
    conductor._progressBarAnimationController = &controller;
    // Also a starting value, replaced by the layout switch with the reveal or with null at each
    // opening.
    conductor._matchCompletedRewardsAnimation = &reveal;
    conductor._matchCompletedTriggersActive =
        &reg.Get<BoolVariable>(match_assets::MatchCompletedTriggersActive);
    conductor._onEnableSkipUI = &reg.Get<SkipFlowEvent>(home_assets::OnEnableSkipUI);
    conductor._onDisableSkipUI = &reg.Get<SimpleEvent>(home_assets::OnDisableSkipUI);
    conductor._onSkipTriggered = &reg.Get<SimpleEvent>(home_assets::OnSkipTriggered);
    // Other features' steps before the buttons: first a full piggy bank's popup.
    conductor._onBeforeButtonsAppearAnimations.push_back(
        &reg.FindOrCreate<AwaitablePromise>(piggy_assets::ShowCompletedOnResults));
    // Then the free-dice offer of some matches, for players who watched few rewarded ads.
    conductor._onBeforeButtonsAppearAnimations.push_back(
        &reg.FindOrCreate<AwaitablePromise>(free_dice_assets::ShowResultsFreeDice));

    // Last step of the wiring: everything the switch points to exists by now.
    layoutSwitch._newLayout = &reg.Get<BoolVariable_Configurable>(ra::NewLayout);
    layoutSwitch._newRoot = &newRoot;
    layoutSwitch._oldRoot = &oldRoot;
    layoutSwitch._controller = &controller;
    layoutSwitch._newBar = &newBar;
    layoutSwitch._oldBar = &oldBar;
    layoutSwitch._conductor = &conductor;
    layoutSwitch._newReveal = &reveal;
    layoutSwitch._oldPopIn = &popIn;
    // Either player can win, so both win animations must follow the switch; with one left out,
    // that player's win would keep the pop-in of an earlier layout.
    layoutSwitch._winAnimations = {wins[0], wins[1]};
    layoutSwitch._loseAnimation = &lose;
    (void)newBarNodes.reveal;
    // Must stay last. Activating the screen earlier would let its components run with links that
    // are still empty.
    screen.GetNode().SetActive(true);
}

}  // namespace

// Works in two stages. The assets are registered at once, so other content can find them by name;
// the nodes are built only when the game scene calls back. The assets that the build fetches from
// other features need to exist by that later moment, not during this call.
void CreateResultsScreenContent(AssetRegistry& registry, StartUpSceneLoader& scenes) {
    engine::ContentScope contentScope(__FILE__);
    registry.Create<UIState>(ra::ResultsState)._system = &registry.Get<UISystem>(assets::UISystem);
    registry.Create<SimpleEvent>(ra::OnShowResults);
    // The last argument of each remote variable is its local default: the placement after level
    // rewards, the newer layout, "online" as the game after the tutorial, and the win double
    // switched on.
    CreateRemoteVariable<StringVariable_Configurable>(registry, ra::InterstitialPlacement,
                                        results_remote_keys::InterstitialPlacement,
                                        std::string(results_placements::AfterLevelRewards));
    CreateRemoteVariable<BoolVariable_Configurable>(registry, ra::NewLayout, results_remote_keys::NewLayout, true);
    CreateRemoteVariable<StringVariable_Configurable>(registry, ra::GameAfterTutorial,
                                        results_remote_keys::GameAfterTutorial, std::string("online"));
    CreateRemoteVariable<BoolVariable_Configurable>(registry, ra::ShowWinDouble, results_remote_keys::ShowWinDouble, true);
    auto& doubles = registry.Create<IntVariable>(ra::DoublesGranted);
    // The key names the saved value, so it is set before Persist. Changing it would leave the
    // count already saved on a device unread.
    doubles.key = "match_doubles_granted";
    Persist(registry, doubles);
    // The handler may already have been made by the content that fills in its lists and icons; in
    // that case this leaves it as it is.
    registry.FindOrCreate<MatchCompletedRewardsHandler>(ra::RewardsHandler);
    // The callback holds the registry by reference and runs after this function has returned, so
    // the registry must still be alive when the game scene is built.
    scenes.AddToScene(StartUpSceneLoader::kGameScene,
                      [&registry](engine::Scene& scene, std::vector<Node*>& roots) {
                          BuildResultsScreen(scene, roots, registry);
                      });
}

}  // namespace kestro
