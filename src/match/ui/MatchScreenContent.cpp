/*
 * Creates the match screen's shared assets and registers a builder that assembles its node tree in
 * code. CreateMatchScreenContent fills the registry with UI states, events, tuning values and
 * sounds. When the game scene is built, BuildMatchScreen gathers the common references in a
 * ScreenWiring and passes it to one builder per region. The builders create nodes, add components
 * and point their fields at registry assets, so the components meet through shared events and
 * variables. Two orders matter: an asset has to exist before a Get asks for it, and nodes draw in
 * the order they are created.
 */
#include "match/ui/MatchScreenContent.h"

#include "foundation/ConfigurableVariables.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "dice/AdaptiveBot.h"
#include "dice/DiceBehavior.h"
#include "dice/DiceContent.h"
#include "dice/DiceRollSystem.h"
#include "dice/ScoreCalculationBase.h"
#include "economy/CurrencyBar.h"
#include "economy/CurrencyGrant.h"
#include "economy/DiceSkinPainter.h"
#include "economy/EconomyContent.h"
#include "economy/Item.h"
#include "economy/Items.h"
#include "economy/KestroResource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Scene.h"
#include "foundation/FoundationContent.h"
#include "foundation/GameContext.h"
#include "foundation/Localization.h"
#include "foundation/TransitionBase.h"
#include "foundation/UIContent.h"
#include "match/GameModeBot.h"
#include "match/GameModeLocalMultiplayer.h"
#include "match/GameModeTriples.h"
#include "match/GameplayHandler.h"
#include "match/MatchContent.h"
#include "match/SaveSystem.h"
#include "match/ui/CalculateScoreUIBehavior.h"
#include "match/ui/DiceController.h"
#include "match/ui/DicePlayScoreAnimation.h"
#include "match/ui/DiceRotationsController.h"
#include "match/ui/DiceUIBehavior.h"
#include "match/ui/TotalScoreUIBehavior.h"
#include "match/results/ResultsScreenContent.h"
#include "match/ui/UI_BonusRollButton.h"
#include "match/ui/UI_CompletedMatchInputGate.h"
#include "match/ui/UI_GameplayBackButton.h"
#include "match/ui/UI_GameplayButtonsHandler.h"
#include "match/ui/UI_MatchCompletedRouter.h"
#include "match/ui/UI_MatchLayouts.h"
#include "match/ui/UI_OpponentPlayText.h"
#include "match/ui/UI_ResultsButtonsHolder.h"
#include "match/ui/UI_RollButton.h"
#include "match/ui/UI_KestroAnimation.h"
#include "match/ui/UI_PlayerTurnAnimations.h"
#include "match/ui/UI_TurnAnimation.h"
#include "match/ui/UI_VSAnimation.h"
#include "match/ui/UI_VSBehaviour.h"
#include "monetisation/AdPackHandler.h"
#include "monetisation/AdsSystem.h"
#include "monetisation/MonetisationContent.h"
#include "monetisation/PurchasesDataVariable.h"
#include "monetisation/InterstitialsAdsHandler.h"
#include "monetisation/RewardedAdsHandler.h"
#include "shell/ShellContent.h"
#include "shell/ShellWidgets.h"
#include "shell/StartUpSceneLoader.h"

namespace kestro {

namespace {

namespace msa = match_screen_assets;
using engine::Color;
using engine::Node;
using engine::Vec2;

constexpr Color kFelt{0.05f, 0.27f, 0.2f, 1};
// Ten percent white, so the felt background shows through an idle cell.
constexpr Color kCellIdle{1, 1, 1, 0.10f};
constexpr Color kCellSelected{1.0f, 0.84f, 0.3f, 1};
constexpr Color kCellPlayed{0.1f, 0.16f, 0.14f, 1};
constexpr Color kGold{1.0f, 0.84f, 0.3f, 1};
constexpr Color kButton{0.16f, 0.45f, 0.85f, 1};
constexpr Color kPlay{0.2f, 0.7f, 0.35f, 1};
constexpr Color kBooster{0.75f, 0.35f, 0.85f, 1};

// ---------------------------------------------------------------------------------------------------
// Dice pictures: the default skin, a rounded white face with dark pips.

void CreateDiceFaces(DiceFaceSprites& sprites) {
    sprites.SetAtlas(std::make_shared<const engine::ImageData>(DiceSkinPainter::Atlas(0)));
}

// ---------------------------------------------------------------------------------------------------
// Sounds

// Owns the clips the match's sounds play (the clip's name is its WAV file).
class MatchSoundClips : public Asset {
  public:
    // AudioData keeps bare pointers to these clips, so they have to live as long as the sounds do.
    // Each clip has its own allocation, which keeps its address when the vector grows.
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
};

// Registers an AudioData under `name` with a single clip and gives that clip to `clips`, its
// owner. The audio system comes from Find, so register it before the sounds are created; otherwise
// they are left with a null pointer to it.
AudioData& CreateSound(AssetRegistry& registry, MatchSoundClips& clips, const char* name,
                       const std::string& file, float length, const std::string& folder) {
    auto& data = registry.Create<AudioData>(name);
    data.audioSystem = registry.Find<AudioSystem>(assets::Audio);
    data.mixerChannel = "SFX";
    auto clip = std::make_unique<engine::AudioClip>();
    // With the folder "sounds", "roll.wav" becomes "sounds" and "roll.wav" joined by the
    // platform's separator; without a folder the bare file name stays.
    clip->name = folder.empty() ? file : (std::filesystem::path(folder) / file).string();
    clip->length = length;
    // The raw pointer is taken before the move below. Moving the unique_ptr hands over ownership
    // but leaves the clip at the same address, so the pointer stays good.
    data.sounds = {{"", {{clip.get(), {0.9f, 1.0f}}}}};
    clips.clips.push_back(std::move(clip));
    return data;
}

// ---------------------------------------------------------------------------------------------------
// Small scene helpers

class CallbackButton : public ButtonElement {
  public:
    // May stay unset; a tap then does nothing.
    std::function<void()> onClick;
    void OnButtonClick() override {
        if (onClick) onClick();
    }
};

// Adds a coloured rectangle, by default one that taps pass through, so decoration never covers a
// control. Tap targets pass `raycast` as true, and may be invisible: the score cells and die
// buttons use a clear colour and still receive taps.
Node& AddBox(Node& parent, std::string name, Vec2 pos, Vec2 size, Color color, bool raycast = false) {
    Node& n = parent.AddChild(std::move(name));
    n.rect.anchoredPosition = pos;
    n.rect.sizeDelta = size;
    auto& img = n.AddComponent<engine::Image>();
    img.color = color;
    img.raycastTarget = raycast;
    return n;
}

// Adds a one-line label. It is no raycast target, so a tap on the text reaches the cell or button
// beneath it. The returned Text belongs to the new node; callers that want to move or hide the
// label go through GetNode().
engine::Text& AddText(Node& parent, std::string name, std::string text, Vec2 pos, Vec2 size, float fontSize,
                      Color color = Color::White(),
                      engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    Node& n = parent.AddChild(std::move(name));
    n.rect.anchoredPosition = pos;
    n.rect.sizeDelta = size;
    auto& t = n.AddComponent<engine::Text>();
    t.SetText(std::move(text));
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = align;
    t.wrap = false;
    t.raycastTarget = false;
    return t;
}

// Shows the text of `key` on a label, following the language.
void Localized(engine::Text& text, AssetRegistry& reg, std::string key, TextCase textCase = TextCase::AsIs,
               std::string format = "{0}") {
    shell::Localize(text, reg.Find<LocalizationSystem>(assets::Localization), std::move(key), textCase,
                    std::move(format));
}

// A button whose label is the text of `labelKey`.
template <class B>
B& AddButton(Node& parent, AssetRegistry& reg, std::string name, std::string labelKey, Vec2 pos, Vec2 size,
             Color color) {
    // The button starts with an empty label, which the localisation fills by key and updates on a
    // language change. The behaviour B goes on the button's own node, so the returned component
    // also leads back to that node.
    engine::Button& button = shell::AddButton(parent, std::move(name), "", pos, size, color);
    button.colorTint = true;
    Localized(shell::ButtonLabel(button), reg, std::move(labelKey));
    return button.GetNode().AddComponent<B>();
}

// The names and boards a mode shows: the one-column board, the three-column board, or the board of two.
struct Board {
    // The scene owns the node, the cells and the labels; this holds plain pointers to them.
    // Copying a Board therefore copies no UI, which is why BuildBoard can return one by value.
    Node* root = nullptr;
    std::vector<CalculateScoreUIBehavior*> cells;
    std::vector<std::pair<int, engine::Text*>> names;  // player, label
};

// Picks the board of the running mode: fills the cell lookup from it and shows the players' names.
class UI_BoardSelector : public engine::Component {
  public:
    Required<GameplayHandler> hub{"hub"};
    Required<GameModeBase> triples{"triples"};
    Required<UI_ResultsButtonsHolder> holder{"holder"};
    Required<SimpleEvent> onSetup{"onSetup"};
    // Filled by BuildBoards before the screen is activated. Select reads all three, so a board
    // left without a root is skipped there rather than switched.
    Board solo, three, versus;

    void OnEnable() override {
        // Two events, because the two jobs need different things: the board follows from the mode
        // alone, while the names are read once the set-up is complete.
        modeSub_ = hub->onGameModeChanged.Add([this] { Select(); });
        setupSub_ = onSetup->Subscribe([this] { Names(); });
    }
    void OnDisable() override {
        modeSub_.Reset();
        setupSub_.Reset();
    }
    bool WantsUpdate() const override { return false; }

