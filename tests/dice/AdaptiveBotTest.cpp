// The computer opponent's turn and its skill from the ramp, inside a real bot match.
#include <gtest/gtest.h>

#include "dice/DiceBehavior.h"
#include "dice/DiceRollConfigurationBase.h"
#include "match/MatchTestWorld.h"

namespace kestro::testing {
namespace {

using T = DiceCombinationType;

constexpr const char* kRamp = R"({"gamesData":[
{"gameNumber":[1],"gameData":{"userLuckiness":[0.42],"botWisdom":[0.11],"botAggressiveness":[0.2],"botLuckiness":[0.05],"botKestroFreakness":[0]}},
{"gameNumber":[2,50],"gameData":{"userLuckiness":[0.77],"botWisdom":[0.88],"botAggressiveness":[0.6],"botLuckiness":[0.3],"botKestroFreakness":[0.01]}}]})";

class AdaptiveBotTest : public MatchTest {
  protected:
    int gamesPlayed = 0;
    void RemoteValues() override {
        ctx.defaultRemoteConfig.SetActiveValue("difficulty_ramp_opponent", kRamp);
    }
    void SetUp() override {
        MatchTest::SetUp();
        WireMatchStatistics(
            registry, [this] { return gamesPlayed; }, [] { return 0; });
        ShowOpponentRolls(false);
    }
    DiceBehavior& Die(int i) { return *rolls->Dices[size_t(i)]; }
    void Place(const std::array<int, 5>& faces, std::array<bool, 5> held = {}) {
        for (int i = 0; i < 5; ++i) {
            Die(i).DiceValue = faces[size_t(i)];
            Die(i)._isLocked = held[size_t(i)];
        }
    }
    ScoreCard& BotCard() { return *botMode->MutablePlayerScoreCard(1); }
    double BotDelay() { return registry.Get<FloatVariable>(match_assets::BotPlayDelay).Value(); }
};

TEST_F(AdaptiveBotTest, SkillAndPlayerLuckinessComeFromTheRampAndSurviveARematch) {
    Start(*botMode);
    EXPECT_FLOAT_EQ(luckiness->Value(), 0.42f);
    EXPECT_FLOAT_EQ(opponent->wiseness, 0.11f);
    EXPECT_FLOAT_EQ(opponent->luckiness, 0.05f);

    // The match is recorded, then the rematch button starts the same mode again.
    PlayTurn({1, 2, 3, 4, 6}, T::Chance);
    RunOpponent();
    gamesPlayed = 1;
    botMode->rematch = true;
    Start(*botMode);
    EXPECT_FALSE(botMode->rematch);
    EXPECT_FLOAT_EQ(luckiness->Value(), 0.42f);  // kept, not reset to 0
    EXPECT_FLOAT_EQ(opponent->wiseness, 0.11f);
    EXPECT_EQ(hub->GetPlayerName(0), "Ann");
    EXPECT_EQ(hub->GetPlayerName(1), "Bot");
    EXPECT_EQ(hub->GetTotalScoreForPlayer(0), 0);
    EXPECT_EQ(hub->GetTotalScoreForPlayer(1), 0);
    EXPECT_EQ(turn->Value(), 0);
    EXPECT_EQ(currentPlayer->Value(), 0);

    // A new match draws again, for the next game number.
    Start(*botMode);
    EXPECT_FLOAT_EQ(luckiness->Value(), 0.77f);
    EXPECT_FLOAT_EQ(opponent->wiseness, 0.88f);
    EXPECT_FLOAT_EQ(opponent->kestroFreakness, 0.01f);
}

TEST_F(AdaptiveBotTest, InstantTurnRollsAtOnceAndCommitsAfterItsDelayOnceOnlyItsBlockIsLeft) {
    Start(*botMode);
    rolls->Roll(std::span<const int>(std::array<int, 5>{1, 2, 3, 4, 6}), false);
    registry.Get<ScoreCalculationChangedEvent>(match_assets::OnScoreCalculationChanged)
        .Invoke(&Rule(T::Chance));
    hub->PlayScore();
    world->Advance(AnimationDelay());
    // The opponent's turn has run its rolls already; only the commit waits.
    EXPECT_EQ(currentPlayer->Value(), 1);
    EXPECT_GT(rolls->CurrentRoll(), 0);
    EXPECT_EQ(inputBlocked->Value(), 1);
    EXPECT_TRUE(opponent->TurnInProgress());
    EXPECT_FALSE(rollAllowed->Value());

    inputBlocked->SetValue(2);  // an animation of the turn still runs
    world->Advance(BotDelay() + 0.1);
    EXPECT_EQ(currentPlayer->Value(), 1);
    EXPECT_TRUE(opponent->TurnInProgress());
    inputBlocked->SetValue(1);
    world->Frames(1);
    EXPECT_FALSE(opponent->TurnInProgress());
    EXPECT_EQ(currentPlayer->Value(), 0);
    int filled = 0;
    for (const auto& [key, value] : BotCard().ScoreData) filled += value != -1;
    EXPECT_EQ(filled, 1);
}

