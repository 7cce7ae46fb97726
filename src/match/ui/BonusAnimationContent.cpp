/*
 * Gives each score column a line along its upper section that can fill up, a badge and a
 * celebration for the bonus, all made in code. One pass over the boards builds them and gathers
 * each board's lines into a holder component. The holder's node also carries a setter for a shared
 * reference asset, and the celebrations are given that same asset to reach the lines. Components
 * are added to nodes that are switched off and come on after wiring, so none starts with its
 * references unset. The work waits for the game scene, when the match screen, its boards and its
 * assets must be there.
 */
#include "match/ui/BonusAnimationContent.h"

#include <stdexcept>
#include <string>

#include "engine/scene/Scene.h"
#include "foundation/FoundationContent.h"
#include "foundation/Localization.h"
#include "foundation/SafeAreaContent.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"
#include "match/MatchContent.h"
#include "match/ui/BonusLineDrawer.h"
#include "match/ui/MatchScreenContent.h"
#include "match/ui/UI_BonusAnimation.h"
#include "match/ui/UI_BonusImage.h"
#include "shell/ShellWidgets.h"
#include "shell/StartUpSceneLoader.h"

namespace kestro {

namespace {

using engine::Node;
using engine::Vec2;

constexpr engine::Color kLineColor{1, 1, 1, 0.12f};
constexpr engine::Color kLineFillColor{1.0f, 0.82f, 0.25f, 1};

// Makes a 4 by 4 single-colour image in memory, with the sprite's rect covering all of it, so no
// image file is needed.
std::shared_ptr<engine::Sprite> SolidSprite(const char* name, uint8_t r, uint8_t g, uint8_t b) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->image = std::make_shared<engine::ImageData>(engine::ImageData::Solid(4, 4, r, g, b));
    sprite->rect = {0, 0, 4, 4};
    return sprite;
}

// The rows of the board's upper section, as the board places them (first and last tile).
constexpr float kFirstTileY = 700.f, kLastTileY = 700.f - 5 * 80.f, kTileHalf = 35.f,
                kSectionY = 700.f - 6 * 80.f;

// One grey and one gold sprite serve all columns of a build. The struct itself is local to the
// builder; the components keep the sprites alive through their shared pointers.
struct Sprites {
    std::shared_ptr<engine::Sprite> grey = SolidSprite("BonusBadgeGrey", 110, 110, 110);
    std::shared_ptr<engine::Sprite> gold = SolidSprite("BonusBadgeGold", 255, 209, 64);
};

// The screen's safe-area behaviour: the tutorial's, or a plain one when no tutorial is built.
SafeAreaBehaviourKestro& ScreenSafeArea(Node& content, AssetRegistry& reg) {
    // The loop returns in its first round: a behaviour found under the content is reused, so the
    // content is not fitted to the safe area twice.
    for (auto* behaviour : content.GetComponentsInChildren<SafeAreaBehaviourKestro>(true)) return *behaviour;
    Node& holder = content.AddChild("SafeArea");
    holder.SetActive(false);
    auto& fit = holder.AddComponent<SafeAreaBehaviourKestro>();
    fit.safeAreaSystem = &reg.Get<SafeAreaSystem>(assets::SafeAreaSystem);
    // The component sits on a child node, but what it fits is the content itself.
    fit._rectTransform = &content;
    holder.SetActive(true);
    return fit;
}

// The column's line between its first and last tile, just left of the tiles; drawn once wired.
BonusLine AddLine(Node& column, SafeAreaBehaviourKestro& safeArea) {
    // 3 is half the line's width of 6, measured inwards from the column's left edge: a column 200
    // wide gives -100 + 3 = -97.
    const float x = -column.rect.sizeDelta.x / 2 + 3;
    Node& start = column.AddChild("BonusLineStart");
    start.rect.sizeDelta = {1, 1};
    // Half a tile is added at each end so that the line covers the outer tiles in full: it runs
    // from 700 + 35 = 735 down to 300 - 35 = 265.
    start.rect.anchoredPosition = {x, kFirstTileY + kTileHalf};
    Node& end = column.AddChild("BonusLineEnd");
    end.rect.sizeDelta = {1, 1};
    end.rect.anchoredPosition = {x, kLastTileY - kTileHalf};
    Node& lineNode = column.AddChild(bonus_nodes::Line);
    lineNode.SetActive(false);
    // Only the width is set here. The line's ends are given by the two marker nodes handed to the
    // drawer below.
    lineNode.rect.sizeDelta = {6, 0};
    BonusLine line;
    line.image = &lineNode.AddComponent<engine::Image>();
    line.image->color = kLineColor;
    line.image->raycastTarget = false;
    Node& fillNode = lineNode.AddChild(bonus_nodes::LineFill);
    fillNode.rect.Stretch();
    line.fillImage = &fillNode.AddComponent<engine::Image>();
    line.fillImage->color = kLineFillColor;
    line.fillImage->raycastTarget = false;
    // A vertically filled image shows the part given by fillAmount, so at 0 the coloured line is
    // invisible over the faint one. The caller gets the image back in the BonusLine to be able to
    // fill it.
    line.fillImage->type = engine::Image::Type::Filled;
    line.fillImage->fillMethod = engine::Image::FillMethod::Vertical;
    line.fillImage->fillAmount = 0;
    auto& drawer = lineNode.AddComponent<BonusLineDrawer>();
    drawer._parentSafeAreaBehaviour = &safeArea;
    drawer._startPoint = &start;
    drawer._endPoint = &end;
    lineNode.SetActive(true);
    return line;
}

// The column's badge beside its section counter, and the celebration that turns it gold.
void AddCelebration(Node& column, int player, int cardColumn, AssetRegistry& reg, const Sprites& sprites) {
    // All columns share these assets, so a component has to be told which column it stands for:
    // the badge gets the player's index, the celebration the player's and the column's.
    auto& onBonus = reg.Get<IntEvent>(match_assets::OnBonusReceived);
    auto& onStart = reg.Get<SimpleEvent>(match_assets::OnGameStart);
    auto& currentPlayer = reg.Get<IntVariable>(match_assets::CurrentPlayerIndex);
    const float width = column.rect.sizeDelta.x;

    Node& badgeNode = column.AddChild(bonus_nodes::Badge);
    badgeNode.SetActive(false);
    badgeNode.rect.sizeDelta = {34, 34};
    // Near the right edge, just above the section row: a column 200 wide gives x = 100 - 26 = 74,
    // and y is 220 + 8 = 228.
    badgeNode.rect.anchoredPosition = {width / 2 - 26, kSectionY + 8};
    badgeNode.rect.SetUniformScale(0);
    auto& badge = badgeNode.AddComponent<engine::Image>();
    badge.sprite = sprites.grey;
    badge.raycastTarget = false;
    auto& image = badgeNode.AddComponent<UI_BonusImage>();
    image._onBonusReceived = &onBonus;
    image._onStartGame = &onStart;
    image._currentPlayer = &currentPlayer;
    image._playerIndex = player;
    badgeNode.SetActive(true);

    Node& node = column.AddChild(bonus_nodes::Celebration);
    node.SetActive(false);
    node.rect.sizeDelta = {width, 80};
    // Centred on the upper section's tiles, at (700 + 300) / 2 = 500.
    node.rect.anchoredPosition = {0, (kFirstTileY + kLastTileY) / 2};
    Node& label = node.AddChild(bonus_nodes::Label);
    // The text may be wider than its column: a column 120 wide still gets a label of 200, one of
    // 260 gets 260.
    label.rect.sizeDelta = {std::max(width, 200.f), 70};
    auto& group = label.AddComponent<engine::CanvasGroup>();
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 44;
    text.bold = true;
    text.color = kLineFillColor;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    shell::Localize(text, reg.Find<LocalizationSystem>(assets::Localization), "bonus_celebration");
    Node& sparkles = node.AddChild("Sparkles");
    sparkles.rect.sizeDelta = {width, 420};
    sparkles.AddComponent<engine::Image>().color = {1, 0.9f, 0.5f, 0.18f};
    // The sparkles lie over the column's tiles, so they must not catch the taps meant for those.
    sparkles.GetComponent<engine::Image>()->raycastTarget = false;
    sparkles.SetActive(false);

    auto& bonus = node.AddComponent<UI_BonusAnimation>();
    bonus._playAnimationDuration = &reg.Get<FloatVariable>(match_assets::PlayScoreAnimationDuration);
    bonus._onBonusReceived = &onBonus;
    bonus._onStartGame = &onStart;
    bonus._currentPlayer = &currentPlayer;
    bonus._resultsButtonsReference =
        &reg.Get<ResultsButtonsReference>(match_screen_assets::ResultsButtonsReference);
    bonus._bonusLinesReference = &reg.Get<BonusLinesReference>(bonus_assets::BonusLinesReference);
    bonus._gameplayHandler = &reg.Get<GameplayHandler>(match_assets::GameplayHandler);
    bonus._localGamemode = &reg.Get<GameModeBase>(match_assets::GameModeLocal);
    bonus._bonusSectionSFX = reg.Find<AudioData>(match_screen_assets::SoundKestro);
    bonus._bonusTextAnimation = &label;
    bonus._bonusTextAnimationCanvasGroup = &group;
    bonus._particles = &sparkles;
    // Despite the field's name this is the badge's image, whose grey and gold sprites are passed
    // below.
    bonus._bonusText = &badge;
    bonus._textColor = engine::Color::White();
    bonus._scale = 1.15f;
    bonus._greyOutSpriteText = sprites.grey;
    bonus._normalSpriteText = sprites.gold;
    bonus._playerIndex = player;
    // Takes the column's index on the card, not a dice combination: 0 to 2 on the triples board
    // and 0 on the others.
    bonus._combinationIndex = cardColumn;
    node.SetActive(true);
}

void BuildBonusAnimations(engine::Scene& scene, AssetRegistry& reg) {
    Node* screen = scene.FindByPath(std::string("MatchCanvas/") + match_screen_nodes::Screen);
    // No screen and no content node both end in the error below, before anything has been added.
    Node* content = screen ? screen->Find("Content") : nullptr;
    if (!content) throw std::runtime_error("the bonus animations need the match screen, which is not built");
    SafeAreaBehaviourKestro& safeArea = ScreenSafeArea(*content, reg);
    Sprites sprites;
    Node& holderNode = content->AddChild("BonusLines");
    // Stays off until every board's lines are in the holder and the setter has its asset.
    holderNode.SetActive(false);
    auto& holder = holderNode.AddComponent<UI_BonusLinesHolder>();
    struct BoardColumns {
        const char* path;
        std::vector<std::pair<int, int>> columns;
    };
    // Each pair is a player and a column. The solo board has one column, the triples board three
    // for player 0, and the versus board one for each of two players.
    const BoardColumns boards[] = {{"SoloLayout/SoloBoard", {{0, 0}}},
                                   {"SoloLayout/TriplesBoard", {{0, 0}, {0, 1}, {0, 2}}},
                                   {"VersusLayout/VersusBoard", {{0, 0}, {1, 0}}}};
    for (const auto& board : boards) {
        Node* root = content->Find(board.path);
        if (!root) throw std::runtime_error(std::string("the bonus animations need the board ") + board.path);
        UI_BonusLinesHolder::Lines lines;
        for (auto [player, column] : board.columns) {
            // The names must match those of the board's own nodes: player 0 and column 2 give
            // "P0C2". A missing column or board is an error here, as the bonus display cannot do
            // without it.
            Node* col = root->Find("P" + std::to_string(player) + "C" + std::to_string(column));
            if (!col) throw std::runtime_error(std::string("a board column is missing under ") + board.path);
            // Stored under the same player and column indexes that AddCelebration() receives, so a
            // celebration's pair of indexes also names its line.
            lines[player][column] = AddLine(*col, safeArea);
            AddCelebration(*col, player, column, reg, sprites);
        }
        // The root goes in with the lines so that each set can be told apart by its board.
        holder.boards.push_back({root, std::move(lines)});
    }
    holderNode.AddComponent<BonusLinesReferenceSetter>()._bonusLinesReference =
        &reg.Get<BonusLinesReference>(bonus_assets::BonusLinesReference);
    holderNode.SetActive(true);
}

}  // namespace

// The reference asset is created at once because the scene callback fetches it with Get, for the
// celebrations and for the setter. The other assets are looked up only when that callback runs, so
// they may be registered after this call. The lambda holds the registry by reference, so the
// registry has to live until then.
void CreateBonusAnimationContent(AssetRegistry& registry, StartUpSceneLoader& scenes) {
    engine::ContentScope contentScope(__FILE__);
    registry.Create<BonusLinesReference>(bonus_assets::BonusLinesReference);
    scenes.AddToScene(StartUpSceneLoader::kGameScene, [&registry](engine::Scene& scene, std::vector<Node*>&) {
        BuildBonusAnimations(scene, registry);
    });
}

}  // namespace kestro
