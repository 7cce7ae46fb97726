/*
 * Assembles the first-match tutorial. CreateTutorialContent reads and checks the script, creates
 * the tutorial's assets, connects them to the match, dice and shell assets already in the
 * registry, and leaves a builder with the scene loader. That builder works on the finished match
 * screen: it adds shading, texts, skip button, hands and mascots to the screen's content, and puts
 * the skip popup and the highlight overlay on canvases of their own. The script's steps move into
 * the tutorial system, while texts and shading stay on a registered asset the scene pieces copy
 * from. Holders are often kept inactive until their components have their references.
 */
#include "tutorial/TutorialContent.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "dice/DiceContent.h"
#include "dice/DiceRollConfigurationBase.h"
#include "dice/DiceRollSystem.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Scene.h"
#include "foundation/AnalyticsEventsHandler.h"
#include "foundation/FoundationContent.h"
#include "foundation/GameContext.h"
#include "foundation/LocalNotifSystem.h"
#include "foundation/Localization.h"
#include "foundation/SafeAreaContent.h"
#include "foundation/UIContent.h"
#include "foundation/UI_Highlighter.h"
#include "match/GameModeBase.h"
#include "match/MatchContent.h"
#include "match/ui/BoardTooltipContent.h"
#include "match/ui/DiceController.h"
#include "match/ui/MatchScreenContent.h"
#include "match/ui/UI_ResultsButtonsHolder.h"
#include "shell/ProgressContent.h"
#include "shell/ShellContent.h"
#include "shell/ShellWidgets.h"
#include "shell/StartUpSceneLoader.h"
#include "tutorial/TooltipTutorialController.h"
#include "tutorial/TutorialAnimationsController.h"
#include "tutorial/TutorialCharacter.h"
#include "tutorial/TutorialConfiguration.h"
#include "tutorial/TutorialDiceRollConfiguration.h"
#include "tutorial/TutorialEventsHandler.h"
#include "tutorial/TutorialHandAnimation.h"
#include "tutorial/TutorialOverlays.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/TutorialTextPanel_Kestro.h"
#include "tutorial/TutorialsController.h"
#include "tutorial/UI_TutorialHelper.h"

namespace kestro {

namespace {

// A button of the match's action area: on the bottom bar, or on the screen itself.
engine::Node* ActionButton(const engine::Node& content, const char* name) {
    // The bottom bar wins if both places hold the name. The result is null when neither does,
    // which the booster loop relies on to skip an absent button.
    if (engine::Node* node = content.Find(std::string(match_screen_nodes::BottomBar) + "/" + name))
        return node;
    return content.Find(name);
}

namespace ta = tutorial_assets;
using engine::Color;
using engine::Node;

constexpr Color kPanel{0.08f, 0.12f, 0.1f, 0.92f};
constexpr Color kGold{1.0f, 0.84f, 0.3f, 1};
constexpr const char* kScriptFile = "first_match.json";
constexpr const char* kPopupMascotState = "tutorial_popup_1";
// The panels a moment may shade, over the match screen's regions.
const char* const kShadowPanels[] = {"Board", "Dice", "Actions"};

// On the popup's opening it calls the mascot into the popup by its state id, and once the player has
// tapped the mascot away it lowers the highlight, so the popup's choices take taps again.
class TutorialPopupMascotCall : public UIBehaviour_Component {
  public:
    // BuildSkipPopup sets all three before it activates the popup; Activated uses them without a
    // null test.
    TutorialInGameCharacterController* character = nullptr;
    ShowTutorialCharacterEvent* onShowCharacter = nullptr;
    SimpleEvent* onDeactivateHighlight = nullptr;
    void Activated() override {
        UIBehaviour_Component::Activated();
        // The character is enabled before the event goes out, because the lookup by id is meant to
        // pick an active in-game controller.
        character->SetEnabled(true);
        // The subscription lasts for one opening of the popup: it is taken here and dropped in
        // Deactivated, so reopening does not add up several reactions to one tap.
        clickSub_ = character->_onClickCharacter.Add([this] { onDeactivateHighlight->Invoke(); });
        onShowCharacter->Invoke(character->StateID());
    }
    void Deactivated() override {
        UIBehaviour_Component::Deactivated();
        clickSub_.Reset();
    }

