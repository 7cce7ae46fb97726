// The lucky roll of the online-looking mode's bonus rolls: when it fires, and the faces it builds from
// the held dice and the card's open slots.
#include <gtest/gtest.h>

#include <algorithm>

#include "dice/DiceBehavior.h"
#include "dice/DiceContent.h"
#include "dice/DiceRollSystem.h"
#include "foundation/Analytics.h"
#include "match/GameModeOnline.h"
#include "match/GameplayHandler.h"
#include "match/LuckyRollController.h"
#include "match/MatchContent.h"
#include "shell/ProgressContent.h"
#include "support/TestContext.h"

namespace kestro::testing {
namespace {

// Runs the lucky roll on the real dice and match content without playing turns: Play starts a
// match, Dice and Fill set what the controller reads, and Document replaces its settings. Tests
// then either call the controller directly or go through a bonus roll.
class LuckyRollTest : public GameTest {
  protected:
    GameplayHandler* hub = nullptr;
    DiceRollSystem* rolls = nullptr;
    GameModeBase* online = nullptr;
    LuckyRollController* lucky = nullptr;
    IntVariable* level = nullptr;
    // A reference, not a copy, so it shows the events sent after the fixture was built.
    const std::vector<engine::RecordingAnalyticsSink::Event>& events = analytics.events;