    // Finds the board for the hub's mode, or null when there is no mode yet. The triples mode is
    // tested first. After that a mode gets the board of two if it already has more than one score
    // entry or is one of the known two-player types; otherwise it gets the solo board. The
    // const_cast lets this const method hand out a board whose nodes the callers change.
    Board* Active() const {
        GameModeBase* mode = hub->gameMode();
        if (!mode) return nullptr;
        if (mode == triples) return const_cast<Board*>(&three);
        return const_cast<Board*>(mode->PlayerScores.size() > 1 || IsTwoPlayerMode(mode) ? &versus : &solo);
    }
    bool IsTwoPlayerMode(GameModeBase* mode) const {
        // Known before its players exist: a mode that shows the board of two.
        return dynamic_cast<GameModeBot*>(mode) || dynamic_cast<GameModeLocalMultiplayer*>(mode);
    }
    void Select() {
        Board* board = Active();
        if (!board) return;
        bool isThree = board == &three;
        // The solo and three-column boards share one layout, so at most one of them may be active.
        // With the board of two both go off; that board sits in the other layout, which
        // UI_MatchLayouts switches.
        if (solo.root) solo.root->SetActive(board == &solo);
        if (three.root) three.root->SetActive(isThree);
        // Emptied before refilling, because the boards overlap in their keys: player 0 has a cell
        // for the same rule on more than one board. A leftover entry would send the dice flight to
        // a hidden cell.
        holder->resultButtons.clear();
        for (CalculateScoreUIBehavior* cell : board->cells)
            if (cell && cell->_scoreCalculationBase)
                holder->resultButtons[cell->PlayerIndex][cell->_scoreCalculationBase->DiceCombination] =
                    &cell->GetNode();
    }
    void Names() {
        Board* board = Active();
        if (!board) return;
        for (auto& [player, label] : board->names) {
            // An empty name leaves the label as it was instead of blanking it.
            std::string name = hub->GetPlayerName(player);
            if (label && !name.empty()) label->SetText(name);
        }
    }