  private:
    Subscription clickSub_;
};

// Runs a stored function on a click, which lets the popup give each choice its action as a lambda.
// With no function set, a click does nothing.
class TutorialChoiceButton : public ButtonElement {
  public:
    std::function<void()> onClick;
    void OnButtonClick() override {
        if (onClick) onClick();
    }
};

// Only a file that cannot be opened throws here; an empty file gives an empty text, which is left
// to the parser to judge.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("the tutorial script " + path + " cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The mascot's state ids: the script names the states its texts show.
std::set<std::string> StateIds(const std::string& text) {
    // Text that is not a JSON object, or whose characterStates is missing or not an object, gives
    // an empty set rather than an error.
    std::set<std::string> ids;
    auto doc = engine::ParseJson(text);
    if (!doc || !doc->is_object()) return ids;
    const engine::Json states = doc->value("characterStates", engine::Json::object());
    if (states.is_object())
        for (auto it = states.begin(); it != states.end(); ++it) ids.insert(it.key());
    return ids;
}

// The parsed script, held for the scene pieces built later.
class TutorialScriptAsset : public Asset {
  public:
    TutorialScript script;
};

// Returns null when the match screen or its content is absent; BuildTutorialScene turns that into
// an exception, since the tutorial has nowhere else to go.
Node* MatchContentNode(engine::Scene& scene) {
    Node* screen = scene.FindByPath(std::string("MatchCanvas/") + match_screen_nodes::Screen);
    return screen ? screen->Find("Content") : nullptr;
}

// Only an empty root is made while the scene is built. The panels come from a factory stored on
// the system, and each call to it makes a new set under that root.
void BuildShadowRoot(Node& content, TutorialSystem& system, AssetRegistry& reg) {
    Node& root = content.AddChild("TutorialShadowRoot");
    root.rect.Stretch();
    // The factory may be called long after this function returns, so it holds a node reference it
    // can test. Once the root is gone, Get gives null and the factory returns null instead of
    // using a dead node. The registry and the system are captured by reference and have to outlive
    // it.
    engine::NodeRef rootRef(&root);
    system.createShadowPanels = [rootRef, &reg, &system]() -> Node* {
        Node* parent = rootRef.Get();
        if (!parent) return nullptr;
        Node& panels = parent->AddChild("TutorialShadowPanels");
        panels.rect.Stretch();
        // The set stays inactive until the component has its panels, references and shading, and
        // is switched on just before it is returned.
        panels.SetActive(false);
        // Regions of the screen: the card, the dice tray, the action buttons.
        const struct {
            // These names have to agree with kShadowPanels, the list the script parser is given. A
            // panel added to one and not the other could be named by the script without existing
            // here, or exist without being nameable.
            const char* name;
            // Measured about a centred pivot, Dice covers y -770 to -550 and Actions covers -930
            // to -770, so the two meet without overlapping. Board covers -480 to 760 and leaves a
            // strip of 70 above the dice.
            engine::Vec2 pos, size;
        } regions[] = {{"Board", {0, 140}, {1080, 1240}},
                       {"Dice", {0, -660}, {1080, 220}},
                       {"Actions", {0, -850}, {1080, 160}}};
        auto& shadows = panels.AddComponent<UI_TutorialShadowPanels>();
        for (auto& r : regions) {
            Node& n = panels.AddChild(r.name);
            n.rect.anchoredPosition = r.pos;
            n.rect.sizeDelta = r.size;
            auto& img = n.AddComponent<engine::Image>();
            // A region starts fully transparent and lets taps through, so one that is not shaded
            // neither darkens nor blocks the screen.
            img.color = {0, 0, 0, 0};
            img.raycastTarget = false;
            shadows.panels[r.name] = &img;
        }
        shadows._tutorialSystem = &system;
        shadows._diceRollSystem = &reg.Get<DiceRollSystem>(dice_assets::DiceRollSystem);
        shadows._tutorialAnimationsController = &reg.Get<TutorialAnimationsController>(ta::Animations);
        shadows._onDiceRoll = &reg.Get<SimpleEvent>(dice_assets::OnDiceRoll);
        shadows._tutorialConfiguration = &reg.Get<TutorialConfiguration_Configurable>(ta::Configuration);
        // The shading is copied and not moved, because a later call of the factory needs it again.
        shadows._tutorialStepPanels = reg.Get<TutorialScriptAsset>("TutorialScript").script.shading;
        panels.SetActive(true);
        return &panels;
    };
}

// The helper (the mascot's ride, at the left edge) and the panel's two text containers beside it.
Node& BuildTextPanel(Node& content, AssetRegistry& reg, TutorialSystem& system) {
    Node& helper = content.AddChild(tutorial_nodes::Helper);
    // The helper hangs from the left edge by its own left side. At x -210 and 200 wide it spans
    // -210 to -10, so it rests just outside the content.
    helper.rect.anchorMin = helper.rect.anchorMax = {0, 0.5f};
    helper.rect.pivot = {0, 0.5f};
    helper.rect.sizeDelta = {200, 200};
    helper.rect.anchoredPosition = {-210, -520};
    Node& panel = content.AddChild(tutorial_nodes::Panel);
    panel.rect.anchoredPosition = {90, -520};
    panel.rect.sizeDelta = {840, 110};
    // The components sit on a holder of their own, apart from the helper and the panel they move,
    // so it can stay inactive while they are wired without hiding either.
    Node& holder = content.AddChild("TutorialTextPanelHolder");
    holder.SetActive(false);
    auto& c = holder.AddComponent<TutorialTextPanel_Kestro>();
    for (int i = 1; i <= 2; ++i) {
        Node& container = panel.AddChild(i == 1 ? "TextContainer1" : "TextContainer2");
        // Both containers stretch over the same panel and so lie on top of each other; the
        // controller receives each one with its own list of texts.
        container.rect.Stretch();
        container.AddComponent<engine::Image>().color = kPanel;
        auto& text = shell::AddLabel(container, "Text", "", 0, 40, false, Color::White());
        text.GetNode().rect.sizeDelta = {-40, 100};
        text.wrap = true;
        (i == 1 ? c._textContainer1 : c._textContainer2) = &container;
        (i == 1 ? c._textsContainer1 : c._textsContainer2).push_back(&text);
    }
    c._diceHelper = &helper;
    c._tutorialSystem = &system;
    c._diceRollSystem = &reg.Get<DiceRollSystem>(dice_assets::DiceRollSystem);
    c._tutorialAnimationsController = &reg.Get<TutorialAnimationsController>(ta::Animations);
    c._tutorialsController = &reg.Get<TutorialsController>(assets::TutorialsController);
    c._localizationSystem = &reg.Get<LocalizationSystem>(assets::Localization);
    c._onDiceRoll = &reg.Get<SimpleEvent>(dice_assets::OnDiceRoll);
    c._inputBlocked = &reg.Get<IntVariable>(match_assets::InputBlocked);
    c._currentLanguage = &reg.Get<StringVariable>(assets::CurrentLanguage);
    c._tutorialStepText = reg.Get<TutorialScriptAsset>("TutorialScript").script.texts;
    c._onStartFeatureTutorial = &reg.Get<StringEvent>(ta::OnStartFeatureTutorial);
    c._onShowTutorialCharacter = &reg.Get<ShowTutorialCharacterEvent>(ta::OnShowTutorialCharacter);
    c._onHideHelper = &reg.Get<SimpleEvent>(ta::OnHideHelper);
    // Bind waits until the references above are set, and the holder is still inactive at this
    // point.
    c.Bind();
    // Any tutorial's helper requests move the same helper and texts.
    auto& requests = holder.AddComponent<UI_TutorialHelper>();
    requests._onShowHelper = &reg.Get<ShowTutorialHelperEvent>(ta::OnShowHelper);
    requests._onHideHelper = &reg.Get<SimpleEvent>(ta::OnHideHelper);
    requests._tutorialTextPanel = &c;
    requests._helper = &helper;
    // Read after the helper has been placed, so the default position is its resting place beyond
    // the left edge. Reading it earlier would record the wrong spot.
    requests._helperDefaultPosition = helper.rect.LocalPosition();
    holder.SetActive(true);
    // The helper is handed back so that BuildMascot can put the main mascot inside it, where it
    // moves along with the helper.
    return helper;
}

// "Your first match": over the card as the tutorial starts, then it fades away.
void BuildStartPanel(Node& content, AssetRegistry& reg, TutorialSystem& system) {
    Node& holder = content.AddChild("TutorialStart");
    holder.rect.Stretch();
    holder.SetActive(false);
    Node& panel = holder.AddChild("TutorialStartPanel");
    panel.rect.anchoredPosition = {0, 300};
    panel.rect.sizeDelta = {900, 200};
    panel.AddComponent<engine::Image>().color = kPanel;
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    // The panel lies over the card, so it must not catch the taps meant for what is beneath it.
    group.blocksRaycasts = false;
    auto& title = shell::AddLabel(panel, "Title", "", 0, 64, true, kGold);
    shell::Localize(title, reg.Find<LocalizationSystem>(assets::Localization), "tutorial_start_title");
    // The fade sits on the holder and not on the panel it works on, so it stays active even while
    // the panel itself is switched off.
    auto& fade = holder.AddComponent<UI_TutorialFadeInPanel>();
    fade._tutorialSystem = &system;
    fade._panel = &panel;
    fade.Bind();
    holder.SetActive(true);
}

void BuildSkipButton(Node& content, AssetRegistry& reg, TutorialSystem& system) {
    Node& holder = content.AddChild("TutorialSkip");
    holder.rect.Stretch();
    holder.SetActive(false);
    // Below the screen's bottom edge, in the room the safe-area offset makes for it.
    engine::Button& button =
        shell::AddButton(holder, tutorial_nodes::SkipButton, "", {0, -55}, {300, 90}, {1, 1, 1, 0.2f});
    // Anchored to the bottom edge with a centred pivot, a height of 90 at y -55 spans -100 to -10,
    // so the button lies wholly below the content until room is made for it.
    button.GetNode().rect.anchorMin = button.GetNode().rect.anchorMax = {0.5f, 0};
    engine::Text& label = shell::ButtonLabel(button);
    shell::Localize(label, reg.Find<LocalizationSystem>(assets::Localization), "skip");
    auto& skip = button.GetNode().AddComponent<UI_TutorialSkipButton>();
    skip._inputBlocked = &reg.Get<IntVariable>(match_assets::InputBlocked);
    skip._tutorialSystem = &system;
    auto& handler = holder.AddComponent<UI_TutorialSkipButtonHandler>();
    handler._tutorialSystem = &system;
    // The handler and the safe-area component below share this one switch, so the button and the
    // room for it follow the same setting.
    handler._skippableTutorial = &reg.Get<BoolVariable>(ta::Skippable);
    handler._button = &button;
    handler._buttonText = &label;
    handler.Bind();
    auto& safeArea = holder.AddComponent<UI_TutorialSafeAreaBehaviour>();
    safeArea.safeAreaSystem = &reg.Get<SafeAreaSystem>(assets::SafeAreaSystem);
    safeArea._tutorialSystem = &system;
    safeArea._skippableTutorial = &reg.Get<BoolVariable>(ta::Skippable);
    safeArea._onGameplayFinishedSystems = &reg.Get<SimpleEvent>(match_assets::OnGameplayFinishedSystems);
    // The match content itself is the rect handed over. The skip button is a descendant of it, so
    // shifting the content brings the button along.
    safeArea._rectTransform = &content;
    holder.SetActive(true);
}

std::shared_ptr<engine::Sprite> DiscSprite();
// Declared ahead of its definition because the popup builder that follows draws a mascot too.
TutorialCharacterAnimationController& DrawMascot(Node& parent, const char* name, AssetRegistry& reg,
                                                 const std::shared_ptr<engine::Sprite>& disc);

void BuildSkipPopup(engine::Scene& scene, std::vector<Node*>& roots, AssetRegistry& reg,
                    TutorialSystem& system, const std::shared_ptr<engine::Sprite>& disc) {
    auto& ui = reg.Get<UISystem>(assets::UISystem);
    // The popup's order of 21 keeps it below the highlight canvas at 40, so the fader can dim the
    // popup while its mascot is lifted.
    Node& canvas = scene.CreateCanvas("TutorialPopupCanvas", 21);
    roots.push_back(&canvas);
    auto& popup =
        AddScreen<UIBehaviour>(canvas, "TutorialSkipPopup", ui, {&reg.Get<UIStatePopup>(ta::SkipPopupState)},
                               &reg.Get<TransitionBase>(match_screen_assets::Transition));
    // The shade takes taps, so a tap beside the choices does not reach the match screen under the
    // popup.
    shell::AddPanel(*popup.content, "Shade", {0, 0, 0, 0.6f}).raycastTarget = true;
    Node& box = popup.content->AddChild("Panel");
    box.rect.sizeDelta = {880, 560};
    box.AddComponent<engine::Image>().color = {0.1f, 0.16f, 0.14f, 1};
    auto* loc = reg.Find<LocalizationSystem>(assets::Localization);
    engine::Text& question = shell::AddLabel(*popup.content, "Question", "", 140, 48, true, kGold);
    question.wrap = true;
    question.GetNode().rect.sizeDelta = {-240, 200};
    shell::Localize(question, loc, "tutorial_popup_question");
    // The mascot peeks over the box in the state its id names, as the popup opens.
    Node& mascotHolder = popup.content->AddChild("TutorialPopupMascotHolder");
    mascotHolder.rect.anchoredPosition = {0, 330};
    mascotHolder.rect.sizeDelta = {170, 170};
    // Auto-fetch is left off, so this character waits to be called by its id instead of showing
    // itself when the popup opens. The call comes from the TutorialPopupMascotCall added below on
    // the same node.
    auto& inGame = mascotHolder.AddComponent<TutorialInGameCharacterController>();
    inGame._animationController = &DrawMascot(mascotHolder, tutorial_nodes::PopupMascot, reg, disc);
    inGame._stateID = kPopupMascotState;
    inGame._tutorialCharacterHandler = &reg.Get<TutorialCharacterHandler>(ta::CharacterHandler);
    auto& call = mascotHolder.AddComponent<TutorialPopupMascotCall>();
    call.character = &inGame;
    call.onShowCharacter = &reg.Get<ShowTutorialCharacterEvent>(ta::OnShowTutorialCharacter);
    call.onDeactivateHighlight = &reg.Get<SimpleEvent>(ta::OnDeactivateHighlight);
    // This helper uses the function's locals by reference and is called only within it. The click
    // functions outlive the function, so they capture just the UI system and the tutorial system,
    // which live in the registry.
    auto addChoice = [&](const char* name, const char* key, float x, Color color, std::function<void()> fn) {
        engine::Button& b = shell::AddButton(*popup.content, name, "", {x, -130}, {360, 120}, color);
        shell::Localize(shell::ButtonLabel(b), loc, key);
        b.GetNode().AddComponent<TutorialChoiceButton>().onClick = std::move(fn);
    };
    addChoice(tutorial_nodes::PopupSkip, "tutorial_popup_skip", -200, {0.8f, 0.25f, 0.2f, 1}, [&ui, &system] {
        // The popup is asked to close before the tutorial acts. The practice choice keeps the same
        // order.
        ui.OnBack();
        system.SkipTutorial();
    });
    addChoice(tutorial_nodes::PopupPractice, "tutorial_popup_practice", 200, {0.2f, 0.7f, 0.35f, 1},
              [&ui, &system] {
                  ui.OnBack();
                  system.ContinueTutorial();
              });
    // The popup is activated last, once its mascot and both choices are wired, because opening it
    // uses them.
    popup.GetNode().SetActive(true);
}

// The hand: a finger pointing up over a round palm, white with a dark outline (drawn here, not loaded).
std::shared_ptr<engine::Sprite> HandSprite() {
    const int w = 72, h = 96;
    engine::ImageData img = engine::ImageData::Solid(w, h, 0, 0, 0, 0);
    // Tests a point against three joined shapes, each resized by `grow`: a bar for the finger, a
    // circle for its tip and a circle for the palm. At 0 the bar is 22 wide and runs from y 6 to
    // about 59.5, while the palm starts at about 41.2, so they overlap without a gap.
    auto inside = [&](float x, float y, float grow) {
        const float fx = std::fabs(x - w * 0.5f), finger = 11 + grow;
        const bool fingerPart = fx <= finger && y >= 6 - grow && y <= h * 0.62f;
        const bool fingerTip = (x - w * 0.5f) * (x - w * 0.5f) + (y - 14) * (y - 14) <= finger * finger;
        const float px = x - w * 0.5f, py = y - h * 0.7f, r = 26 + grow;
        return fingerPart || fingerTip || px * px + py * py <= r * r;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampling at pixel centres keeps the hand symmetric: columns 35 and 36 become 35.5
            // and 36.5, equally far from the middle at 36.
            const float fx = x + 0.5f, fy = y + 0.5f;
            if (!inside(fx, fy, 0)) continue;
            // A pixel inside the full shape but outside the shape shrunk by 3 belongs to the
            // outline. Halfway up the finger, a point 9.5 from the middle is within 11 but beyond
            // 8, so it gets the dark 40; a point at 5.5 gets 250.
            const bool edge = !inside(fx, fy, -3);
            size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
            img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = edge ? 40 : 250;
            img.rgba[i + 3] = 255;
        }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "tutorial_hand";
    sprite->image = std::make_shared<engine::ImageData>(std::move(img));
    return sprite;
}

// A white disc, tinted by each part that uses it.
std::shared_ptr<engine::Sprite> DiscSprite() {
    const int n = 64;
    // The colour is white everywhere and only alpha is written below, so a tint gives the part's
    // exact colour and the transparent surroundings carry no dark tone.
    engine::ImageData img = engine::ImageData::Solid(n, n, 255, 255, 255, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Offsets are taken from the centre of the picture to the centre of the pixel. In the
            // corner both are -31.5, and 1984.5 exceeds 1024, so it stays clear; halfway along an
            // edge they are 31.5 and 0.5, and 992.5 is inside.
            const float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
            if (dx * dx + dy * dy <= (n / 2.0f) * (n / 2.0f))
                img.rgba[(size_t(y) * n + size_t(x)) * 4 + 3] = 255;
        }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "tutorial_disc";
    sprite->image = std::make_shared<engine::ImageData>(std::move(img));
    return sprite;
}

// Adds one tinted piece of a mascot. Without a sprite it serves as a plain bar, as for whiskers
// and eyebrows. Pieces are never raycast targets, so a mascot's drawing does not catch taps.
Node& Part(Node& parent, const char* name, engine::Vec2 pos, engine::Vec2 size, Color color,
           const std::shared_ptr<engine::Sprite>& sprite = nullptr, float rotation = 0) {
    Node& n = parent.AddChild(name);
    n.rect.anchoredPosition = pos;
    n.rect.sizeDelta = size;
    n.rect.rotation = rotation;
    auto& img = n.AddComponent<engine::Image>();
    img.color = color;
    img.sprite = sprite;
    img.raycastTarget = false;
    return n;
}

// A group fills its parent, so pieces inside it keep offsets measured from the mascot's centre
// while the group can be switched or moved as one.
Node& Group(Node& parent, const char* name) {
    Node& n = parent.AddChild(name);
    n.rect.Stretch();
    return n;
}

// The mascot, drawn from discs and bars: tail, body, ears, nose with whiskers, then one set of eyes and
// eyebrows per pose and the props; its poses and idle loops run on the animation controller returned.
std::shared_ptr<engine::Sprite> DiscSprite();
// The child names are a contract with the animation controller, which looks up "Pose_<pose>",
// "Prop_<prop>" and the moving parts by name. Renaming a child here, or adding a pose or prop to
// the enums without its group, leaves the controller with nothing to find.
TutorialCharacterAnimationController& DrawMascot(Node& parent, const char* name, AssetRegistry& reg,
                                                 const std::shared_ptr<engine::Sprite>& disc) {
    const Color fur{0.62f, 0.5f, 0.4f, 1}, dark{0.12f, 0.1f, 0.1f, 1}, pink{0.95f, 0.55f, 0.6f, 1};
    const Color white = Color::White();
    Node& mascot = parent.AddChild(name);
    mascot.rect.sizeDelta = {170, 170};
    // One canvas group over the whole figure lets a single alpha fade all its pieces together.
    mascot.AddComponent<engine::CanvasGroup>();
    // Later siblings draw over earlier ones, so the tail comes before the body that partly covers
    // it, and the nose, poses and props come after.
    Part(mascot, "Tail", {62, -48}, {14, 70}, fur, nullptr, 30);
    Node& body = Part(mascot, "Body", {0, 0}, {140, 140}, fur, disc);
    Part(body, "EarL", {-48, 58}, {52, 52}, fur, disc);
    Part(body, "EarR", {48, 58}, {52, 52}, fur, disc);
    Node& nose = Part(mascot, "Nose", {0, -18}, {20, 16}, pink, disc);
    // The tilt is twice the height and is mirrored between the sides: at y 4 the left whisker
    // turns by 8 and the right one by -8, and at y -4 the signs swap.
    for (float y : {-4.f, 4.f}) {
        Part(nose, "Whisker", {-34, y}, {40, 3}, dark, nullptr, y * 2);
        Part(nose, "Whisker", {34, y}, {40, 3}, dark, nullptr, -y * 2);
    }
    // `pupilY` moves the pupil within the eye: 0 looks straight ahead, and the 6 used for thinking
    // looks up. Closed eyes are bars without pupils, so they ignore it.
    auto eyes = [&](Node& pose, float pupilY, bool closed) {
        Node& e = Group(pose, "Eyes");
        for (float x : {-26.f, 26.f}) {
            if (closed) {
                Part(e, "Eye", {x, 16}, {24, 5}, dark);
                continue;
            }
            Node& eye = Part(e, "Eye", {x, 16}, {26, 26}, white, disc);
            Part(eye, "Pupil", {0, pupilY}, {12, 12}, dark, disc);
        }
    };
    Node& poseDefault = Group(mascot, "Pose_Default");
    eyes(poseDefault, 0, false);
    Node& browsDefault = Group(poseDefault, "Brows");
    Part(browsDefault, "Brow", {-26, 38}, {24, 5}, dark);
    Part(browsDefault, "Brow", {26, 38}, {24, 5}, dark);
    Node& poseHappy = Group(mascot, "Pose_Happy");
    eyes(poseHappy, 0, true);
    Part(poseHappy, "Smile", {0, -38}, {36, 8}, dark);
    Node& poseThinking = Group(mascot, "Pose_Thinking");
    eyes(poseThinking, 6, false);
    // These two brows have names of their own, so each can be found separately; the default pose
    // instead keeps its pair in one "Brows" group that can move as a whole.
    Part(poseThinking, "Brow_L", {-26, 40}, {24, 5}, dark, nullptr, 10);
    Part(poseThinking, "Brow_R", {26, 40}, {24, 5}, dark, nullptr, -10);
    // This group is empty on purpose: the None prop then has an object under its name like the
    // other props.
    Group(mascot, "Prop_None");
    Node& caesar = Group(mascot, "Prop_Caesar");
    // Five leaves 20 apart, at x -40, -20, 0, 20 and 40, form a wreath centred above the head.
    for (int i = 0; i < 5; ++i)
        Part(caesar, "Leaf", {-40.f + 20.f * float(i), 74}, {18, 12}, {0.3f, 0.7f, 0.3f, 1}, disc);
    Node& jigsaw = Group(mascot, "Prop_JigsawPieces");
    Part(jigsaw, "Piece", {-70, -60}, {26, 26}, {0.9f, 0.7f, 0.2f, 1});
    Part(jigsaw, "Piece", {70, -60}, {26, 26}, {0.3f, 0.6f, 0.9f, 1});
    Node& flag = Group(mascot, "Prop_RaceFlag");
    Part(flag, "Pole", {-70, 10}, {5, 90}, dark);
    Part(flag, "Cloth", {-50, 40}, {40, 28}, white);

    // No pose or prop is switched off here, so until the controller is given a state the figure
    // has them all at once.
    auto& animation = mascot.AddComponent<TutorialCharacterAnimationController>();
    animation._random = &reg.Context().random;
    return animation;
}

// The main presentation rides in the helper beside the texts; the static one waits over the dice tray
// with its banner.
void BuildMascot(Node& content, Node& helper, AssetRegistry& reg,
                 const std::shared_ptr<engine::Sprite>& disc) {
    // The holder fills the helper, so the main mascot follows wherever the helper slides. The
    // static mascot is placed under the match content instead and stays independent of it.
    Node& holder = helper.AddChild("TutorialMascotHolder");
    holder.rect.Stretch();
    holder.SetActive(false);
    auto& animation = DrawMascot(holder, tutorial_nodes::Mascot, reg, disc);
    Node& staticHolder = content.AddChild("TutorialMascotStaticHolder");
    staticHolder.rect.Stretch();
    auto& staticAnimation = DrawMascot(staticHolder, tutorial_nodes::StaticMascot, reg, disc);
    Node& staticMascot = staticAnimation.GetNode();
    staticMascot.rect.anchoredPosition = {-390, -690};
    // As a child of the static mascot, the banner follows its shift for each state and fades with
    // its canvas group.
    Node& banner = staticMascot.AddChild("Banner");
    banner.rect.anchoredPosition = {0, -92};
    banner.rect.sizeDelta = {300, 44};
    banner.AddComponent<engine::Image>().color = {0.8f, 0.22f, 0.2f, 1};
    engine::Text& bannerText = shell::AddLabel(banner, "Title", "", 0, 26, true, Color::White());
    bannerText.GetNode().rect.sizeDelta = {290, 40};
    // The controller sits on the holder, one level above the character it shows and hides, so
    // hiding the character does not disable the controller that has to bring it back.
    auto& controller = holder.AddComponent<TutorialCharacterController>();
    auto& handler = reg.Get<TutorialCharacterHandler>(ta::CharacterHandler);
    controller._characterHandler = &handler;
    controller._onStartFeatureTutorial = &reg.Get<StringEvent>(ta::OnStartFeatureTutorial);
    controller._onShowTutorialCharacter = &reg.Get<ShowTutorialCharacterEvent>(ta::OnShowTutorialCharacter);
    controller._onHideHelper = &reg.Get<SimpleEvent>(ta::OnHideHelper);
    controller._featureTutorialName = &reg.Get<StringVariable>(ta::FeatureTutorialName);
    controller._featureTutorialCounter = &reg.Get<IntVariable>(ta::FeatureTutorialCounter);
    controller._featureTutorialStepStatus = &reg.Get<StringVariable>(ta::FeatureTutorialStepStatus);
    controller._characterContainer = &animation.GetNode();
    controller._animationController = &animation;
    controller._localizationSystem = &reg.Get<LocalizationSystem>(assets::Localization);
    controller._onShowHelper = &reg.Get<ShowTutorialHelperEvent>(ta::OnShowHelper);
    controller._staticCharacterContainer = &staticMascot;
    controller._staticAnimationController = &staticAnimation;
    controller._banner = &banner;
    controller._bannerText = &bannerText;
    controller._onHighlightObject = &reg.Get<HighlightObjectEvent>(ta::OnHighlightObject);
    controller.Bind();
    holder.SetActive(true);
}

void BuildHand(Node& content, AssetRegistry& reg, TutorialSystem& system) {
    // Added to the content after the texts, the start panel and the skip button, so hands placed
    // under this holder draw over them.
    Node& holder = content.AddChild("TutorialHands");
    holder.rect.Stretch();
    holder.SetActive(false);
    auto& hand = holder.AddComponent<TutorialHandAnimation>();
    hand._diceRollSystem = &reg.Get<DiceRollSystem>(dice_assets::DiceRollSystem);
    hand._tutorialSystem = &system;
    hand._tutorialAnimationsController = &reg.Get<TutorialAnimationsController>(ta::Animations);
    hand._tutorialsController = &reg.Get<TutorialsController>(assets::TutorialsController);
    hand._tutorialConfiguration = &reg.Get<TutorialConfiguration_Configurable>(ta::Configuration);
    hand._onPlayScore = &reg.Get<DiceCombinationEvent>(match_assets::OnPlayScore);
    hand._onShowHandAnimation = &reg.Get<TransformVector2BoolEvent>(ta::OnShowHandAnimation);
    hand._handsParent = &holder;
    // The three buttons are looked up once, while the scene is built, so the match screen must
    // already contain them.
    hand._playButtonReference = ActionButton(content, match_screen_nodes::Play);
    hand._firstRollButtonReference = ActionButton(content, match_screen_nodes::FirstRoll);
    hand._rollButtonReference = ActionButton(content, match_screen_nodes::Roll);
    hand._resultsButtonsReference =
        &reg.Get<ResultsButtonsReference>(match_screen_assets::ResultsButtonsReference);
    hand._diceHolderReference = &reg.Get<DiceHolderReference>(match_screen_assets::DiceHolderReference);
    hand.handSprite = HandSprite();
    hand.Bind();
    holder.SetActive(true);
}

// The highlight overlay over every screen: its fader dims what is not lifted and reports one tap.
void BuildHighlightOverlay(engine::Scene& scene, std::vector<Node*>& roots, AssetRegistry& reg) {
    Node& overlay = scene.CreateCanvas("HighlightCanvas", 40);
    roots.push_back(&overlay);
    overlay.SetActive(false);
    Node& fader = overlay.AddChild(tutorial_nodes::HighlightFader);
    fader.rect.Stretch();
    auto& image = fader.AddComponent<engine::Image>();
    // At rest the fader is clear and lets taps through. As a raycast target it would be an
    // invisible sheet over the whole screen that swallows the taps meant for everything below.
    image.color = {0, 0, 0, 0};
    image.raycastTarget = false;
    Node& masks = overlay.AddChild("Masks");
    masks.rect.Stretch();
    auto& highlighter = overlay.AddComponent<UI_Highlighter>();
    highlighter._onHighlightObject = &reg.Get<HighlightObjectEvent>(ta::OnHighlightObject);
    highlighter._onDeactivateHighlight = &reg.Get<SimpleEvent>(ta::OnDeactivateHighlight);
    highlighter._canvas = overlay.GetComponent<engine::Canvas>();
    highlighter._mainFader = &image;
    highlighter._masksParent = &masks;
    highlighter._softMask = &fader.AddComponent<HighlightSoftMask>();
    highlighter._circleSprite = DiscSprite();
    overlay.SetActive(true);
}

void BuildTutorialScene(engine::Scene& scene, std::vector<Node*>& roots, AssetRegistry& reg) {
    auto& system = reg.Get<TutorialSystem>(ta::TutorialSystem);
    Node* content = MatchContentNode(scene);
    if (!content) throw std::runtime_error("the tutorial needs the match screen, which is not built");
    // The system and the tooltip controller were created before the scene existed, so their
    // references to screen nodes can be filled in only now.
    system._gameplayBackButton = content->Find(match_screen_nodes::Back);
    reg.Get<TooltipTutorialController>(ta::Tooltip)._firstRollButtonReference =
        ActionButton(*content, match_screen_nodes::FirstRoll);
    // The tooltip steps' rows: the labels of the one-player card the guided match shows.
    for (auto& step : system.tutorialSteps)
        if (auto* tooltip = dynamic_cast<TutorialStepTooltip*>(step.get())) {
            // The step's row number picks a combination key, and the key completes the label's
            // path on the card: key k is searched as "Label_k". A missing label stops the build
            // here, so no tooltip step starts with nothing to point at.
            std::string key(DiceCombinationData::combinationKeys[tooltip->row]);
            tooltip->combinationReference = content->Find("SoloLayout/SoloBoard/Label_" + key);
            if (!tooltip->combinationReference)
                throw std::runtime_error("the tutorial's tooltip row " + key + " is not on the card");
        }
    // The shadow root is added first, so the texts, skip button, hands and static mascot that
    // follow as later siblings draw over the shading.
    BuildShadowRoot(*content, system, reg);
    Node& helper = BuildTextPanel(*content, reg, system);
    // The boosters take no taps while a tutorial runs (the tutorial's rules also keep them hidden).
    for (const char* booster : {"BonusRollButton", "RestartTurnButton", "GetMoreRollsButton"})
        if (Node* node = ActionButton(*content, booster))
            if (auto* button = node->GetComponent<engine::Button>()) {
                // The node is switched off while the component is added and wired, so the
                // component does not become active without its references. The earlier state is
                // then restored, which keeps a hidden booster hidden.
                const bool active = node->ActiveSelf();
                node->SetActive(false);
                auto& deactivator = node->AddComponent<UI_TutorialButtonDeactivator>();
                deactivator._isTutorialActive = &reg.Get<BoolVariable>(assets::IsTutorialActive);
                deactivator._button = button;
                node->SetActive(active);
            }
    BuildStartPanel(*content, reg, system);
    BuildSkipButton(*content, reg, system);
    BuildHand(*content, reg, system);
    // One disc picture for every mascot drawn.
    auto disc = DiscSprite();
    BuildMascot(*content, helper, reg, disc);
    BuildSkipPopup(scene, roots, reg, system, disc);
    BuildHighlightOverlay(scene, roots, reg);
}

}  // namespace

// Works in a fixed order: check the script, create the assets, connect them, then register the
// scene builder. Throws std::runtime_error when the script cannot be read, is refused by the
// parser or holds a bad mascot state. The match, dice and shell assets fetched with Get have to be
// registered beforehand.
void CreateTutorialContent(AssetRegistry& registry, StartUpSceneLoader& scenes,
                           const TutorialContentOptions& options) {
    engine::ContentScope contentScope(__FILE__);
    auto& rolls = registry.Get<DiceRollSystem>(dice_assets::DiceRollSystem);
    auto& onFetch = registry.Get<BoolEvent>(assets::OnRemoteConfigFetched);

    // The authored script, checked before anything runs.
    const std::string text = ReadFile(options.folder + "/" + kScriptFile);
    // Registered before parsing because the parser writes straight into its script. The scene
    // pieces later fetch it under the same name.
    auto& scriptAsset = registry.Create<TutorialScriptAsset>("TutorialScript");
    std::string error;
    std::set<std::string> panels(std::begin(kShadowPanels), std::end(kShadowPanels));
    // The parser also receives what the script may refer to: the dice system's roll limit, the
    // mascot states found in the same text and the names of the shading regions.
    if (!ParseTutorialScript(text, rolls.MaxRolls, StateIds(text), panels, scriptAsset.script, error))
        throw std::runtime_error("the first-match tutorial cannot start: " + error + " (" + options.folder +
                                 "/" + kScriptFile + ")");

    auto& config = registry.Create<TutorialConfiguration_Configurable>(ta::Configuration);
    config.key = tutorial_remote_keys::Configuration;
    config._defaultValue = {2.0f, false, false};
    config._onFetch = &onFetch;
    auto& skippable = registry.Create<TutorialSwitch_Configurable>(ta::Skippable);
    skippable.key = tutorial_remote_keys::Skippable;
    // Until a usable remote text arrives, the tutorial can be skipped and a skip leads to "bot",
    // one of the three destinations the configurable accepts.
    skippable._defaultValue = true;
    skippable._onFetch = &onFetch;
    auto& startGame = registry.Create<TutorialDestination_Configurable>(ta::StartGame);
    startGame.key = tutorial_remote_keys::StartGame;
    startGame._defaultValue = "bot";
    startGame._onFetch = &onFetch;

    auto& ui = registry.Get<UISystem>(assets::UISystem);
    registry.Create<UIStatePopup>(ta::SkipPopupState)._system = &ui;
    // The events and variables created from here on are fetched by name when the scene is built,
    // so they have to exist by then.
    registry.Create<TransformVector2BoolEvent>(ta::OnShowHandAnimation);

    // The mascot: its events, its feature counter and the authored states.
    registry.Create<StringEvent>(ta::OnStartFeatureTutorial);
    registry.Create<ShowTutorialCharacterEvent>(ta::OnShowTutorialCharacter);
    registry.Create<SimpleEvent>(ta::OnHideHelper);
    registry.Create<ShowTutorialHelperEvent>(ta::OnShowHelper);
    // The highlight overlay's requests: an in-game mascot lifts itself above the fader.
    registry.Create<HighlightObjectEvent>(ta::OnHighlightObject);
    registry.Create<SimpleEvent>(ta::OnDeactivateHighlight);
    registry.Create<StringVariable>(ta::FeatureTutorialName);
    registry.Create<IntVariable>(ta::FeatureTutorialCounter);
    registry.Create<StringVariable>(ta::FeatureTutorialStepStatus);
    auto& characters = registry.Create<TutorialCharacterHandler>(ta::CharacterHandler);
    // The mascot states are read from the same text in a second pass. A script without
    // characterStates leaves the handler's table empty and is no error at this point.
    if (auto doc = engine::ParseJson(text); doc && doc->contains("characterStates"))
        for (auto it = (*doc)["characterStates"].begin(); it != (*doc)["characterStates"].end(); ++it) {
            // Each entry starts from a fresh state, so nothing carries over from the entry before
            // it.
            TutorialCharacterState state;
            std::string why;
            if (!ParseCharacterState(it.value().dump(), state, why))
                throw std::runtime_error("the first-match tutorial cannot start: the mascot state " +
                                         it.key() + " " + why);
            characters._characterStates[it.key()] = state;
        }

    // The tutorial's own assets are created before their references are set, because they point at
    // each other: the system holds the rules, animations and events handler, and each of these
    // holds the system.
    auto& system = registry.Create<TutorialSystem>(ta::TutorialSystem);
    auto& rules = registry.Create<TutorialDiceRollConfiguration>(ta::DiceRules);
    auto& animations = registry.Create<TutorialAnimationsController>(ta::Animations);
    auto& events = registry.Create<TutorialEventsHandler>(ta::EventsHandler);
    auto& tooltip = registry.Create<TooltipTutorialController>(ta::Tooltip);
    auto& controller = registry.Get<TutorialsController>(assets::TutorialsController);
    auto& analytics = registry.Get<AnalyticsEventsHandler>(progress_assets::AnalyticsEventsHandler);
    auto& onDiceRoll = registry.Get<SimpleEvent>(dice_assets::OnDiceRoll);
    auto& onSelect = registry.Get<ScoreCalculationChangedEvent>(match_assets::OnScoreCalculationChanged);

    // The steps are moved out, so from here on they are found on the system and no longer in the
    // script asset. The texts and shading stay behind for the scene pieces.
    system.tutorialSteps = std::move(scriptAsset.script.steps);
    system._popUpStep = scriptAsset.script.popUpStep;
    system._skippableTutorial = &skippable;
    system._tutorialStartGame = &startGame;
    system._tutorialCompleted = &registry.Get<BoolVariable>(assets::TutorialCompleted);
    system._isTutorialActive = &registry.Get<BoolVariable>(assets::IsTutorialActive);
    system._playScoreAnimationDuration =
        &registry.Get<FloatVariable>(match_assets::PlayScoreAnimationDuration);
    system._gameModeSolo = &registry.Get<GameModeBase>(match_assets::GameModeSolo);
    system._botGameMode = &registry.Get<GameModeBase>(match_assets::GameModeBot);
    system._gameModeStartGame = &registry.Get<GameModeBaseEvent>(match_assets::OnGameModeStartGame);
    system._onGameplayQuit = &registry.Get<SimpleEvent>(match_screen_assets::OnGameplayQuit);
    system._onPlayScore = &registry.Get<DiceCombinationEvent>(match_assets::OnPlayScore);
    system._onGameStart = &registry.Get<SimpleEvent>(match_assets::OnGameStart);
    system._gameplayState = &registry.Get<UIState>(match_screen_assets::GameplayState);
    system._homeState = &registry.Get<UIState>(assets::HomeState);
    system._tutorialSkipPopUp = &registry.Get<UIStatePopup>(ta::SkipPopupState);
    system._tutorialAnimationsController = &animations;
    system._tutorialEventsHandler = &events;
    system._tutorialDiceRollConfiguration = &rules;
    system._diceRollSystem = &rolls;
    system._analyticsEventsHandler = &analytics;
    system._localNotificationsLogic =
        registry.Find<LocalNotificationsLogicKestro>(assets::NotificationsLogic);
    system._tutorialsController = &controller;
    // The link runs both ways. The controller was registered before this content, so it gets its
    // tutorial system here.
    controller._tutorialSystem = &system;

    // The tutorial's rules keep the default's switches; luck steering would replace the scripted faces.
    auto& base = registry.Get<DiceRollConfigurationBase>(dice_assets::DefaultRollConfiguration);
    rules._tutorialSystem = &system;
    rules._diceRollSystem = &rolls;
    // These are the pointers the default rules hold at this moment, so the default configuration
    // must already be wired. A reference changed there later does not reach the tutorial's rules.
    rules._gameplayHandler = base._gameplayHandler.get();
    rules._currentPlayer = base._currentPlayer.get();
    rules._onWrongRoll = base._onWrongRoll.get();
    rules._kestroLimitPerMatchPlayer = base._kestroLimitPerMatchPlayer.get();
    rules._kestroLimitPerMatchBot = base._kestroLimitPerMatchBot.get();
    rules.checkLuck = false;
    rules.showBonusButtons = false;

    animations._diceHolderReference =
        &registry.Get<DiceHolderReference>(match_screen_assets::DiceHolderReference);
    animations._resultsButtonsReference =
        &registry.Get<ResultsButtonsReference>(match_screen_assets::ResultsButtonsReference);
    animations._tutorialSystem = &system;
    animations._diceRollSystem = &rolls;
    animations._onDiceRoll = &onDiceRoll;
    animations._onScoreCalculationChanged = &onSelect;
    // The hand and the shadow panels fetch this same asset while the scene is built, so one remote
    // update serves them and the animations alike.
    animations._tutorialConfiguration = &config;

    events._analyticsEventsHandler = &analytics;
    events._tutorialSystem = &system;
    events._diceRollSystem = &rolls;
    events._onDiceRoll = &onDiceRoll;
    events._onScoreCalculationChanged = &onSelect;

    tooltip._tutorialSystem = &system;
    tooltip._tutorialAnimationsController = &animations;
    tooltip._onTooltipShow =
        &registry.Get<CombinationTypeTransformEvent>(board_tooltip_assets::OnTooltipShow);
    tooltip._onTooltipClosed = &registry.Get<SimpleEvent>(board_tooltip_assets::OnBoardTooltipClosed);
    // BuildHand gives the hand animation this same event, so the tooltip can ask for a hand
    // without holding any part of the scene.
    tooltip._onShowHandAnimation = &registry.Get<TransformVector2BoolEvent>(ta::OnShowHandAnimation);
    tooltip._tutorialsController = &controller;

    // The builder is only stored here and runs when the game scene is put together. It captures
    // the registry by reference, so the registry must still be alive then.
    scenes.AddToScene(StartUpSceneLoader::kGameScene,
                      [&registry](engine::Scene& scene, std::vector<Node*>& roots) {
                          BuildTutorialScene(scene, roots, registry);
                      });
}

}  // namespace kestro