    void SetUp() override {
        CreateDiceContent(registry);
        CreateMatchContent(registry);
        level = &registry.Create<IntVariable>(progress_assets::CurrentLevel);
        CreateLuckyRollContent(registry);
        registry.EnableAll();
        hub = &registry.Get<GameplayHandler>(match_assets::GameplayHandler);
        rolls = &registry.Get<DiceRollSystem>(dice_assets::DiceRollSystem);
        online = &registry.Get<GameModeBase>(match_assets::GameModeOnline);
        lucky = &registry.Get<LuckyRollController>(match_assets::LuckyRollController);
        // Without this system the controller's analytics would not reach the sink that events
        // refers to.
        ctx.facade.AddSystem(std::make_unique<AnalyticsSubsystem>(analytics));
        Play(*online);
    }
    // A match of the mode with two fresh cards, player 0 to move.
    void Play(GameModeBase& mode) {
        // The mode, the cards and the player index are set before OnGameStart is raised, so
        // whatever reacts to the start finds the new match complete.
        hub->SetGameMode(&mode);
        mode.PlayerScores = {PlayerBase("Ann"), PlayerBase("Rival")};
        registry.Get<IntVariable>(match_assets::CurrentPlayerIndex).SetValue(0);
        registry.Get<SimpleEvent>(match_assets::OnGameStart).Invoke();
    }
    void Document(LuckyRollData d) { lucky->_luckyRollVariable->SetValue(d); }
    // Dice showing `faces`, those at `held` positions held.
    void Dice(std::array<int, 5> faces, std::initializer_list<int> held) {
        // Releases every die before the requested ones are held, so no hold survives from an
        // earlier call.
        for (int i = 0; i < 5; ++i) {
            rolls->Dices[size_t(i)]->DiceValue = faces[size_t(i)];
            rolls->Dices[size_t(i)]->_isLocked = false;
        }
        for (int i : held) rolls->Dices[size_t(i)]->_isLocked = true;
    }
    // Writes to player 0's card in the online mode, whichever mode is being played. The result of
    // Find is dereferenced at once, so the slot must exist on the card.
    void Fill(DiceCombinationType type, int score = 10) {
        *online->MutablePlayerScoreCard(0)->ScoreData.Find(DiceCombinationData(type, 0)) = score;
    }
    bool FirstBonusRollUsed() const { return lucky->_luckyRollFirstBonusRoll->Value(); }
};

TEST_F(LuckyRollTest, OnlyTheOnlineLookingModeCountsAndFires) {
    Play(registry.Get<GameModeBase>(match_assets::GameModeBot));
    Dice({1, 2, 3, 4, 5}, {});
    EXPECT_FALSE(lucky->CheckLuckyRoll());
    // A check in another mode must leave no trace: a counted roll or a used first bonus roll would
    // change what the online mode does later.
    EXPECT_EQ(lucky->_bonusRollsUsed, 0);
    EXPECT_FALSE(FirstBonusRollUsed());
    Play(*online);
    LuckyRollData off;  // the document switched off
    Document(off);
    EXPECT_FALSE(lucky->CheckLuckyRoll());
    EXPECT_EQ(lucky->_bonusRollsUsed, 0);
}

// Goes through the real BonusRoll, so it covers the whole path from the check to the faces on the
// dice. Level 0 shows that this one roll ignores the unlock level.
TEST_F(LuckyRollTest, TheFirstBonusRollEverCompletesFiveOfTheHeldFaceWhateverTheLevelAndWeight) {
    level->SetValue(0);
    struct Case {
        std::array<int, 5> faces;
        std::vector<int> held;
        int face;  // 0: any one face
    };
    // With 4 held at positions 0 and 2 the result must be five fours. With nothing held any face
    // will do, so the first die sets the face that the others have to match.
    for (const Case& c : {Case{{4, 1, 4, 2, 6}, {0, 2}, 4}, Case{{3, 1, 2, 5, 6}, {}, 0}}) {
        SCOPED_TRACE(c.held.size());
        // The flag outlasts a match, and the first row uses it up; without this reset the second
        // row would no longer be a first bonus roll.
        lucky->_luckyRollFirstBonusRoll->SetValue(false);
        Play(*online);
        Dice(c.faces, {});
        for (int i : c.held) rolls->Dices[size_t(i)]->_isLocked = true;
        rolls->BonusRoll();
        DiceFaces after = rolls->Faces();
        const int face = c.face ? c.face : after[0];
        EXPECT_TRUE(std::all_of(after.begin(), after.end(), [face](int f) { return f == face; }))
            << after[0] << after[1] << after[2] << after[3] << after[4];
        EXPECT_TRUE(FirstBonusRollUsed());
    }
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "lucky_draw_triggered");
}

// Held dice showing 2 and 5 can't become five of a kind, so the first-bonus-roll condition fails
// and its flag must stay unused for a later roll.
TEST_F(LuckyRollTest, TwoHeldFacesLeaveTheFirstBonusRollToTheOtherConditionsAndTheLevel) {
    // The second value is the unlock level 5, the fifth asks for one bonus roll and the sixth is
    // the weight. The two limits of 100 are out of reach here, so only the bonus-roll condition
    // can hold.
    LuckyRollData d{true, 5, 100, 100, 1, 1000, true};  // the bonus-roll condition met at once
    Document(d);
    Dice({2, 5, 1, 1, 1}, {0, 1});
    level->SetValue(4);
    EXPECT_FALSE(lucky->CheckLuckyRoll()) << "below the unlock level";
    // The conditions are worked out even when the level then stops the roll, which is why they can
    // be read after a refused check.
    EXPECT_FALSE(lucky->_conditions[LuckyRollCondition::FirstBonusRoll]);
    EXPECT_TRUE(lucky->_conditions[LuckyRollCondition::BonusRolls]);
    EXPECT_FALSE(FirstBonusRollUsed());
    level->SetValue(5);
    EXPECT_TRUE(lucky->CheckLuckyRoll()) << "a weight of 1000 always wins the draw";
}

// Measures the share of wins over many draws. With the weight at 10 it should be 11 / 101, about
// 0.109, and at 20 it should be 21 / 101, about 0.208.
TEST_F(LuckyRollTest, TheDrawWinsWithTheWeightPlusOneChancesInAHundredAndOne) {
    // Marks the first bonus roll as used, so only the weighted draw can decide.
    lucky->_luckyRollFirstBonusRoll->SetValue(true);
    Document(LuckyRollData{true, 0, 0, 1000, 1000, 10, false});  // the lost condition always holds
    Dice({2, 5, 1, 1, 1}, {0, 1});
    const int trials = 40000;
    for (int check = 1; check <= 2; ++check) {
        int fired = 0;
        for (int i = 0; i < trials; ++i) {
            // Set again for every trial, because a check raises the weight by the document's 10
            // before it draws and a win resets it. Starting from 0 gives the first check's 10,
            // starting from 10 the second check's 20.
            lucky->_weight = 10 * (check - 1);
            fired += lucky->CheckLuckyRoll();
        }
        const double expected = (10.0 * check + 1) / 101;
        // At 40000 trials the standard error is about 0.002 or less, so 0.006 leaves close to
        // three of them or more on either side.
        EXPECT_NEAR(double(fired) / trials, expected, 0.006) << "check " << check;
    }
}

TEST_F(LuckyRollTest, TheBuildersMakeTheFirstCombinationTheHeldDiceAndTheCardAllow) {
    struct Case {
        const char* what;
        std::array<int, 5> faces;
        std::vector<int> held;
        std::vector<DiceCombinationType> filled;
        // A 0 marks a die the combination doesn't need: with 2, 3, 4 held, a 1 completes 1-4 and
        // the fifth die is left over, so the sorted result is 0, 1.
        std::vector<int> freeFaces;  // the faces written to the free dice, sorted; 0 = keeps its own
    };
    using T = DiceCombinationType;
    for (const Case& c : std::vector<Case>{
             {"5 and 6 held, small straight from 1-4",
              {5, 6, 2, 2, 2},
              {0, 1},
              {T::LargeStraight, T::FullHouse},
              {1, 2, 3}},
             {"2, 3, 4 held, window 1-4", {2, 3, 4, 6, 6}, {0, 1, 2}, {T::LargeStraight}, {0, 1}},
             {"two pairs: the first pair's face", {3, 3, 5, 5, 1}, {0, 1, 2, 3}, {}, {3}},
             {"1 held: straight to 5", {1, 4, 4, 4, 4}, {0}, {}, {2, 3, 4, 5}},
             {"6 held: straight from 2", {6, 4, 4, 4, 4}, {0}, {}, {2, 3, 4, 5}},
             {"nothing held: 2 to 6", {1, 1, 1, 1, 1}, {}, {}, {}},
         }) {
        SCOPED_TRACE(c.what);
        // Gives fresh cards, so categories filled for one row don't count as scored in the next.
        Play(*online);
        for (T t : c.filled) Fill(t);
        Dice(c.faces, {});
        for (int i : c.held) rolls->Dices[size_t(i)]->_isLocked = true;
        // With fewer than two held faces five of a kind comes first: the straight is asked for directly.
        std::vector<int> built =
            c.held.size() >= 2 ? lucky->ApplyLuckyRoll() : rolls->TryGetDiceForLargeStraight();
        // Stops here if nothing was built, since the loop below indexes five entries.
        ASSERT_EQ(built.size(), 5u);
        std::vector<int> written;
        for (int i = 0; i < 5; ++i) {
            const bool held = std::find(c.held.begin(), c.held.end(), i) != c.held.end();
            if (held) {
                EXPECT_EQ(built[size_t(i)], c.faces[size_t(i)]) << "a held die keeps its face";
            } else {
                written.push_back(built[size_t(i)]);
            }
        }
        // Which free die gets which face doesn't matter, so the faces are compared in sorted
        // order.
        std::sort(written.begin(), written.end());
        // An empty list in the table stands for the row with nothing held, where all five dice are
        // written as 2 to 6.
        std::vector<int> expected = c.freeFaces.empty() ? std::vector<int>{2, 3, 4, 5, 6} : c.freeFaces;
        EXPECT_EQ(written, expected);
    }
}

TEST_F(LuckyRollTest, NoPossibleCombinationLeavesThePlainRollAndItsCounts) {
    // Held 1, 1, 6, 6: no five of a kind (two faces), no straight (pairs), full house scored, small
    // straight impossible with two shared faces.
    Fill(DiceCombinationType::FullHouse);
    Dice({1, 1, 6, 6, 3}, {0, 1, 2, 3});
    // An empty result is the sign that nothing was built, and no event may be sent for it.
    EXPECT_TRUE(lucky->ApplyLuckyRoll().empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(LuckyRollTest, AFiringResetsTheProgressAndTheOnlineResultsCountTheLosingStreak) {
    lucky->_luckyRollFirstBonusRoll->SetValue(true);
    // Two lost games meet the third value, the limits of 1000 can't be met, and a weight of 1000
    // wins every draw, so the losing streak alone makes the roll fire.
    Document(LuckyRollData{true, 0, 2, 1000, 1000, 1000, false});
    lucky->_luckyRollGamesLost->SetValue(2);
    Dice({2, 5, 1, 1, 1}, {0, 1});
    ASSERT_TRUE(lucky->CheckLuckyRoll());
    ASSERT_FALSE(lucky->ApplyLuckyRoll().empty());
    EXPECT_EQ(lucky->_luckyRollGamesLost->Value(), 0);
    EXPECT_EQ(lucky->_bonusRollsUsed, 0);
    EXPECT_EQ(lucky->_weight, 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "lucky_draw_triggered");
    ASSERT_EQ(events[0].params.size(), 4u);
    // The values are sent as the strings "true" and "false", and only the condition that held may
    // be "true".
    for (auto [param, value] : {std::pair{"rounds_lost", "true"}, std::pair{"score_diff", "false"},
                                std::pair{"bonus_rolls", "false"}, std::pair{"first_bonus_roll", "false"}}) {
        ASSERT_NE(events[0].Find(param), nullptr) << param;
        EXPECT_EQ(*events[0].Find(param), engine::AnalyticsValue(std::string(value))) << param;
    }

    struct Result {
        int player0, player1, before, after;
    };
    // A loss by 10 to 20 raises the streak from 1 to 2, a win clears it from 3 to 0, and a draw
    // leaves it at 3.
    for (Result r : {Result{10, 20, 1, 2}, Result{20, 10, 3, 0}, Result{10, 10, 3, 3}}) {
        // Both cards start empty, so the one Chance score written to each is that player's whole
        // total.
        Play(*online);
        Fill(DiceCombinationType::Chance, r.player0);
        *online->MutablePlayerScoreCard(1)->ScoreData.Find(
            DiceCombinationData(DiceCombinationType::Chance, 0)) = r.player1;
        lucky->_luckyRollGamesLost->SetValue(r.before);
        registry.Get<SimpleEvent>(match_assets::OnMatchCompleted).Invoke();
        EXPECT_EQ(lucky->_luckyRollGamesLost->Value(), r.after) << r.player0 << " to " << r.player1;
    }
}

}  // namespace
}  // namespace kestro::testing
