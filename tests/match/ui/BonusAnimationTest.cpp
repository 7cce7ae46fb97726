// The upper-section bonus on the board: who celebrates which column in which mode, the sequences'
// time scale and end state, the reset at a match start, nodes destroyed under a running celebration,
// and the bonus lines drawn between their anchors and again after a safe-area change.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/SafeAreaBehaviour.h"
#include "foundation/SafeAreaContent.h"
#include "foundation/SafeAreaSystem.h"
#include "match/ui/BonusAnimationContent.h"
#include "match/ui/BonusLineDrawer.h"
#include "match/ui/MatchScreenWorld.h"
#include "match/ui/UI_BonusAnimation.h"
#include "match/ui/UI_BonusImage.h"
#include "support/TestContext.h"

namespace kestro::testing {
namespace {

// Works on the boards built by the match screen. A test starts a mode, raises a bonus, moves the
// world past the play delay and then reads the celebration's own sequences.
class BonusAnimationTest : public MatchScreenTest {
  protected:
    BonusAnimationTest()
        : MatchScreenTest([this](AssetRegistry& reg, StartUpSceneLoader& loader) {
              CreateSafeAreaContent(reg, scene);
              CreateBonusAnimationContent(reg, loader);
          }) {}
    // Just "VersusBoard" maps to the versus layout; other names, "TriplesBoard" included, fall to
    // the solo one. For ("TriplesBoard", 0, 2) the result ends in "SoloLayout/TriplesBoard/P0C2/",
    // and the closing slash lets callers append a node name directly.
    std::string Column(const std::string& board, int player, int column) const {
        const char* layout = board == "VersusBoard" ? "VersusLayout/" : "SoloLayout/";
        return Screen() + layout + board + "/P" + std::to_string(player) + "C" + std::to_string(column) + "/";
    }
    UI_BonusAnimation& Celebration(const std::string& board, int player, int column) {
        return *Get(Column(board, player, column) + bonus_nodes::Celebration)
                    .GetComponent<UI_BonusAnimation>();
    }
    engine::Node& Badge(const std::string& board, int player, int column) {
        return Get(Column(board, player, column) + bonus_nodes::Badge);
    }
    // The event carries the column alone, so the current player has to be written before it is
    // raised; in the other order the bonus would be raised under the previous player.
    void Bonus(int player, int column) {
        currentPlayer->SetValue(player);
        registry.Get<IntEvent>(match_assets::OnBonusReceived).Invoke(column);
    }
    float PlayDelay() {
        return registry.Get<FloatVariable>(match_assets::PlayScoreAnimationDuration).Value();
    }
    // Looks at the tile sequence alone. The pointer is null after a match start has reset the
    // celebration, hence the check before IsActive.
    static bool Running(const UI_BonusAnimation& b) {
        return b._tilesSequence && b._tilesSequence->IsActive();
    }
};

TEST_F(BonusAnimationTest, OnlyTheColumnOfTheCurrentPlayerCelebratesAndTheOpponentOnlyInTheLocalMode) {
    struct Case {
        const char* mode;
        const char* board;
        int player, column;
        std::vector<std::pair<int, int>> celebrating, badges, quiet;
    };
    // The quiet columns must not run after the delay. In the bot case nobody celebrates, so column
    // {1, 0} is listed as quiet although its badge still scales in.
    const Case cases[] = {
        {match_assets::GameModeSolo, "SoloBoard", 0, 0, {{0, 0}}, {{0, 0}}, {}},
        {match_assets::GameModeTriples,
         "TriplesBoard",
         0,
         2,
         {{0, 2}},
         {{0, 0}, {0, 1}, {0, 2}},
         {{0, 0}, {0, 1}}},
        {match_assets::GameModeBot, "VersusBoard", 1, 0, {}, {{1, 0}}, {{0, 0}, {1, 0}}},
        {match_assets::GameModeLocal, "VersusBoard", 1, 0, {{1, 0}}, {{1, 0}}, {{0, 0}}},
    };
    // The modes run one after another in the same world, so a celebration or badge left over from
    // an earlier match on the same board would show up in a later case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Start(c.mode);
        Bonus(c.player, c.column);
        // Stops at 0.9 of the delay, where nothing may run yet; the further 0.2 below reaches 1.1
        // of it, just past the start.
        world->Advance(PlayDelay() * 0.9);
        for (auto [p, col] : c.celebrating)
            EXPECT_FALSE(Running(Celebration(c.board, p, col))) << "before the play";
        world->Advance(PlayDelay() * 0.2);
        for (auto [p, col] : c.celebrating) EXPECT_TRUE(Running(Celebration(c.board, p, col))) << p << col;
        for (auto [p, col] : c.quiet) EXPECT_FALSE(Running(Celebration(c.board, p, col))) << p << col;
        world->Advance(1);
        // Every badge of the current player scales in, whatever the column; the others stay at 0.
        for (auto [p, col] : c.badges)
            EXPECT_FLOAT_EQ(Badge(c.board, p, col).rect.localScale.x, 1) << p << col;
        // Both cases with player 1 use the versus board, so the badge of player 0 can be looked up
        // there.
        if (c.player == 1) {
            EXPECT_FLOAT_EQ(Badge(c.board, 0, 0).rect.localScale.x, 0);
        }
    }
}

TEST_F(BonusAnimationTest,
       TheHalfTimeScaleDoublesTheCelebrationWhichEndsWithTheLineEmptyAndTheBadgeInColour) {
    Start(match_assets::GameModeSolo);
    UI_BonusAnimation& b = Celebration("SoloBoard", 0, 0);
    ASSERT_FLOAT_EQ(b.sequenceTimeScale, 0.5f);
    engine::Node& tile = Get(Screen() + "SoloLayout/SoloBoard/P0C0/threes");
    auto* tileText = tile.GetComponentsInChildren<engine::Text>(true).front();
    // Saved before the bonus is raised, because the celebration recolours the text and the end
    // state is compared with this value.
    const engine::Color textColor = tileText->color;
    Bonus(0, 0);
    world->Advance(PlayDelay() + 0.01);
    ASSERT_TRUE(Running(b));
    // One beat is a tile's scale up and back down. Six tiles pulse in turn, and the factor 2 in
    // the durations below comes from the time scale of 0.5.
    const float beat = b._firstScaleDuration + b._secondScaleDuration;
    EXPECT_NEAR(b._tilesSequence->Duration(), 2 * 6 * beat, 1e-4);
    EXPECT_NEAR(b._lineSequence->Duration(),
                2 * (6 * beat + b._scoreWaitTime + b._textScaleDuration + b._textMoveDuration), 1e-4);
    // The longer of rotation and move decides the end, so this sequence lasts at least as long as
    // the line's, which counts the move alone.
    EXPECT_NEAR(b._textSequence->Duration(),
                2 * (6 * beat + b._scoreWaitTime + b._textScaleDuration +
                     std::max(b._textRotationDuration, b._textMoveDuration)),
                1e-4);
    // The third tile pulses in the third beat, its texts in the celebration's colour meanwhile.
    world->Advance(2 * (2 * beat + b._firstScaleDuration * 0.5f));
    EXPECT_GT(tile.rect.localScale.x, 1.0f);
    EXPECT_EQ(tileText->color, b._textColor);
    const BonusLine* line =
        registry.Get<BonusLinesReference>(bonus_assets::BonusLinesReference).objectReference->Find(0, 0);
    ASSERT_NE(line, nullptr);
    // Two of six beats are over, about a third of the way, so the line must be partly filled; the
    // wide bounds leave room for the exact shape of the fill.
    EXPECT_GT(line->fillImage->fillAmount, 0.2f);
    EXPECT_LT(line->fillImage->fillAmount, 0.8f);
    // Part of the celebration has already played, so advancing by the full length of the text
    // sequence goes past the end of all three.
    world->Advance(b._textSequence->Duration());
    EXPECT_FLOAT_EQ(tile.rect.localScale.x, 1);
    EXPECT_EQ(tileText->color, textColor);
    // The fill is back at 0 while the alpha is back at 1: the line is hidden by being empty, not
    // by being transparent.
    EXPECT_FLOAT_EQ(line->fillImage->fillAmount, 0);
    EXPECT_FLOAT_EQ(line->fillImage->color.a, 1);
    EXPECT_FLOAT_EQ(b._bonusTextAnimationCanvasGroup->alpha, 0);
    EXPECT_EQ(b._bonusText->sprite, b._normalSpriteText);
    EXPECT_FALSE(b._particles->ActiveSelf());
}

TEST_F(BonusAnimationTest, AMatchStartStopsTheCelebrationWhereItIsAndPutsLabelAndBadgeBack) {
    Start(match_assets::GameModeSolo);
    UI_BonusAnimation& b = Celebration("SoloBoard", 0, 0);
    Bonus(0, 0);
    world->Advance(PlayDelay() + 1.6);  // mid-celebration: the tiles pulse, the label waits
    ASSERT_TRUE(b._textSequence && b._textSequence->IsActive());
    registry.Get<SimpleEvent>(match_assets::OnGameStart).Invoke();
    // The reset drops the sequences themselves, so a null pointer is expected here and not merely
    // an inactive sequence.
    EXPECT_EQ(b._tilesSequence, nullptr);
    EXPECT_EQ(b._textSequence, nullptr);
    EXPECT_FLOAT_EQ(b._bonusTextAnimation->rect.localScale.x, 0);
    EXPECT_FLOAT_EQ(b._bonusTextAnimation->rect.rotation, 0);
    EXPECT_EQ(b._bonusTextAnimation->rect.anchoredPosition, b._startPos);
    EXPECT_FLOAT_EQ(b._bonusTextAnimationCanvasGroup->alpha, 1);
    // Back to the grey label, unlike a celebration that ran to its end, which leaves the normal
    // sprite.
    EXPECT_EQ(b._bonusText->sprite, b._greyOutSpriteText);
    EXPECT_FLOAT_EQ(Badge("SoloBoard", 0, 0).rect.localScale.x, 0);
    // Read after the reset, so a tween that survived it would move the scale away from this value
    // in the next three seconds.
    const float scale = b._bonusTextAnimation->rect.localScale.x;
    world->Advance(3);
    EXPECT_FLOAT_EQ(b._bonusTextAnimation->rect.localScale.x, scale);  // nothing left running
}

struct DestroyCase {
    const char* destroyed;  // under the column
    double after;           // seconds past the play delay (negative: the celebration is still pending)
};

// Takes the board fixture and adds the parameter, so each case gets a freshly built scene and a
// node destroyed in one cannot affect the next.
class BonusAnimationLifetime : public BonusAnimationTest,
                               public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(BonusAnimationLifetime, NodesDestroyedUnderAPendingOrRunningCelebrationTakeItsTweensWithThem) {
    const DestroyCase c = GetParam();
    Start(match_assets::GameModeTriples);
    Bonus(0, 1);
    world->Advance(PlayDelay() + c.after);
    scene.Destroy(Get(Column("TriplesBoard", 0, 1) + c.destroyed));
    world->Frames(1);
    // Long enough for a tween or delayed call that outlived its node to fire and touch it; the
    // test relies on that going wrong visibly, as there is no direct check on the tweens.
    world->Advance(4);
    EXPECT_EQ(Find(Column("TriplesBoard", 0, 1) + c.destroyed), nullptr);
    // The other columns go on as before.
    Bonus(0, 2);
    world->Advance(PlayDelay() + 0.1);
    EXPECT_TRUE(Running(Celebration("TriplesBoard", 0, 2)));
}

INSTANTIATE_TEST_SUITE_P(Nodes, BonusAnimationLifetime,
                         ::testing::Values(DestroyCase{bonus_nodes::Celebration, -0.1},
                                           DestroyCase{bonus_nodes::Celebration, 0.5},
                                           DestroyCase{"threes", 0.3}, DestroyCase{bonus_nodes::Line, 0.3},
                                           DestroyCase{"BonusCelebration/BonusLabel", 2.9}));

TEST_F(BonusAnimationTest, EveryBonusLineRunsFromTheFirstToTheLastUpperTileAndIsRedrawnAfterASafeAreaChange) {
    Start(match_assets::GameModeSolo);
    world->Frames(2);
    engine::Node& line = Get(Column("SoloBoard", 0, 0) + bonus_nodes::Line);
    // From the aces' top edge down to the sixes' bottom edge: five rows of 80 and a tile of 70.
    EXPECT_NEAR(line.rect.sizeDelta.y, 470, 0.5);
    // The line points straight down, which may be stored as 180 or -180, so the sign is dropped.
    EXPECT_NEAR(std::fabs(line.rect.rotation), 180, 0.01);
    EXPECT_EQ(line.rect.pivot, (engine::Vec2{0.5f, 0}));
    // Spoils the height on purpose: only a new drawing can bring it back to 470.
    line.rect.sizeDelta.y = 5;
    auto& system = registry.Get<SafeAreaSystem>(assets::SafeAreaSystem);
    system.ForceUpdateSafeArea();
    world->Frames(2);
    EXPECT_NEAR(line.rect.sizeDelta.y, 470, 0.5);
}

// The drawer alone, between two anchors it is given.
class BonusLineDrawerTest : public GameTest {
  protected:
    BonusLineDrawerTest() {
        system._screen = &scene;
        engine::Node& canvas = scene.CreateCanvas("Canvas");
        engine::Node& screen = canvas.AddChild("Screen");
        // Kept inactive until the behaviour has its safe area system, so that it is not enabled
        // with a null one.
        screen.SetActive(false);
        fit = &screen.AddComponent<SafeAreaBehaviourKestro>();
        fit->safeAreaSystem = &system;
        screen.SetActive(true);
        start = &screen.AddChild("Start");
        end = &screen.AddChild("End");
        engine::Node& parent = screen.AddChild("Column");
        // The offset and the scale of 2 make the parent's space differ from that of the anchors,
        // so a drawer that skipped the conversion would give a wrong place and length.
        parent.rect.anchoredPosition = {100, 50};
        parent.rect.SetUniformScale(2);
        lineNode = &parent.AddChild("Line");
        lineNode->rect.sizeDelta = {6, 1};
        // Stays off until a test switches it on, by which time the drawer has its behaviour and
        // both anchors.
        lineNode->SetActive(false);
        drawer = &lineNode->AddComponent<BonusLineDrawer>();
        drawer->_parentSafeAreaBehaviour = fit;
        drawer->_startPoint = start;
        drawer->_endPoint = end;
    }
    engine::Scene scene{loop};
    SafeAreaSystem& system = registry.Create<SafeAreaSystem>("SafeAreaSystem");
    SafeAreaBehaviourKestro* fit = nullptr;
    engine::Node *start = nullptr, *end = nullptr, *lineNode = nullptr;
    BonusLineDrawer* drawer = nullptr;
};

TEST_F(BonusLineDrawerTest, TheLineJoinsItsAnchorsInItsParentsSpaceAndLeavesItselfWhenTheyMeet) {
    struct Case {
        engine::Vec2 from, to;
        float height, rotation;  // in the parent's units (the parent is scaled twice)
    };
    // Each pair is 200 apart, which is 100 in a parent scaled by 2. Up is rotation 0, right is -90
    // and down is 180.
    for (Case c : {Case{{0, 0}, {0, 200}, 100, 0}, Case{{0, 0}, {200, 0}, 100, -90},
                   Case{{0, 200}, {0, 0}, 100, 180}}) {
        start->rect.anchoredPosition = c.from;
        end->rect.anchoredPosition = c.to;
        lineNode->SetActive(true);
        world->Frames(2);
        system.Initialize();  // the safe area's first notification redraws
        world->Frames(3);
        EXPECT_NEAR(lineNode->rect.sizeDelta.y, c.height, 1e-3);
        // Compares angles modulo a full turn: -180 against 180 differs by -360, whose remainder is
        // 0.
        EXPECT_NEAR(std::remainder(lineNode->rect.rotation - c.rotation, 360.0f), 0, 1e-3);
        // Its foot on the first anchor.
        scene.UpdateLayout();
        // The line and its anchor have different parents, so their origins are compared in world
        // space.
        engine::Vec2 foot = lineNode->rect.World().Apply({0, 0});
        engine::Vec2 anchor = start->rect.World().Apply({0, 0});
        EXPECT_NEAR(foot.x, anchor.x, 1e-2);
        EXPECT_NEAR(foot.y, anchor.y, 1e-2);
    }
    // Holds the layout of the last case. With both anchors on one point there is no direction to
    // draw in, and the line must keep these values.
    const auto drawn = lineNode->rect.LayoutInputs();
    end->rect.anchoredPosition = start->rect.anchoredPosition;
    system.ForceUpdateSafeArea();
    world->Frames(3);
    EXPECT_EQ(lineNode->rect.LayoutInputs(), drawn);
}

TEST_F(BonusLineDrawerTest, ADestroyedLineStopsListeningAndItsPendingDrawingNeverRuns) {
    lineNode->SetActive(true);
    // Destroyed before a frame has run since it was switched on, so a drawing scheduled by the
    // activation is still pending.
    scene.Destroy(*lineNode);
    world->Frames(1);
    system.ForceUpdateSafeArea();  // raises the behaviour's event with no drawer left on it
    world->Frames(3);
    EXPECT_EQ(scene.FindByPath("Canvas/Screen/Column/Line"), nullptr);
}

}  // namespace
}  // namespace kestro::testing