TEST_F(AdaptiveBotTest, ATurnOfAnAbandonedMatchNeverCommitsIntoTheNextOne) {
    Start(*botMode);
    PlayTurn({1, 2, 3, 4, 6}, T::Chance);  // the opponent's turn now waits for its commit
    ASSERT_TRUE(opponent->TurnInProgress());
    Start(*soloMode);
    world->Advance(BotDelay() + AnimationDelay() + 1);
    EXPECT_EQ(hub->GetTotalScoreForPlayer(0), 0);
    EXPECT_EQ(turn->Value(), 0);
    EXPECT_EQ(inputBlocked->Value(), 0);
    EXPECT_FALSE(opponent->TurnInProgress());

    // The same mode again (new match or rematch) drops the turn at its set-up.
    Start(*botMode);
    PlayTurn({1, 2, 3, 4, 6}, T::Chance);
    ASSERT_TRUE(opponent->TurnInProgress());
    botMode->rematch = true;
    Start(*botMode);
    EXPECT_FALSE(opponent->TurnInProgress());
    world->Advance(BotDelay() + AnimationDelay() + 1);
    EXPECT_EQ(hub->GetTotalScoreForPlayer(1), 0);
    EXPECT_EQ(currentPlayer->Value(), 0);
}

TEST_F(AdaptiveBotTest, NoOpenCategoryReleasesTheBlockAndCommitsNothing) {
    Start(*botMode);
    for (auto& [key, value] : BotCard().ScoreData)
        if (key.diceCombinationType != T::Bonus) value = 0;
    currentPlayer->SetValue(1);
    opponent->PlayHand();
    world->Advance(5);
    EXPECT_EQ(inputBlocked->Value(), 0);
    EXPECT_FALSE(opponent->TurnInProgress());
    EXPECT_TRUE(world->Logged("Available score calculations empty"));
    EXPECT_TRUE(world->Logged("no category to score", "Kestro"));
    EXPECT_EQ(currentPlayer->Value(), 1);  // nothing was committed, so the turn was not passed
    EXPECT_EQ(hub->GetTotalScoreForPlayer(1), 0);
}

TEST_F(AdaptiveBotTest, FiveOfAKindWithOneFiftyGoesToTheLowestOpenCategory) {
    // With the opponent's cap off and full luck toward five of a kind, the first roll shows five equal.
    registry.Get<BoolVariable>(dice_assets::KestroLimitPerMatchBot).SetValue(false);
    Start(*botMode);
    BotCard().ScoreData[DiceCombinationData(T::Chance, 0)] = 50;  // one five of a kind scored already
    BotCard().ScoreData[DiceCombinationData(T::Aces, 0)] = 3;
    opponent->luckiness = 1;
    opponent->aggressiveness = 1;
    opponent->kestroFreakness = 1;
    PlayTurn({1, 2, 3, 4, 6}, T::Chance);
    DiceFaces faces = rolls->Faces();
    ASSERT_TRUE(std::all_of(faces.begin(), faces.end(), [&](int f) { return f == faces[0]; }));
    EXPECT_EQ(rolls->CurrentRoll(), 1);  // no further roll after five of a kind
    world->Advance(BotDelay() + AnimationDelay());
    // Not five of a kind, although it is open: the lowest open category takes the roll.
    EXPECT_EQ(botMode->GetPlayerScore(1, DiceCombinationData(T::Kestro, 0)), -1);
    EXPECT_EQ(botMode->GetPlayerScore(1, DiceCombinationData(T::Twos, 0)), faces[0] == 2 ? 10 : 0);
}

TEST_F(AdaptiveBotTest, ChanceIsNoTargetWhileMoreThanThreeCategoriesAreOpen) {
    std::vector<ScoreCalculationBase*> four = {&Rule(T::Aces), &Rule(T::Chance), &Rule(T::Sixes),
                                               &Rule(T::FullHouse)};
    auto narrowed = BotPlayer::CombinationsBasedOnDice(four);
    EXPECT_EQ(narrowed.size(), 3u);
    EXPECT_EQ(std::count(narrowed.begin(), narrowed.end(), &Rule(T::Chance)), 0);
    four.pop_back();
    EXPECT_EQ(BotPlayer::CombinationsBasedOnDice(four).size(), 3u);
}

TEST_F(AdaptiveBotTest, HoldsTowardATarget) {
    Start(*botMode);
    currentPlayer->SetValue(1);
    struct Case {
        const char* name;
        std::array<int, 5> faces;
        std::array<bool, 5> heldBefore;
        DiceCombinationData target;
        bool stop;
        std::array<bool, 5> heldAfter;
    };
    const Case cases[] = {
        {"straight: one die per face of the run, the second 3 released",
         {2, 3, 3, 5, 6},
         {false, false, true, false, false},
         {T::SmallStraight, 0},
         false,
         {true, true, false, true, true}},
        {"upper category holds its face",
         {4, 1, 4, 2, 4},
         {},
         {T::Fours, 2},
         false,
         {true, false, true, false, true}},
        {"of a kind holds the detail's face",
         {5, 5, 1, 2, 5},
         {},
         {T::ThreeOfAKind, 5},
         false,
         {true, true, false, false, true}},
        {"Chance holds nothing and stops, earlier holds stay",
         {1, 2, 3, 4, 6},
         {true, false, false, false, false},
         {T::Chance, 0},
         true,
         {true, false, false, false, false}},
        {"a face on no die stops",
         {1, 2, 3, 4, 5},
         {false, true, false, false, false},
         {T::Sixes, 1},
         true,
         {false, true, false, false, false}},
        {"all five held stops", {3, 3, 3, 3, 3}, {}, {T::Kestro, 3}, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Place(c.faces, c.heldBefore);
        bool answered = false, stop = false;
        opponent->LockDiceForCombination(c.target, [&](bool s) {
            answered = true;
            stop = s;
        });
        ASSERT_TRUE(answered);  // no pauses while rolls are not shown
        EXPECT_EQ(stop, c.stop);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Die(i).IsLocked(), c.heldAfter[size_t(i)]) << "die " << i;
    }
}

}  // namespace
}  // namespace kestro::testing