  private:
    Subscription modeSub_, setupSub_;
};

// The references that the region builders share, fetched once. BuildMatchScreen fills it by
// position, so the order here and there must match. Neighbours of the same type, such as
// currentPlayer and inputBlocked or selectSound and rollSound, could be swapped without a compile
// error.
struct ScreenWiring {
    AssetRegistry& registry;
    GameplayHandler& hub;
    DiceRollSystem& rolls;
    GameModeBase& local;
    IntVariable& currentPlayer;
    IntVariable& inputBlocked;
    AudioData& selectSound;
    AudioData& rollSound;
    UISystem& ui;
    TransitionBase& fade;
    UIState& gameplayState;
    UIState& home;
};

// Category names read as the opponent's announcement names them.
constexpr TextCase kCategoryCase = TextCase::TitleCase;

// Row 0 lies at 700 and each further row 80 lower, so row 6 is at 220 and row 14, the total, at
// -420. Negative rows go above the first: column headers use row -1 at 780 and a card-wide name
// uses row -2 at 860.
float RowY(int row) {
    return 700.f - float(row) * 80.f;
}
// Display rows: the six upper categories, the bonus counter, then the seven lower ones.
int RowOf(int category) {
    // Category 5 stays on row 5 and category 6 moves to row 7, which leaves row 6 free for the
    // bonus counter. The last category, 12, lands on row 13, just above the total.
    return category < 6 ? category : category + 1;
}

// Builds one cell as a stack: idle, selected and played boxes of the same size, with a preview
// text on top. The outer box is clear but takes the taps, and its children let them through.
// CalculateScoreUIBehavior receives pointers to all of these parts and to the rule it scores.
// `rule` is kept by address, so it has to outlive the cell.
CalculateScoreUIBehavior& AddCell(Node& column, ScreenWiring& w, ScoreCalculationBase& rule, int player,
                                  float width) {
    auto& reg = w.registry;
    Node& cell = AddBox(column, std::string(DiceCombinationData::combinationKeys[rule.Category()]),
                        {0, RowY(RowOf(int(rule.Category())))}, {width - 12, 70}, Color::Clear(), true);
    cell.AddComponent<engine::Button>();
    Node& idle = AddBox(cell, "Default", {0, 0}, {width - 12, 70}, kCellIdle);
    Node& selected = AddBox(cell, "Selected", {0, 0}, {width - 12, 70}, kCellSelected);
    // The cell starts in its idle look; the selected and played boxes wait hidden with empty
    // texts.
    selected.SetActive(false);
    engine::Text& selectedText = AddText(selected, "Value", "", {0, 0}, {width - 12, 70}, 44, Color::Black());
    Node& played = AddBox(cell, "Played", {0, 0}, {width - 12, 70}, kCellPlayed);
    played.SetActive(false);
    engine::Text& playedText = AddText(played, "Value", "", {0, 0}, {width - 12, 70}, 44, kGold);
    // Created after the three boxes and so drawn over them.
    engine::Text& preview = AddText(cell, "Preview", "", {0, 0}, {width - 12, 70}, 40, {1, 1, 1, 0.75f});

    auto& c = cell.AddComponent<CalculateScoreUIBehavior>();
    // Get returns a reference and is used for assets that have to exist. Find returns a pointer
    // that may be null, so a field filled from it, such as the tutorial flag here, can end up
    // empty.
    c._showScoreVariable = &reg.Get<IntVariable>(msa::ShowScore);
    c._diceRollSystem = &w.rolls;
    c._gameModeLocalMultiplayer = &w.local;
    c._isTutorialActive = reg.Find<BoolVariable>(assets::IsTutorialActive);
    c._inputBlocked = &w.inputBlocked;
    c._boardSelectSFX = &w.selectSound;
    c._onUpdateBoardScores = reg.Find<SimpleEvent>(save_assets::OnUpdateBoardScores);
    c._onSelectHaptic = nullptr;
    c._defaultContainer = &idle;
    c._selectContainer = &selected;
    c._playedContainer = &played;
    c._selectScoreValue = &selectedText;
    c._normalScoreValue = &preview;
    c._playedScoreValue = &playedText;
    c._scoreCalculationBase = &rule;
    c._gameplayHandler = &w.hub;
    c._onScoreCalculationChanged =
        &reg.Get<ScoreCalculationChangedEvent>(match_assets::OnScoreCalculationChanged);
    c._onTotalScoreChanged = &reg.Get<SimpleEvent>(match_assets::OnScoreChanged);
    c._onDiceRollCompleted = &reg.Get<SimpleEvent>(msa::OnDiceRollCompleted);
    c._onGameSetupComplete = &reg.Get<SimpleEvent>(match_assets::OnGameSetupComplete);
    c._onCurrentPlayerChanged = &reg.Get<IntEvent>(match_assets::OnCurrentPlayerChanged);
    c._currentPlayerIndex = &w.currentPlayer;
    // Together with the rule's DiceCombination this is the key under which UI_BoardSelector files
    // the cell, so a wrong index would make commits look up the other player's cell.
    c.PlayerIndex = player;
    return c;
}

// Finds the scoring rule for a category in a card column. Column 0 uses the rule listed in the
// roll system with combinationIndex 0. Further columns take that rule's asset name and add the
// column number: a rule named X is looked up as X_2 for column 2. The result is null when no such
// rule exists, and BuildBoard then leaves the cell out.
ScoreCalculationBase* RuleFor(AssetRegistry& reg, DiceRollSystem& rolls, int category, int column) {
    for (ScoreCalculationBase* rule : rolls._scoreCalculations)
        if (rule && int(rule->Category()) == category && column == 0 &&
            rule->DiceCombination.combinationIndex == 0)
            return rule;
    if (column == 0) return nullptr;
    // Only a starting value: the loop replaces it with the full name of the base rule once that is
    // found.
    std::string name = std::string(dice_assets::ScoreCalculationPrefix);
    for (ScoreCalculationBase* rule : rolls._scoreCalculations)
        if (rule && int(rule->Category()) == category && rule->DiceCombination.combinationIndex == 0)
            name = rule->name;
    return reg.Find<ScoreCalculationBase>(name + "_" + std::to_string(column));
}

// One board: row labels, then one column of cells per (player, card column), with a section counter and
// a total under each. A column without a header shows its player's name there; a card whose columns all
// have headers (their multipliers) shows the name above them, across the card.
Board BuildBoard(Node& parent, const char* name, ScreenWiring& w,
                 const std::vector<std::pair<int, int>>& columns, const std::vector<std::string>& headers) {
    auto& reg = w.registry;
    Board board;
    Node& root = parent.AddChild(name);
    root.rect.Stretch();
    board.root = &root;
    for (int category = 0; category < 13; ++category) {
        // One key serves twice: it makes the node name unique and picks the localised text.
        std::string key(DiceCombinationData::combinationKeys[DiceCombinationType(category)]);
        Localized(AddText(root, "Label_" + key, "", {-330, RowY(RowOf(category))}, {380, 70}, 38,
                          Color::White(), engine::TextAnchor::MiddleLeft),
                  reg, key, kCategoryCase);
    }
    // Fills the row that RowOf leaves open. The format puts 35 after the localised word.
    Localized(AddText(root, "Label_Bonus", "", {-330, RowY(6)}, {380, 70}, 34, kGold,
                      engine::TextAnchor::MiddleLeft),
              reg, "bonus", TextCase::AsIs, "{0} 35");
    Localized(AddText(root, "Label_Total", "", {-330, RowY(14)}, {380, 80}, 46, kGold,
                      engine::TextAnchor::MiddleLeft),
              reg, "total");

    const float span = 500.f;  // the columns end 20 units inside the right edge
    // Columns share 500 units but are at most 260 wide: one column gets 260, two get 250 each and
    // three about 166.7 each.
    const float width = std::min(260.f, span / float(columns.size()));
    // Centre of the first column. The columns start 20 units right of the middle, so two of them
    // span 20 to 520.
    const float left = 20.f + width / 2;
    // True for a card with several columns and a header for each, such as "x1", "x2", "x3". Just
    // the first header is tested for being empty, so pass either all of them or none.
    const bool nameAbove = headers.size() == columns.size() && columns.size() > 1 && !headers[0].empty();
    if (nameAbove) {
        // For three columns the card is 500 wide and its name is centred at 20 + 250 = 270. The
        // name belongs to the player of the first column, so a card of this kind has to be a
        // single player's.
        const float cardWidth = width * float(columns.size());
        board.names.push_back(
            {columns[0].first,
             &AddText(root, "PlayerName", "", {20.f + cardWidth / 2, RowY(-2)}, {cardWidth, 70}, 40, kGold)});
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        auto [player, column] = columns[i];
        // The node name carries both indices: "P0C2" is player 0's third column.
        Node& col = root.AddChild("P" + std::to_string(player) + "C" + std::to_string(column));
        col.rect.anchoredPosition = {left + float(i) * width, 0};
        col.rect.sizeDelta = {width, 1600};
        engine::Text& header =
            AddText(col, "Name", i < headers.size() ? headers[i] : "", {0, RowY(-1)}, {width, 70}, 36, kGold);
        // Without headers the text above a column is empty and becomes the player's name label.
        // The board of two lists {0, 0} and {1, 0}, so it gets two entries, one per player.
        // Further columns of a card add none, which keeps one name per player.
        if (column == 0 && !nameAbove) board.names.push_back({player, &header});
        // A category without a rule for this column gets no cell, and its row stays empty under
        // the column.
        for (int category = 0; category < 13; ++category)
            if (ScoreCalculationBase* rule = RuleFor(reg, w.rolls, category, column))
                board.cells.push_back(&AddCell(col, w, *rule, player, width));

        // Bar and counter share row 6. The bar covers 191 to 201 and the counter text, 50 high
        // around 228, starts at 203, so they do not overlap.
        Node& bar = AddBox(col, "SectionBar", {0, RowY(6) - 24}, {width - 24, 10}, {1, 1, 1, 0.15f});
        Node& fillNode = AddBox(bar, "Fill", {0, 0}, {width - 24, 10}, kGold);
        auto& fill = *fillNode.GetComponent<engine::Image>();
        // With the Filled type the box keeps its full size and fillAmount decides how much of it
        // is drawn. It starts empty, and UI_SectionScore gets the image as its fill.
        fill.type = engine::Image::Type::Filled;
        fill.fillAmount = 0;
        auto& section = col.AddComponent<UI_SectionScore>();
        section._onScoreChanged = &reg.Get<SimpleEvent>(match_assets::OnScoreChanged);
        section._onGameSetupComplete = &reg.Get<SimpleEvent>(match_assets::OnGameSetupComplete);
        section._onScoresRestored = reg.Find<SimpleEvent>(save_assets::OnTotalScoreChanged);
        section._gameplayHandler = &w.hub;
        section._scoreText = &AddText(col, "Section", "0/63", {0, RowY(6) + 8}, {width, 50}, 32);
        section._scoreSectionFill = &fill;
        section._combinationIndex = column;
        section._playerIndex = player;

        auto& total = col.AddComponent<TotalScoreUIBehavior>();
        total.PlayerIndex = player;
        total._onScoreChanged = &reg.Get<SimpleEvent>(match_assets::OnScoreChanged);
        total._onGameSetupComplete = &reg.Get<SimpleEvent>(match_assets::OnGameSetupComplete);
        total._onScoresRestored = reg.Find<SimpleEvent>(save_assets::OnTotalScoreChanged);
        total._gameplayHandler = &w.hub;
        // A three-column card shows one total, the weighted sum of its columns, centred under the card.
        total._scoreText =
            &AddText(col, "Total", column == 0 ? "0" : "", {0, RowY(14)}, {width, 80}, 48, kGold);
        // Three columns of width w have their middle one w to the right of the first: w * (3 - 1)
        // / 2 = w. The total hangs on the first column, so it is shifted by that much and widened
        // to the whole card.
        if (nameAbove && column == 0) {
            total._scoreText->GetNode().rect.anchoredPosition.x = width * float(columns.size() - 1) / 2;
            total._scoreText->GetNode().rect.sizeDelta.x = width * float(columns.size());
        }
        // The other columns still get the component and a label, but the label is empty and the
        // component is off, so the card shows a single total.
        if (column != 0) total.SetEnabled(false);
    }
    return board;
}

struct DiceSetNodes {
    Node* root = nullptr;
    std::vector<Node*> dice;
};

// One player's dice set on the tray: parents placed on the holders, the die (controller) and its mesh.
DiceSetNodes BuildDiceSet(Node& tray, ScreenWiring& w, int player, const std::vector<Node*>& holders) {
    auto& reg = w.registry;
    DiceSetNodes set;
    Node& root = tray.AddChild("Set" + std::to_string(player));
    root.rect.Stretch();
    set.root = &root;
    auto& holderSetter = root.AddComponent<DiceHolderReferenceSetter>();
    holderSetter.playerIndex = player;
    holderSetter._diceHolderReference = &reg.Get<DiceHolderReference>(msa::DiceHolderReference);
    // Both players' sets are tied to the same dice of the roll system. The sets are two views of
    // one roll, and the player index tells each when to react.
    holderSetter._diceBehaviors = w.rolls.Dices;
    holderSetter._diceHolders = holders;
    // Stops at the shorter of the two lists, so a die without a holder gets no nodes.
    for (size_t i = 0; i < w.rolls.Dices.size() && i < holders.size(); ++i) {
        // Three levels, because each is changed on its own: the parent moves to the score cell,
        // the die scales and turns, and the mesh is shown or hidden. Merging them would let one
        // animation disturb another.
        Node& parent = root.AddChild("DieParent_" + std::to_string(i));
        parent.rect.anchoredPosition = holders[i]->rect.anchoredPosition;
        parent.rect.sizeDelta = {150, 150};
        Node& die = parent.AddChild("Die");
        die.rect.sizeDelta = {150, 150};
        Node& mesh = die.AddChild("Mesh");
        mesh.rect.sizeDelta = {150, 150};
        mesh.AddComponent<engine::Image>().raycastTarget = false;
        // Hidden from the start. Both sets lie on the same holders, so two visible sets would
        // cover each other.
        mesh.SetActive(false);
        auto& c = die.AddComponent<DiceController>();
        c._diceHolderReference = &reg.Get<DiceHolderReference>(msa::DiceHolderReference);
        c._gameplayHandler = &w.hub;
        c._gameModeLocalMultiplayer = &w.local;
        c._currentPlayerVariable = &w.currentPlayer;
        c._rollDuration = &reg.Get<IntVariable>(msa::RollSpeed);
        c._onGameplayQuit = &reg.Get<SimpleEvent>(msa::OnGameplayQuit);
        c._diceBehavior = w.rolls.Dices[i];
        c._inputBlocked = &w.inputBlocked;
        c._mesh = &mesh;
        c._playerIndex = player;
        // The player's set wears the equipped skin; the opponent's keeps the default look, and so does a
        // match screen built without the economy's skins.
        auto* skin = player == 0 ? reg.Find<DiceFaceSprites>(economy_assets::PlayerDiceMaterial) : nullptr;
        c._faceSprites = skin ? skin : &reg.Get<DiceFaceSprites>(msa::DiceFaceSprites);
        c._random = &w.hub.Context().random;
        for (int f = 1; f <= 6; ++f) c.rotations[f] = {0, 0, 0};
        set.dice.push_back(&die);
    }
    // _diceControllers is left empty on purpose of its fallback: Awake then collects the
    // controllers among this root's children. A DiceController placed outside the root would not
    // be waited for.
    auto& rotations = root.AddComponent<DiceRotationsController>();
    rotations._onDiceRoll = &reg.Get<SimpleEvent>(dice_assets::OnDiceRoll);
    rotations._onDiceRollCompleted = &reg.Get<SimpleEvent>(msa::OnDiceRollCompleted);
    rotations._playerIndex = player;
    rotations._currentPlayerIndex = &w.currentPlayer;
    rotations._gameplayHandler = &w.hub;
    rotations._gameModeLocal = &w.local;

    auto& fly = root.AddComponent<DicePlayScoreAnimation>();
    fly._gameplayHandler = &w.hub;
    fly._gameModeLocalMultiplayer = &w.local;
    fly._currentPlayer = &w.currentPlayer;
    fly._resultsButtonsReference = &reg.Get<ResultsButtonsReference>(msa::ResultsButtonsReference);
    fly._onPlayScore = &reg.Get<DiceCombinationEvent>(match_assets::OnPlayScore);
    // The same variable as _currentPlayer, so the player whose set flies and the player whose cell
    // is looked up are read from one source.
    fly._currentPlayerIndex = &w.currentPlayer;
    fly._playScoreAnimationDuration = &reg.Get<FloatVariable>(match_assets::PlayScoreAnimationDuration);
    fly._inputBlocked = &w.inputBlocked;
    fly._submitScoreSFX = &reg.Get<AudioData>(msa::SoundCommit);
    // The die nodes rather than their parents; the animation finds each parent itself. The list
    // has to be set before the component awakes, since Awake derives the published duration from
    // its size.
    fly._dice = set.dice;
    fly._playerIndex = player;
    return set;
}

// ---------------------------------------------------------------------------------------------------
// The screen, region by region, top to bottom in the order the nodes are created (the order is the
// drawing and hit-test order).

// ---------------------------------------------------------------------------------------------------
// Who is playing: the versus intro, the header's turn indicator with names and photos, the opponent's
// tray, the bottom bar and the five-of-a-kind celebration.

// One badge of the intro with its three markers (siblings, so anchored positions are its places).
UI_VSPlayerBadgeAnimation& AddVersusBadge(Node& parent, int player, float side, Color color) {
    auto marker = [&parent, player](const char* name, Vec2 at) -> Node& {
        Node& m = parent.AddChild(std::string(name) + std::to_string(player));
        m.rect.anchoredPosition = at;
        return m;
    };
    // `side` is -1 for player 0 and 1 for player 1 and mirrors the three places through the
    // centre. Player 0 starts at (-900, -520), hits at (-120, -60) and rests at (-260, -260).
    Node& start = marker("BadgeStart_", {side * 900, side * 520});
    Node& hit = marker("BadgeHit_", {side * 120, side * 60});
    Node& idle = marker("BadgeIdle_", {side * 260, side * 260});
    // Begins at the start marker, so the badge is already in place before the intro moves it.
    Node& badge = AddBox(parent, "Badge_" + std::to_string(player), start.rect.anchoredPosition, {420, 220}, color);
    auto& anim = badge.AddComponent<UI_VSPlayerBadgeAnimation>();
    anim._startPosition = &start;
    anim._hitPosition = &hit;
    anim._idlePosition = &idle;
    // Mirrored as well: 14 for player 0 and -14 for player 1.
    anim._hitRotation = side * -14.f;
    return anim;
}

// The intro's pieces on the versus screen: the players' badges with their names, the letters, the
// emblem, the dividing line and the hit effect.
void BuildVersusIntro(UI_VSBehaviour& vs, ScreenWiring& w, engine::Text& title) {
    auto& reg = w.registry;
    Node& content = *vs.content;
    auto& animation = content.AddComponent<UI_VSAnimation>();
    for (int player = 0; player < 2; ++player) {
        const float side = player == 0 ? -1.f : 1.f;
        auto& badge = AddVersusBadge(content, player, side, player == 0 ? kButton : Color{0.8f, 0.25f, 0.2f, 1});
        auto& name = AddText(badge.GetNode(), "Name", "", {0, 0}, {400, 90}, 54);
        auto& label = badge.GetNode().AddComponent<UI_GameplayPlayerNameText>();
        label._gameplayHandler = &w.hub;
        label._onSetupComplete = &reg.Get<SimpleEvent>(match_assets::OnGameSetupComplete);
        label._text = &name;
        label._playerIndex = player;
        badge._moveHitDuration = 0.55f;
        // Added in player order, so the index in the list equals the player index.
        animation._playerBadgeAnimations.push_back(&badge);
    }
    Node& elements = content.AddChild("VersusElements");
    elements.rect.Stretch();
    animation._vsElements = &elements.AddComponent<engine::CanvasGroup>();
    // The title was made under the content node. It moves below VersusElements so that the one
    // canvas group covers it together with the dividing line.
    title.GetNode().SetParent(elements);
    animation._vsImage = &title.GetNode();
    animation._line = &AddBox(elements, "Line", {0, 0}, {12, 1900}, kGold);
    Node& hit = AddBox(content, "HitEffect", {0, 0}, {260, 260}, {1, 1, 1, 0.85f});
    // Stays hidden; the animation holds a reference to it.
    hit.SetActive(false);
    animation._hitVFXReference = &hit;
    animation._vsScreenSFX = reg.Find<AudioData>(msa::SoundVersus);
}

// The header's turn indicator under both players' names and photos (the modes of two players).
void BuildTurnIndicator(Node& content, ScreenWiring& w) {
    auto& reg = w.registry;
    // Built under the content node and moved to the opponent layout at the end. That move needs
    // the UI_MatchLayouts that BuildBoards puts on the content's parent, so BuildBoards has to run
    // first. Without it the header would stay under the content and not follow the layout switch.
    Node& header = content.AddChild("TurnHeader");
    // Between the back button and the coin counter.
    header.rect.anchoredPosition = {-90, 880};
    header.rect.sizeDelta = {460, 100};
    Node& bar = AddBox(header, "TurnBar", {-115, -56}, {220, 12}, kGold);
    Node& look2 = AddBox(bar, "Look2", {0, 0}, {220, 12}, {0.8f, 0.25f, 0.2f, 1});
    // Two bars lie on the same spot, gold below and red above. The red one starts transparent, so
    // the gold one is seen first.
    look2.GetComponent<engine::Image>()->color.a = 0;
    auto& turn = header.AddComponent<UI_TurnAnimation>();
    turn._onCurrentPlayerChanged = &reg.Get<IntEvent>(match_assets::OnCurrentPlayerChanged);
    turn._turnImageRectTransform = &bar;
    turn._turnImage1 = bar.GetComponent<engine::Image>();
    turn._turnImage2 = look2.GetComponent<engine::Image>();
    for (int player = 0; player < 2; ++player) {
        // The players' halves are centred at -115 and 115. Player 0's photo sits at -200 and the
        // name at -85, player 1's at 30 and 145. From the first photo's left edge to the last
        // name's right edge that is -225 to 225, within the header's 460.
        const float x = player == 0 ? -115.f : 115.f;
        Node& photo = AddBox(header, "Photo_" + std::to_string(player), {x - 85, 0}, {50, 50}, {1, 1, 1, 0.9f});
        auto& photoView = photo.AddComponent<UI_GameplayPlayerPhoto>();
        photoView._gameplayHandler = &w.hub;
        photoView._onSetupComplete = &reg.Get<SimpleEvent>(match_assets::OnGameSetupComplete);
        photoView._rawImage = photo.GetComponent<engine::Image>();
        photoView._playerIndex = player;
        engine::Text& name = AddText(header, "TurnName_" + std::to_string(player), "", {x + 30, 0}, {160, 60}, 28);
        auto& nameView = name.GetNode().AddComponent<UI_GameplayPlayerNameText>();
        nameView._gameplayHandler = &w.hub;
        nameView._onSetupComplete = &reg.Get<SimpleEvent>(match_assets::OnGameSetupComplete);
        nameView._text = &name;
        nameView._playerIndex = player;
        (player == 0 ? turn._textsPlayer1 : turn._textsPlayer2).push_back(&name);
        (player == 0 ? turn._photoPlayer1 : turn._photoPlayer2) = &photo;
        (player == 0 ? turn._namePlayer1 : turn._namePlayer2) = &name.GetNode();
    }
    turn._firstShrinkWidth = 90;
    turn._photoActiveAnchorPosY = turn._nameActiveAnchorPosY = 6;
    turn._photoInactiveAnchorPosY = turn._nameInactiveAnchorPosY = -6;
    // Shown where two players play: the versus layout.
    if (auto* layouts = content.Parent() ? content.Parent()->GetComponent<UI_MatchLayouts>() : nullptr)
        header.SetParent(*layouts->_opponentLayout);
}

// The opponent's tray opens over the dice while it plays.
void AddOpponentTray(Node& tray, ScreenWiring& w) {
    auto& reg = w.registry;
    // Created with height 0, so it is closed at first; the animation gets the height of 220
    // separately.
    Node& back = AddBox(tray, "OpponentTray", {0, 0}, {1000, 0}, {0, 0, 0, 0.25f});
    // Created last but moved to the front of the child list, so it draws behind the holders, glows
    // and dice.
    back.SetSiblingIndex(0);
    auto& anim = tray.AddComponent<UI_DiceOpponentContainerAnimation>();
    anim._gameModeLocalMultiplayer = &w.local;
    anim._gameplayHandler = &w.hub;
    anim._onCurrentPlayerChanged = &reg.Get<IntEvent>(match_assets::OnCurrentPlayerChanged);
    anim._onPlayScore = &reg.Get<DiceCombinationEvent>(match_assets::OnPlayScore);
    anim._currentPlayer = &w.currentPlayer;
    anim._containerRectTransform = &back;
    anim._playScoreAnimationDuration = &reg.Get<FloatVariable>(match_assets::PlayScoreAnimationDuration);
    anim._playerIndex = 1;
    anim._height = 220;
}

// The local player's bottom bar: its own canvas and touch receiver, faded out while another plays.
Node& BuildBottomBar(Node& content, ScreenWiring& w) {
    Node& bar = content.AddChild(match_screen_nodes::BottomBar);
    bar.rect.Stretch();
    bar.AddComponent<engine::Canvas>();
    // A receiver of its own lets the animation stop taps on this bar without touching the rest of
    // the screen.
    auto& receiver = bar.AddComponent<engine::GraphicRaycaster>();
    auto& group = bar.AddComponent<engine::CanvasGroup>();
    auto& anim = bar.AddComponent<UI_BottomBarContentAnimation>();
    anim._onPlayerChanged = &w.registry.Get<IntEvent>(match_assets::OnCurrentPlayerChanged);
    anim._canvasGroup = &group;
    anim._pointerHitTester = &receiver;
    anim._gameModeLocalMultiplayer = &w.local;
    anim._gameplayHandler = &w.hub;
    // The caller builds the action area inside this node, so the buttons fade with the bar's
    // canvas group.
    return bar;
}

// The celebration over the whole match screen.
void BuildKestroCelebration(engine::Scene& scene, std::vector<Node*>& roots, ScreenWiring& w) {
    auto& reg = w.registry;
    // Sort orders run from 10 for the match and 11 for the versus screen to 15 here and 20 for the
    // quit popup, which therefore stays on top of a celebration.
    Node& canvas = scene.CreateCanvas("KestroCanvas", 15);
    // Kept inactive while it is built, so that the animation component is not enabled before its
    // fields are set. The last line of this function turns it on.
    canvas.SetActive(false);
    roots.push_back(&canvas);
    engine::Image& background = shell::AddPanel(canvas, "KestroBackground", {0, 0, 0, 0});
    // The panel covers the screen at all times but starts transparent. As a tap target it would
    // block the match beneath it.
    background.raycastTarget = false;
    Node& content = background.GetNode().AddChild("KestroContent");
    content.rect.sizeDelta = {900, 900};
    Node& glow1 = AddBox(content, "Glow1", {0, 0}, {700, 700}, {1.0f, 0.84f, 0.3f, 0.35f});
    Node& glow2 = AddBox(content, "Glow2", {0, 0}, {560, 560}, {1.0f, 0.95f, 0.6f, 0.35f});
    Localized(AddText(content, "Title", "", {0, 0}, {900, 200}, 110, kGold), reg, "kestro_celebration");
    auto& anim = canvas.AddComponent<UI_KestroAnimation>();
    anim._onKestro = &reg.Get<SimpleEvent>(match_assets::OnKestro);
    anim._inputLocked = &w.inputBlocked;
    anim._kestroSFX = reg.Find<AudioData>(msa::SoundKestro);
    anim._glow1 = &glow1;
    anim._glow2 = &glow2;
    anim._animationContent = &content;
    anim._background = &background;
    canvas.SetActive(true);
}


// The header: the back button.
void BuildHeader(Node& content, ScreenWiring& w) {
    auto& reg = w.registry;
    auto& back = AddButton<UI_GameplayBackButton>(content, reg, match_screen_nodes::Back, "back", {-420, 880},
                                                  {200, 90}, {1, 1, 1, 0.2f});
    back._onShowQuitGamePopup = &reg.Get<ActionEvent>(msa::OnShowQuitGamePopup);
    back._homeState = &w.home;
    back._gameplayQuit = &reg.Get<SimpleEvent>(msa::OnGameplayQuit);
    back._inputBlocked = &w.inputBlocked;
    back._gameplayHandler = &w.hub;
    back._uiSystem = &w.ui;
    back._backKeyState = &w.gameplayState;
}

// The boards: the layout shown is the one the mode names; the one-player layout holds two boards. The
// layout switch sits on the screen's own node, which stays active while the screen is closed.
void BuildBoards(Node& content, Node& screenNode, ScreenWiring& w) {
    // Creates the two layouts, the three boards inside them and the lookup from a committed
    // category to its cell. The selector receives the boards only after their cells exist, and the
    // layout switch is added last, when both layouts are there to point at.
    auto& reg = w.registry;
    Node& soloLayout = content.AddChild("SoloLayout");
    soloLayout.rect.Stretch();
    Node& versusLayout = content.AddChild("VersusLayout");
    versusLayout.rect.Stretch();
    auto& selector = content.AddComponent<UI_BoardSelector>();
    selector.hub = &w.hub;
    selector.triples = &reg.Get<GameModeBase>(match_assets::GameModeTriples);
    selector.onSetup = &reg.Get<SimpleEvent>(match_assets::OnGameSetupComplete);
    // The players' names fill in at set-up.
    selector.solo = BuildBoard(soloLayout, "SoloBoard", w, {{0, 0}}, {});
    // The columns' weights in the total.
    selector.three = BuildBoard(soloLayout, "TriplesBoard", w, {{0, 0}, {0, 1}, {0, 2}}, {"x1", "x2", "x3"});
    // Both entries use card column 0, so each column shows one player's normal rules and its
    // header becomes that player's name.
    selector.versus = BuildBoard(versusLayout, "VersusBoard", w, {{0, 0}, {1, 0}}, {});
    // The solo board is left on as the starting state until Select chooses by mode.
    selector.three.root->SetActive(false);
    // The link between a commit and its cell: Select fills this holder, the reference asset leads
    // to it, and DicePlayScoreAnimation asks it for the cell's node.
    auto& holder = content.AddComponent<UI_ResultsButtonsHolder>();
    selector.holder = &holder;
    content.AddComponent<ResultsButtonsReferenceSetter>()._resultsButtonsReference =
        &reg.Get<ResultsButtonsReference>(msa::ResultsButtonsReference);
    auto& layouts = screenNode.AddComponent<UI_MatchLayouts>();
    layouts._activeLayout = &reg.Get<MatchLayoutVariable>(match_assets::ActiveLayout);
    layouts._soloLayout = &soloLayout;
    layouts._opponentLayout = &versusLayout;
}

// The opponent's announcement of the category it plays.
void BuildOpponentAnnouncement(Node& content, ScreenWiring& w) {
    auto& reg = w.registry;
    auto& announce = content.AddComponent<UI_OpponentPlayText>();
    announce._gameplayHandler = &w.hub;
    announce._gameModeLocalMultiplayer = &w.local;
    announce._onPlayScore = &reg.Get<DiceCombinationEvent>(match_assets::OnPlayScore);
    announce._onScoreCalculationChanged =
        &reg.Get<ScoreCalculationChangedEvent>(match_assets::OnScoreCalculationChanged);
    announce._playScoreAnimationDuration = &reg.Get<FloatVariable>(match_assets::PlayScoreAnimationDuration);
    announce._localizationSystem = reg.Find<LocalizationSystem>(assets::Localization);
    announce._currentPlayer = &w.currentPlayer;
    // The line fits between the total row, whose lower edge is at -420 - 40 = -460, and the dice
    // tray, whose upper edge is at -660 + 100 = -560.
    announce._opponentText = &AddText(content, "OpponentPlay", "", {0, -520}, {1000, 60}, 40, kGold);
    announce._opponentText->GetNode().SetActive(false);
}

// The tap targets over the dice: player 0's holds, and the opponent's shown on the same glows.
void AddDieButtons(Node& tray, ScreenWiring& w, const std::vector<Node*>& holders,
                   const std::vector<engine::Image*>& glows) {
    auto& reg = w.registry;
    // Indexes holders, glows and the roll system's dice directly, so each list needs at least five
    // entries. BuildDiceSet is more lenient and stops at the shorter list.
    for (int i = 0; i < 5; ++i) {
        // Slightly larger than the 150-unit die and clear, so the tap area reaches a little past
        // the picture.
        Node& b = AddBox(tray, "DieButton_" + std::to_string(i), holders[size_t(i)]->rect.anchoredPosition,
                         {160, 160}, Color::Clear(), true);
        b.AddComponent<engine::Button>();
        auto& d = b.AddComponent<DiceUIBehavior>();
        d._diceRollSystem = &w.rolls;
        d._currentPlayer = &w.currentPlayer;
        d._gameplayHandler = &w.hub;
        d._localGameMode = &w.local;
        d._inputBlocked = &w.inputBlocked;
        d._onWrongDiceRoll = &reg.Get<SimpleEvent>(dice_assets::OnWrongRoll);
        d._diceGlow = glows[size_t(i)];
        d._playerIndex = 0;
        d._assignedDice = w.rolls.Dices[size_t(i)];
        d._holdSFX = &reg.Get<AudioData>(msa::SoundHold);
        // The opponent's holds show on the same glows; that button takes no taps (no raycast target).
        Node& o = tray.AddChild("OpponentHold_" + std::to_string(i));
        // _inputBlocked, _onWrongDiceRoll and _holdSFX stay unset, which DiceUIBehavior allows.
        // Player index 1 makes the glow depend on whether opponent rolls are shown. The button and
        // this display share one glow; outside the local mode only the one belonging to the
        // current player answers a lock change.
        auto& od = o.AddComponent<DiceUIBehavior>();
        od._diceRollSystem = &w.rolls;
        od._currentPlayer = &w.currentPlayer;
        od._gameplayHandler = &w.hub;
        od._localGameMode = &w.local;
        od._diceGlow = glows[size_t(i)];
        od._playerIndex = 1;
        od._assignedDice = w.rolls.Dices[size_t(i)];
    }
}

// The dice tray: holders, glows, both players' sets, then the tap targets on top.
void BuildDiceTray(Node& content, ScreenWiring& w) {
    Node& tray = content.AddChild("DiceTray");
    tray.rect.anchoredPosition = {0, -660};
    tray.rect.sizeDelta = {1000, 200};
    std::vector<Node*> holders;
    for (int i = 0; i < 5; ++i) {
        Node& h = tray.AddChild("Holder_" + std::to_string(i));
        // Five places 190 apart, from -380 over 0 to 380, so the row is centred on the tray.
        h.rect.anchoredPosition = {-380.f + 190.f * float(i), 0};
        h.rect.sizeDelta = {150, 150};
        holders.push_back(&h);
    }
    std::vector<engine::Image*> glows;
    for (int i = 0; i < 5; ++i) {
        // 176 against the die's 150 leaves a rim of 13 units on each side. The glows are created
        // before the dice sets, so the dice cover all but that rim.
        Node& g = AddBox(tray, "Glow_" + std::to_string(i), holders[size_t(i)]->rect.anchoredPosition,
                         {176, 176}, kGold);
        g.SetActive(false);
        glows.push_back(g.GetComponent<engine::Image>());
    }
    // Both sets go on the same holders and are told apart by player index. They come after the
    // glows and before the tap targets; in another order a glow would cover the dice or a die
    // could lie over its button.
    BuildDiceSet(tray, w, 0, holders);
    BuildDiceSet(tray, w, 1, holders);
    AddDieButtons(tray, w, holders, glows);
    AddOpponentTray(tray, w);
}

// The action area's buttons, all in one slot but the play button beside it; the handler shows one.
struct ActionArea {
    // The members stay null until the matching Add function has run. AddActionAreaHandler
    // dereferences first, roll and play without a test, so it has to come after the functions that
    // set them.
    UI_FirstRollButton* first = nullptr;
    UI_RollButton* roll = nullptr;
    Node* bonus = nullptr;
    Node* restart = nullptr;
    Node* more = nullptr;
    UI_PlayButton* play = nullptr;
};

// The first roll of a turn, and the roll with its remaining-roll pips.
void AddRollButtons(Node& content, ScreenWiring& w, ActionArea& area) {
    // The first roll and the later rolls are two buttons with the same place and size, so showing
    // both at once would stack them.
    auto& first = AddButton<UI_FirstRollButton>(content, w.registry, match_screen_nodes::FirstRoll, "roll",
                                                {-200, -850}, {460, 130}, kButton);
    first._diceRollSystem = &w.rolls;
    first._rollSFX = &w.rollSound;
    auto& again = AddButton<UI_RollButton>(content, w.registry, match_screen_nodes::Roll, "roll_again",
                                           {-200, -850}, {460, 130}, kButton);
    again._diceRollSystem = &w.rolls;
    again._inputBlocked = &w.inputBlocked;
    again._rollSFX = &w.rollSound;
    again._rollAllowed = &w.registry.Get<AllowedVariable>(match_assets::RollAllowed);
    // The label keeps clear of the pips on the right.
    if (Node* label = again.GetNode().Find("Label")) {
        // A negative size on a stretched label narrows it. Taking 120 off and shifting by -60
        // keeps the left edge and pulls in the right one: on a 460-wide button the label spans
        // -230 to 110, clear of the first pip, which begins at 138.
        label->rect.sizeDelta.x = -120;
        label->rect.anchoredPosition.x = -60;
    }
    // Each pip has a filled and an empty box at the same position, 150 and 190 from the button's
    // centre. The index links the two, so they must be stored under the same number.
    for (int i = 0; i < 2; ++i) {
        Vec2 pos{150.f + 40.f * float(i), 0};
        again._filledPips[size_t(i)] =
            &AddBox(again.GetNode(), "Pip_" + std::to_string(i), pos, {24, 24}, kGold);
        again._emptyPips[size_t(i)] =
            &AddBox(again.GetNode(), "PipEmpty_" + std::to_string(i), pos, {24, 24}, {1, 1, 1, 0.25f});
    }
    area.first = &first;
    area.roll = &again;
}

// The bonus-roll booster: the normal button with its looks for each offer, and the high-revenue ad
// button inside it.
void AddBonusRollButton(Node& content, ScreenWiring& w, ItemResource* diceItem, ActionArea& area) {
    auto& reg = w.registry;
    // Two tappable routes lead to one UI_BonusRollButton: this button and the nested high-revenue
    // one, which is marked by _isHighCPM. The offer's state therefore lives in a single component,
    // whichever button is pressed.
    auto& bonusRoute = AddButton<UIButton_BonusRoll>(content, reg, "BonusRollButton", "bonus_roll",
                                                     {-200, -850}, {460, 130}, kBooster);
    Node& bonusNode = bonusRoute.GetNode();
    // Raises the label to make room for the second line at -30. The result of Find is used
    // untested, so this relies on shell::AddButton naming its label node "Label".
    bonusNode.Find("Label")->rect.anchoredPosition = {0, 22};
    auto& bonus = bonusNode.AddComponent<UI_BonusRollButton>();
    bonusRoute._bonusRollButton = &bonus;
    Node& looks = bonusNode.AddChild("Default");
    looks.rect.Stretch();
    bonus._defaultContainer = &looks;
    // The three offer texts share one position, so they are alternatives of which one should be
    // visible at a time. The lambda returns the node, because the button switches whole
    // containers.
    auto looksText = [&](const char* name, const char* key) -> Node& {
        engine::Text& text = AddText(looks, name, "", {0, -30}, {440, 50}, 34, kGold);
        Localized(text, reg, key);
        return text.GetNode();
    };
    bonus._freeContainer = &looksText("Free", "free");
    bonus._priceContainer = &looksText("Price", "one_die");
    bonus._adContainer = &looksText("Ad", "watch_ad");
    // As large as the normal button and created after its looks, so when active it covers them and
    // takes the taps. It starts hidden.
    auto& highRoute = AddButton<UIButton_BonusRoll>(bonusNode, reg, "HighCPM", "bonus_roll_plus_die", {0, 0},
                                                    {460, 130}, kBooster);
    highRoute._bonusRollButton = &bonus;
    highRoute._isHighCPM = true;
    bonus._highCPMContainer = &highRoute.GetNode();
    highRoute.GetNode().SetActive(false);
    bonus._diceRollSystem = &w.rolls;
    // May be null when the item list or its dice entry is not there; see BuildActionArea.
    bonus._diceResource = diceItem;
    bonus._inputBlocked = &w.inputBlocked;
    bonus._freeBonusRoll = &reg.Get<BoolVariable>(msa::FreeBonusRoll);
    bonus._shopState = reg.Find<UIStateBase>(assets::ShopState);
    bonus._bonusRollsApplied = &reg.Get<IntVariable>(match_assets::BonusRollsApplied);
    bonus._gameplayHandler = &w.hub;
    bonus._bonusRollSFX = &reg.Get<AudioData>(msa::SoundSelect);
    bonus._rollSFX = &w.rollSound;
    bonus._onBonusRoll = &reg.Get<SimpleEvent>(msa::OnBonusRoll);
    bonus._shopCoinsSelected = &reg.Get<BoolVariable>(msa::ShopCoinsSelected);
    bonus._bonusRollWithAdActive = &reg.Get<BoolVariable>(msa::BonusRollWithAdActive);
    bonus._bonusRollHighCPM = &reg.Get<BoolVariable>(msa::BonusRollHighCPM);
    bonus._bonusRollWithAdDaysLastPurchase = &reg.Get<IntVariable>(msa::BonusRollWithAdDaysLastPurchase);
    bonus._bonusRollWithAdDaysPlayed = &reg.Get<IntVariable>(msa::BonusRollWithAdDaysPlayed);
    bonus._firstOpenTimeStamp = &reg.Get<IntVariable>(msa::FirstOpenTimestamp);
    // From here on the purchase, ad and currency services come from Find, so the screen can be
    // built without them and the matching fields are then null.
    bonus._purchasesData = reg.Find<PurchasesDataVariable>(assets::Purchases);
    bonus._rewardedAdsHandler = reg.Find<RewardedAdsHandler>(assets::RewardedAdsHandler);
    bonus._adsWatched = reg.Find<DateTimeListVariable>(assets::AdsWatched);
    bonus._adPackHandler = reg.Find<AdPackHandler>(assets::AdPackHandler);
    bonus._adsSystem = reg.Find<AdsSystem>(assets::AdsSystem);
    bonus._currentPlayerIndex = &w.currentPlayer;
    bonus._resourcesCollectionHandler =
        reg.Find<ResourcesCollectionHandler>(economy_assets::ResourcesCollectionHandler);
    bonus._currencyGrant = reg.Find<CurrencyGrant>(economy_assets::CurrencyGrant);
    bonus._extraDiceGranted = reg.Find<IntVariable>(economy_assets::HighValueExtraDiceGranted);
    area.bonus = &bonusNode;
}

// The restart-turn booster, free or at its price in dice.
void AddRestartTurnButton(Node& content, ScreenWiring& w, ActionArea& area) {
    auto& reg = w.registry;
    auto& restart = AddButton<UI_RestartTurnButton>(content, reg, "RestartTurnButton", "restart_turn",
                                                    {-200, -850}, {460, 130}, kBooster);
    // The same two-line arrangement as on the bonus button: name above, offer below.
    restart.GetNode().Find("Label")->rect.anchoredPosition = {0, 22};
    restart._diceRollSystem = &w.rolls;
    restart._gameplayHandler = &w.hub;
    restart._shopState = reg.Find<UIStateBase>(assets::ShopState);
    restart._inputBlocked = &w.inputBlocked;
    // The dice resource, in which the price of a restart is counted.
    restart._bonusRolls = reg.Find<KestroResource>(economy_assets::Dice);
    restart._restartTurnSFX = &w.rollSound;
    restart._restartTurnCost = &reg.Get<IntVariable>(msa::RestartTurnCost);
    restart._freeRestartTurn = &reg.Get<BoolVariable>(msa::FreeRestartTurn);
    restart._restartTurnsApplied = &reg.Get<IntVariable>(match_assets::RestartTurnsApplied);
    restart._shopCoinsSelected = &reg.Get<BoolVariable>(msa::ShopCoinsSelected);
    engine::Text& free = AddText(restart.GetNode(), "Free", "", {0, -30}, {440, 50}, 34, kGold);
    Localized(free, reg, "free");
    restart._freeContainer = &free.GetNode();
    Node& price = restart.GetNode().AddChild("Price");
    price.rect.Stretch();
    restart._priceContainer = &price;
    // Left empty here. The component holds both this text and the cost variable, whose default is
    // 3, so the price is not written down twice.
    restart._priceText = &AddText(price, "Value", "", {0, -30}, {440, 50}, 34, kGold);
    area.restart = &restart.GetNode();
}

// The get-more-rolls offer and the play button.
void AddMoreRollsAndPlayButtons(Node& content, ScreenWiring& w, ActionArea& area) {
    auto& reg = w.registry;
    // Takes the same slot as the roll and booster buttons. The play button stands apart: the slot
    // ends at -200 + 230 = 30 and play begins at 290 - 190 = 100, so both can be visible together.
    auto& moreNode = AddButton<UI_GetMoreDiceButton>(content, reg, "GetMoreRollsButton", "more_rolls",
                                                     {-200, -850}, {460, 130}, kBooster);
    moreNode._onOpenOufOfDicePopup = reg.Find<SimpleEvent>(assets::OpenOutOfDicePopup);
    auto& play = AddButton<UI_PlayButton>(content, reg, match_screen_nodes::Play, "play", {290, -850},
                                          {380, 130}, kPlay);
    play._gameModeLocalMultiplayer = &w.local;
    play._gameplayHandler = &w.hub;
    play._currentPlayer = &w.currentPlayer;
    play._inputBlocked = &w.inputBlocked;
    play._playAllowed = &reg.Get<AllowedVariable>(match_assets::PlayAllowed);
    area.more = &moreNode.GetNode();
    area.play = &play;
}

// The action area's state machine, over the buttons it shows one at a time.
void AddActionAreaHandler(Node& content, ScreenWiring& w, ItemResource* diceItem, const ActionArea& area) {
    auto& reg = w.registry;
    // Stores pointers to buttons made earlier, so it runs last. The roll button is passed as its
    // Button component, the others as nodes.
    auto& handler = content.AddComponent<UI_GameplayButtonsHandler>();
    handler._gameplayHandler = &w.hub;
    handler._diceResource = diceItem;
    handler._diceRollSystem = &w.rolls;
    handler._saveSystem = reg.Find<SaveSystem>(match_assets::SaveSystem);
    handler._gameModeLocalMultiplayer = &w.local;
    handler._onGameplayStarted = &reg.Get<SimpleEventOrdered>(match_assets::OnGameplayStarted);
    handler._onPlayerChanged = &reg.Get<IntEvent>(match_assets::OnCurrentPlayerChanged);
    handler._showBonusButtons = &reg.Get<BoolVariable>(msa::ShowBonusButtons);
    handler._bonusRollAmount = &reg.Get<IntVariable>(msa::BonusRollAmount);
    handler._bonusRollStartVariable = &reg.Get<IntVariable>(msa::BonusRollStartTurn);
    handler._restartTurnStartVariable = &reg.Get<IntVariable>(msa::RestartTurnStartTurn);
    handler._restartTurnLimit = &reg.Get<IntVariable>(msa::RestartTurnLimit);
    handler._outOfDiceOfferEnabled = &reg.Get<BoolVariable>(msa::OutOfDiceOfferEnabled);
    handler._outOfDiceOfferFrequency = &reg.Get<IntVariable>(msa::OutOfDiceOfferFrequency);
    handler._shownOutOfDiceDate = &reg.Get<DateTimeVariable>(msa::ShownOutOfDiceDate);
    handler._currentPlayerIndex = &w.currentPlayer;
    handler._turnVariable = &reg.Get<IntVariable>(match_assets::Turn);
    handler._rollButton = area.roll->ThisButton();
    handler._playButton = &area.play->GetNode();
    handler._firstRollButton = &area.first->GetNode();
    handler._bonusRollButton = area.bonus;
    handler._restartTurnButton = area.restart;
    handler._getMoreRollsButton = area.more;
}

// The action area: one roll control at a time, and the play button.
void BuildActionArea(Node& content, ScreenWiring& w) {
    auto* items = w.registry.Find<Items>(economy_assets::Items);
    // A missing item list, a missing entry or an entry of another type all give null. The buttons
    // are still built, with a null dice item.
    auto* diceItem = items ? dynamic_cast<ItemResource*>(items->GetItem(economy_items::Dice)) : nullptr;
    ActionArea area;
    AddRollButtons(content, w, area);
    AddBonusRollButton(content, w, diceItem, area);
    AddRestartTurnButton(content, w, area);
    AddMoreRollsAndPlayButtons(content, w, area);
    AddActionAreaHandler(content, w, diceItem, area);
    // The first-roll button is left out, so it is the one control visible until the handler takes
    // over.
    for (Node* n : {&area.roll->GetNode(), area.bonus, area.restart, area.more, &area.play->GetNode()})
        n->SetActive(false);
}

// The route home (or to the results) once the match is completed, and the screen's input closed
// until then.
void AddMatchCompletedRouter(Node& content, UIBehaviour& screen, ScreenWiring& w) {
    auto& gate = content.AddComponent<UI_CompletedMatchInputGate>();
    gate._onMatchCompleted = &w.registry.Get<SimpleEvent>(match_assets::OnMatchCompleted);
    gate._onGameSetupComplete = &w.registry.Get<SimpleEvent>(match_assets::OnGameSetupComplete);
    // The group sits on the content node itself, so closing it affects the input of everything
    // below, the bottom bar included.
    gate._content = &content.AddComponent<engine::CanvasGroup>();
    auto& router = content.AddComponent<UI_MatchCompletedRouter>();
    router._onMatchCompleted = &w.registry.Get<SimpleEvent>(match_assets::OnMatchCompleted);
    router._gameplayHandler = &w.hub;
    router._homeState = &w.home;
    router._matchScreen = &screen;
    // Null when no results screen has registered the event, which leaves the router with the home
    // state.
    router._onShowResults = w.registry.Find<SimpleEvent>(results_assets::OnShowResults);
}

// The versus screen: routes a set-up match to gameplay (its intro animation comes later).
void BuildVersusScreen(engine::Scene& scene, std::vector<Node*>& roots, ScreenWiring& w) {
    auto& reg = w.registry;
    Node& vsCanvas = scene.CreateCanvas("VersusCanvas", 11);
    roots.push_back(&vsCanvas);
    auto& vs = AddScreen<UI_VSBehaviour>(vsCanvas, "VersusScreen", w.ui,
                                         {&reg.Get<UIState>(msa::VersusState)}, &w.fade);
    shell::AddPanel(*vs.content, "Background", kFelt);
    // Made here because it belongs to the content, then passed to BuildVersusIntro, which moves it
    // under its own group and animates it.
    engine::Text& title = AddText(*vs.content, "Title", "", {0, 0}, {600, 300}, 220, kGold);
    Localized(title, reg, "versus");
    vs._activate = &reg.Get<SimpleEvent>(match_assets::OnGameStart);
    vs._gameplayHandler = &w.hub;
    vs._gameplayState = &w.gameplayState;
    vs._onGameplayStarted = &reg.Get<SimpleEventOrdered>(match_assets::OnGameplayStarted);
    vs._facade = &w.hub.Context().facade;
    vs._facade->MarkAsRequest(AppReviewCommands::AskForReview);
    vs._vsGameModes = {&reg.Get<GameModeBase>(match_assets::GameModeBot)};
    // The online-looking mode opens the intro itself, once its opponent is found.
    vs._ignoreGameModes = {&reg.Get<GameModeBase>(match_assets::GameModeOnline)};
    BuildVersusIntro(vs, w, title);
    // Activated after the intro is wired, so its components find their fields set when they are
    // enabled.
    vs.GetNode().SetActive(true);
}

// The quit confirmation.
void BuildQuitPopup(engine::Scene& scene, std::vector<Node*>& roots, ScreenWiring& w) {
    auto& reg = w.registry;
    Node& popupCanvas = scene.CreateCanvas("QuitPopupCanvas", 20);
    roots.push_back(&popupCanvas);
    auto& quit = AddScreen<UI_QuitGamePopupBehaviour>(
        popupCanvas, "QuitGamePopup", w.ui, {&reg.Get<UIStatePopup>(msa::QuitGamePopupState)}, &w.fade);
    quit._onShowQuitGamePopup = &reg.Get<ActionEvent>(msa::OnShowQuitGamePopup);
    // The shade takes taps, so the match beneath the open popup cannot be played by accident.
    shell::AddPanel(*quit.content, "Shade", {0, 0, 0, 0.6f}).raycastTarget = true;
    AddBox(*quit.content, "Panel", {0, 0}, {820, 520}, {0.1f, 0.16f, 0.14f, 1});
    Localized(AddText(*quit.content, "Question", "", {0, 120}, {760, 90}, 60), reg, "quit_match_question");
    auto& confirm = AddButton<CallbackButton>(*quit.content, reg, "QuitConfirm", "leave", {-190, -110},
                                              {320, 120}, {0.8f, 0.25f, 0.2f, 1});
    // `quit` is itself a reference, so the capture refers to the popup component and not to a
    // local that ends with this function. The button is a child of that popup's content.
    confirm.onClick = [&quit] { quit.OnConfirmQuit(); };
    // Staying needs no handler of its own: the back button acts through the UI system.
    AddButton<UIButton_Back>(*quit.content, reg, "QuitCancel", "stay", {190, -110}, {320, 120}, kPlay)
        ._uiSystem = &w.ui;
    quit.GetNode().SetActive(true);
}

// Runs when the game scene is built, not when the content is registered. Assets fetched here with
// Get can therefore come from content created after CreateMatchScreenContent, as long as they
// exist by then.
void BuildMatchScreen(engine::Scene& scene, std::vector<Node*>& roots, AssetRegistry& reg) {
    // Filled by position, in the order of ScreenWiring's members.
    ScreenWiring w{reg,
                   reg.Get<GameplayHandler>(match_assets::GameplayHandler),
                   reg.Get<DiceRollSystem>(dice_assets::DiceRollSystem),
                   reg.Get<GameModeBase>(match_assets::GameModeLocal),
                   reg.Get<IntVariable>(match_assets::CurrentPlayerIndex),
                   reg.Get<IntVariable>(match_assets::InputBlocked),
                   reg.Get<AudioData>(msa::SoundSelect),
                   reg.Get<AudioData>(msa::SoundRoll),
                   reg.Get<UISystem>(assets::UISystem),
                   reg.Get<TransitionBase>(msa::Transition),
                   reg.Get<UIState>(msa::GameplayState),
                   reg.Get<UIState>(assets::HomeState)};

    Node& canvas = scene.CreateCanvas("MatchCanvas", 10);
    roots.push_back(&canvas);
    UIBehaviour& screen =
        AddScreen<UIBehaviour>(canvas, match_screen_nodes::Screen, w.ui, {&w.gameplayState}, &w.fade);
    Node& content = *screen.content;
    shell::AddPanel(content, "Background", kFelt);
    // The order of these calls is both drawing order and dependency order. BuildBoards has to
    // precede BuildTurnIndicator, which looks for the layout switch it adds. The action area is
    // built inside the bar returned by BuildBottomBar rather than directly under the content.
    BuildHeader(content, w);
    BuildBoards(content, screen.GetNode(), w);
    BuildOpponentAnnouncement(content, w);
    BuildDiceTray(content, w);
    BuildActionArea(BuildBottomBar(content, w), w);
    BuildTurnIndicator(content, w);
    CurrencyBar::Build(content, reg);
    AddMatchCompletedRouter(content, screen, w);
    // Comes after all wiring, because Awake and OnEnable read the fields set above. Activated
    // earlier, DicePlayScoreAnimation would publish a duration for zero dice and the subscriptions
    // would find their events unset.
    screen.GetNode().SetActive(true);

    BuildVersusScreen(scene, roots, w);
    BuildKestroCelebration(scene, roots, w);
    BuildQuitPopup(scene, roots, w);
}

}  // namespace

// Needs the UI system and the gameplay handler in the registry already, since both are fetched
// with Get right here. The other assets used by BuildMatchScreen can follow until the scene is
// built.
void CreateMatchScreenContent(AssetRegistry& registry, StartUpSceneLoader& scenes,
                              const MatchScreenContentOptions& options) {
    engine::ContentScope contentScope(__FILE__);
    auto& ui = registry.Get<UISystem>(assets::UISystem);
    auto& gameplay = registry.Create<UIState>(msa::GameplayState);
    gameplay._system = &ui;
    registry.Create<UIState>(msa::VersusState)._system = &ui;
    registry.Create<UIStatePopup>(msa::QuitGamePopupState)._system = &ui;
    // One fade, shared by the match, versus and quit screens; a change of its duration alters all
    // three.
    auto& fade = registry.Create<FadeTransition>(msa::Transition);
    fade.duration = 0.2f;
    fade.areComponentsRequired = true;
    fade.requiredComponents = {ComponentType::Of<engine::CanvasGroup>()};

    // FindOrCreate lets these events be shared with other content in either order. Plain Create is
    // used for assets that this function is meant to own.
    registry.FindOrCreate<SimpleEvent>(msa::OnDiceRollCompleted);
    registry.FindOrCreate<SimpleEvent>(msa::OnGameplayQuit);
    registry.FindOrCreate<SimpleEvent>(msa::OnBonusRoll);
    registry.Create<ActionEvent>(msa::OnShowQuitGamePopup).MarkAsRequest();
    registry.Create<DiceHolderReference>(msa::DiceHolderReference);
    registry.Create<ResultsButtonsReference>(msa::ResultsButtonsReference);
    CreateDiceFaces(registry.Create<DiceFaceSprites>(msa::DiceFaceSprites));

    // Tuning values: designer data, the remote-configurable ones under their remote keys.
    auto RemoteInt = [](AssetRegistry& r, const char* name, const char* key, int value) {
        // A configurable value carries the remote key and a default; the plain variables below
        // have just the default.
        auto& v = r.Create<IntVariable_Configurable>(name);
        v.key = key;
        v._defaultValue = value;
    };
    RemoteInt(registry, msa::ShowScore, "show_score", 1);
    RemoteInt(registry, msa::RollSpeed, "dice_roll_speed", 1800);
    registry.Create<BoolVariable>(msa::ShowBonusButtons)._defaultValue = true;
    registry.Create<IntVariable>(msa::BonusRollAmount)._defaultValue = 1;
    registry.Create<IntVariable>(msa::BonusRollStartTurn)._defaultValue = 0;
    registry.Create<IntVariable>(msa::RestartTurnStartTurn)._defaultValue = 0;
    registry.Create<IntVariable>(msa::RestartTurnLimit)._defaultValue = 1;
    registry.Create<IntVariable>(msa::RestartTurnCost)._defaultValue = 3;
    registry.Create<BoolVariable>(msa::OutOfDiceOfferEnabled)._defaultValue = true;
    RemoteInt(registry, msa::OutOfDiceOfferFrequency, "out_of_dice_offer_frequency", 24);
    registry.Create<BoolVariable>(msa::BonusRollWithAdActive)._defaultValue = true;
    registry.Create<BoolVariable>(msa::BonusRollHighCPM)._defaultValue = true;
    RemoteInt(registry, msa::BonusRollWithAdDaysLastPurchase, "bonus_roll_with_ad_days_last_purchase", 0);
    RemoteInt(registry, msa::BonusRollWithAdDaysPlayed, "bonus_roll_with_ad_days_played", 0);
    registry.FindOrCreate<BoolVariable>(msa::ShopCoinsSelected);
    // Both flags are saved between sessions. Persist is given no key of its own, so the variable
    // must have its key before the call.
    for (auto [name, key] : {std::pair{msa::FreeBonusRoll, "free_bonus_roll"},
                             std::pair{msa::FreeRestartTurn, "free_restart_turn"}}) {
        auto& flag = registry.Create<BoolVariable>(name);
        flag.key = key;
        Persist(registry, flag);
    }
    // Tested first because other content may have made it already; in that case neither the
    // variable nor its persistence is set up again.
    if (!registry.Find<IntVariable>(msa::FirstOpenTimestamp)) {
        auto& firstOpen = registry.Create<IntVariable>(msa::FirstOpenTimestamp);
        firstOpen.key = "first_open_timestamp";
        Persist(registry, firstOpen);
    }
    auto& shown = registry.Create<DateTimeVariable>(msa::ShownOutOfDiceDate);
    shown.key = "shown_out_of_dice_date";
    Persist(registry, shown);

    // The match's sounds.
    auto& clips = registry.Create<MatchSoundClips>("MatchSoundClips");
    const std::string folder = options.soundsFolder;
    // The references to the roll and play sounds are kept because they are handed on below; the
    // other sounds are found again by name when the screen is built.
    auto& rollSound = CreateSound(registry, clips, msa::SoundRoll, "roll.wav", 0.45f, folder);
    CreateSound(registry, clips, msa::SoundHold, "hold.wav", 0.08f, folder);
    CreateSound(registry, clips, msa::SoundSelect, "select.wav", 0.12f, folder);
    CreateSound(registry, clips, msa::SoundCommit, "commit.wav", 0.35f, folder);
    auto& playSound = CreateSound(registry, clips, msa::SoundPlay, "play.wav", 0.14f, folder);
    // The versus intro and the five-of-a-kind celebration reuse the results' fanfare.
    CreateSound(registry, clips, msa::SoundVersus, "button.wav", 0.2f, folder);
    CreateSound(registry, clips, msa::SoundKestro, "win.wav", 1.0f, folder);
    registry.Get<GameplayHandler>(match_assets::GameplayHandler)._playSFX = &playSound;
    // The bot is optional here and is skipped when absent, unlike the gameplay handler above,
    // which has to exist.
    if (auto* bot = registry.Find<BotPlayer>(match_assets::BotPlayer)) bot->_rollDiceSFX = &rollSound;

    // The builder is stored and called later with a reference to the registry, so the registry has
    // to outlive the scene loader's use of it. `options` is not captured, since the folder has
    // already gone into the clip names.
    scenes.AddToScene(StartUpSceneLoader::kGameScene,
                      [&registry](engine::Scene& scene, std::vector<Node*>& roots) {
                          BuildMatchScreen(scene, roots, registry);
                      });
}

}  // namespace kestro
