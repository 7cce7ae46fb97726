// Whole matches on the match screen through its buttons: the dice settle, a cell is selected and
// committed, the opponent plays on the same screen, and the completed match leads home.
#include "dice/DiceCombinationData.h"
#include "match/ui/MatchScreenWorld.h"

namespace kestro::testing {
namespace {

const char* const kCategories[] = {
    "aces",           "twos",       "threes",         "fours",          "fives",  "sixes", "three_of_a_kind",
    "four_of_a_kind", "full_house", "small_straight", "large_straight", "kestro", "chance"};

class MatchScreenFlow : public MatchScreenTest {
  protected:
    // One local turn: first roll, wait, select the category's cell, play.
    void PlayTurn(const std::string& column, const char* category) {
        SCOPED_TRACE(category);
        ASSERT_TRUE(Visible(Bar() + "FirstRollButton"));
        ASSERT_TRUE(Tap(Bar() + "FirstRollButton"));
        Settle();
        ASSERT_TRUE(Tap(Screen() + column + "/" + category)) << "cell " << category;
        ASSERT_TRUE(Tap(Bar() + "PlayButton"));
        // Just past the commit's animation: the turn has been handed over.
        world->Advance(registry.Get<FloatVariable>(match_assets::PlayScoreAnimationDuration).Value() + 0.05);
    }
};

TEST_F(MatchScreenFlow, ASoloMatchIsPlayedThroughTapsAndEndsAtHome) {
    Start(match_assets::GameModeSolo);
    EXPECT_EQ(Focus(), match_screen_assets::GameplayState);
    EXPECT_TRUE(Visible(Screen() + "SoloLayout/SoloBoard"));
    EXPECT_FALSE(Visible(Screen() + "VersusLayout"));
    for (const char* category : kCategories) {
        PlayTurn("SoloLayout/SoloBoard/P0C0", category);
        if (HasFatalFailure()) return;
    }
    world->Advance(1.5);
    EXPECT_EQ(Focus(), assets::HomeState);
    EXPECT_TRUE(world->Logged("Match completed (solo): Ann", "Kestro"));
    const auto& total = *Get(Screen() + "SoloLayout/SoloBoard/P0C0/Total").GetComponent<engine::Text>();
    EXPECT_EQ(total.text(), std::to_string(hub->GetTotalScoreForPlayer(0)));
}

TEST_F(MatchScreenFlow, AMatchAgainstTheOpponentAlternatesTurnsOnTheSameScreen) {
    Start(match_assets::GameModeBot);
    EXPECT_TRUE(Visible(Screen() + "VersusLayout/VersusBoard"));
    EXPECT_FALSE(Visible(Screen() + "SoloLayout"));
    for (const char* category : kCategories) {
        PlayTurn("VersusLayout/VersusBoard/P0C0", category);
        if (HasFatalFailure()) return;
        // The opponent's turn: the action buttons are hidden until it hands back.
        if (std::string(category) != "chance") {
            if (currentPlayer->Value() == 1) {
                EXPECT_FALSE(Visible(Bar() + "FirstRollButton"));
                EXPECT_FALSE(Visible(Bar() + "PlayButton"));
            }
            for (int i = 0; i < 400 && currentPlayer->Value() != 0; ++i) world->Advance(0.05);
            Settle();
        }
    }
    for (int i = 0; i < 400 && Focus() != assets::HomeState; ++i) world->Advance(0.05);
    EXPECT_EQ(Focus(), assets::HomeState);
    int filled = 0;
    const ScoreCard* card = hub->PlayerScoreCard(1);
    ASSERT_NE(card, nullptr);
    for (const auto& [key, value] : card->ScoreData)
        if (key.diceCombinationType != DiceCombinationType::Bonus && value >= 0) ++filled;
    EXPECT_EQ(filled, 13);
    EXPECT_EQ(inputBlocked->Value(), 0);
}

TEST_F(MatchScreenFlow, TheCellsPreviewSelectAndCommit) {
    Start(match_assets::GameModeSolo);
    const std::string chance = Screen() + "SoloLayout/SoloBoard/P0C0/chance";
    // Before the first roll a tap selects nothing.
    EXPECT_FALSE(Tap(Bar() + "PlayButton"));
    Tap(chance);
    EXPECT_EQ(hub->currentScoreCalculationBase, nullptr);
    Tap(Bar() + "FirstRollButton");
    Settle();
    int sum = 0;
    for (auto* die : rolls->Dices) sum += die->DiceValue;
    EXPECT_EQ(Get(chance + "/Preview").GetComponent<engine::Text>()->text(), std::to_string(sum));
    Tap(chance);
    ASSERT_NE(hub->currentScoreCalculationBase, nullptr);
    EXPECT_TRUE(Visible(chance + "/Selected"));
    EXPECT_EQ(Get(chance + "/Selected/Value").GetComponent<engine::Text>()->text(), std::to_string(sum));
    Tap(Bar() + "PlayButton");
    Settle();
    EXPECT_TRUE(Visible(chance + "/Played"));
    EXPECT_EQ(Get(chance + "/Played/Value").GetComponent<engine::Text>()->text(), std::to_string(sum));
    EXPECT_FALSE(Visible(chance + "/Selected"));
}

// A die drawn on the board: its mesh shown and the die not shrunk to nothing.
bool DieShown(const engine::Node& die) {
    const engine::Node* mesh = die.Find("Mesh");
    return mesh && mesh->ActiveInHierarchy() && die.rect.localScale.x != 0 && die.rect.localScale.y != 0;
}

TEST_F(MatchScreenFlow, DiceThatFlewToABoxAreGoneWhenTheFlightEndsWhoeverPlaysNext) {
    Start(match_assets::GameModeBot);
    for (const char* category : {"chance", "aces", "twos"}) {
        PlayTurn("VersusLayout/VersusBoard/P0C0", category);
        if (HasFatalFailure()) return;
        // The opponent's turn has begun; the player's set is not blanked for it.
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(DieShown(Get(Screen() + "DiceTray/Set0/DieParent_" + std::to_string(i) + "/Die")))
                << category << ": die " << i << " is left over the board";
        for (int i = 0; i < 400 && currentPlayer->Value() != 0; ++i) world->Advance(0.05);
        Settle();
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(DieShown(Get(Screen() + "DiceTray/Set1/DieParent_" + std::to_string(i) + "/Die")))
                << category << ": the opponent's die " << i << " is left over the board";
    }
}

TEST_F(MatchScreenFlow, ACompletedMatchTakesNoInputUntilItsScreenIsOpenedAgain) {
    Start(match_assets::GameModeSolo);
    for (const char* category : kCategories) {
        PlayTurn("SoloLayout/SoloBoard/P0C0", category);
        if (HasFatalFailure()) return;
    }
    // Completed, the screen not left yet: the action area shows a first roll that takes no tap.
    ASSERT_EQ(Focus(), match_screen_assets::GameplayState);
    ASSERT_TRUE(Visible(Bar() + "FirstRollButton"));
    EXPECT_FALSE(Tap(Bar() + "FirstRollButton"));
    EXPECT_FALSE(Tap(Screen() + "SoloLayout/SoloBoard/P0C0/chance"));
    EXPECT_FALSE(Tap(Screen() + "Back"));
    scene.PressBack();
    world->Frames(2);
    EXPECT_EQ(Focus(), match_screen_assets::GameplayState) << "the back key asked to leave a finished match";
    EXPECT_EQ(rolls->CurrentRoll(), 0);
    world->Advance(1.5);
    EXPECT_EQ(Focus(), assets::HomeState);
    EXPECT_EQ(rolls->CurrentRoll(), 0);

    Start(match_assets::GameModeSolo);
    EXPECT_TRUE(Tap(Bar() + "FirstRollButton"));
    EXPECT_EQ(rolls->CurrentRoll(), 1);
}

// A rematch set up while the screen stays open takes input again.
TEST_F(MatchScreenFlow, ARematchOnTheOpenScreenTakesInputAgain) {
    Start(match_assets::GameModeSolo);
    for (const char* category : kCategories) {
        PlayTurn("SoloLayout/SoloBoard/P0C0", category);
        if (HasFatalFailure()) return;
    }
    ASSERT_FALSE(Tap(Bar() + "FirstRollButton"));
    GameModeBase& solo = registry.Get<GameModeBase>(match_assets::GameModeSolo);
    solo.rematch = true;
    solo.Setup();
    world->Frames(1);
    EXPECT_TRUE(Tap(Bar() + "FirstRollButton"));
    EXPECT_EQ(rolls->CurrentRoll(), 1);
}

TEST_F(MatchScreenFlow, TheBackKeyInAMatchDoesWhatItsBackButtonDoes) {
    Start(match_assets::GameModeSolo);
    scene.PressBack();
    world->Frames(2);
    EXPECT_EQ(Focus(), match_screen_assets::QuitGamePopupState);
    scene.PressBack();  // the question's own back move
    world->Frames(2);
    EXPECT_EQ(Focus(), match_screen_assets::GameplayState);

    // In the commit's animation the Back button takes no tap, and the key does nothing either.
    ASSERT_TRUE(Tap(Bar() + "FirstRollButton"));
    Settle();
    ASSERT_TRUE(Tap(Screen() + "SoloLayout/SoloBoard/P0C0/chance"));
    ASSERT_TRUE(Tap(Bar() + "PlayButton"));
    scene.PressBack();
    world->Frames(2);
    EXPECT_EQ(Focus(), match_screen_assets::GameplayState);
    Settle();

    // Confirmed, the question leaves the match for home, where the key keeps the home screen.
    scene.PressBack();
    world->Frames(2);
    ASSERT_EQ(Focus(), match_screen_assets::QuitGamePopupState);
    ASSERT_TRUE(Tap("QuitPopupCanvas/QuitGamePopup/Content/QuitConfirm"));
    world->Advance(0.5);
    EXPECT_EQ(Focus(), assets::HomeState);
    scene.PressBack();
    world->Frames(2);
    EXPECT_EQ(Focus(), assets::HomeState);
}

}  // namespace
}  // namespace kestro::testing
