// Whole matches in every offline mode, from the start request to the result.
#include <gtest/gtest.h>

#include "match/MatchTestWorld.h"

namespace kestro::testing {
namespace {

using T = DiceCombinationType;

// Reads one slot of a player's card; -1 means that nothing has been entered there.
int Slot(const GameModeBase& mode, int player, T type, int column = 0) {
    return mode.GetPlayerScore(player, DiceCombinationData(type, column));
}

// Every slot of a card holds what its scoring would give and the bonus follows the upper sum.
void ExpectConsistentCard(const GameModeBase& mode, int player, int columns = 1) {
    // A failed ASSERT leaves only this helper, not the test that called it, but it does keep the
    // null card from being used below.
    const ScoreCard* card = mode.PlayerScoreCard(player);
    ASSERT_NE(card, nullptr);
    for (int c = 0; c < columns; ++c) {
        SCOPED_TRACE("column " + std::to_string(c));
        // Relies on the thirteen playable categories having the values 0 to 12; the bonus is read
        // separately.
        for (int t = 0; t < 13; ++t) EXPECT_NE(Slot(mode, player, T(t), c), -1) << "category " << t;
        int bonus = Slot(mode, player, T::Bonus, c);
        // An upper sum of 63 gives 35, while 62 leaves the slot empty at -1, not at 0.
        EXPECT_EQ(bonus, card->SectionScore(c) >= 63 ? 35 : -1);
    }
}

class GameModesTest : public MatchTest {};

TEST_F(GameModesTest, SoloMatchPlaysFromStartToResult) {
    Start(*soloMode);
    ASSERT_TRUE(soloMode->isInitialized);
    EXPECT_EQ(soloMode->PlayerScores.size(), 1u);
    EXPECT_EQ(hub->GetPlayerName(0), "Ann");
    EXPECT_FLOAT_EQ(luckiness->Value(), 0.6f);  // the solo ramp's first game

    for (size_t i = 0; i < kScript.size(); ++i) {
        SCOPED_TRACE("turn " + std::to_string(i));
        EXPECT_EQ(turn->Value(), int(i));  // solo: the counter rises after every commit
        PlayTurn(kScript[i].faces, kScript[i].category);
        // The bonus is entered as soon as the upper sum is high enough, here by the sixth turn,
        // and not only at the end of the match.
        if (i == 5) {
            EXPECT_EQ(Slot(*soloMode, 0, T::Bonus), 35);
        }
        // The match must end with the thirteenth commit, neither earlier nor twice.
        EXPECT_EQ(matchesCompleted, i == 12 ? 1 : 0);
    }
    EXPECT_EQ(matchesCompleted, 1);
    // Five dice add up to 30 at most, so 50 in these two slots cannot be a sum of faces.
    EXPECT_EQ(Slot(*soloMode, 0, T::FourOfAKind), 50);
    EXPECT_EQ(Slot(*soloMode, 0, T::Chance), 50);
    EXPECT_EQ(multiKestros, 1);  // only the first extra five of a kind is celebrated
    EXPECT_EQ(kestros, 3);
    EXPECT_EQ(hub->GetSectionScoreForPlayer(0, 0), 66);
    EXPECT_EQ(hub->GetTotalScoreForPlayer(0), kScriptTotal);
    EXPECT_EQ(hub->GetTotalScoreForPlayer(1), 0);  // no second player
    EXPECT_EQ(endGame->GetEndGameState(), EndGameState::Win);
}

TEST_F(GameModesTest, LocalTwoPlayerMatchAlwaysReportsWin) {
    Start(*localMode);
    ASSERT_EQ(localMode->PlayerScores.size(), 2u);
    EXPECT_EQ(hub->GetPlayerName(0), "player_1");  // no localization tables in this world
    EXPECT_EQ(hub->GetPlayerName(1), "player_2");
    EXPECT_TRUE(hub->IsLocalMultiplayerMode());

    for (size_t i = 0; i < 13; ++i) {
        SCOPED_TRACE("round " + std::to_string(i));
        EXPECT_EQ(currentPlayer->Value(), 0);
        PlayTurn(kWeakScript[i].faces, kWeakScript[i].category);
        EXPECT_EQ(currentPlayer->Value(), 1);
        EXPECT_TRUE(rollAllowed->Value());  // the second player rolls with the same button
        PlayTurn(kScript[i].faces, kScript[i].category);
        // With two players the counter rises once per round, after both have committed, and not
        // after each commit as in the solo match.
        EXPECT_EQ(turn->Value(), int(i) + 1);
    }
    EXPECT_EQ(matchesCompleted, 1);
    EXPECT_EQ(hub->GetTotalScoreForPlayer(0), kWeakTotal);
    EXPECT_EQ(hub->GetTotalScoreForPlayer(1), kScriptTotal);
    EXPECT_EQ(Slot(*localMode, 1, T::Bonus), 35);
    EXPECT_EQ(Slot(*localMode, 0, T::Bonus), -1);
    EXPECT_EQ(multiKestros, 0);  // player 1's extra five of a kind is not the local user's celebration
    // This mode reports Win although the two players had different scripts and only player 1 got
    // the bonus.
    EXPECT_EQ(endGame->GetEndGameState(), EndGameState::Win);
}

TEST_F(GameModesTest, ThreeColumnMatchWeighsColumnsAndEndsAfterThirtyNineCommits) {
    Start(*triplesMode);
    // Three columns of 14 slots: thirteen categories and the bonus.
    ASSERT_EQ(triplesMode->PlayerScoreCard(0)->ScoreData.size(), 42u);
    for (int column = 0; column < 3; ++column) {
        for (const auto& step : kScript) PlayTurn(step.faces, step.category, column);
        SCOPED_TRACE("after column " + std::to_string(column));
        EXPECT_EQ(Slot(*triplesMode, 0, T::Bonus, column), 35);
        EXPECT_EQ(matchesCompleted, column == 2 ? 1 : 0);
    }
    // Thirteen commits in each of three columns; the match ended with the last one and not after
    // the first full column.
    EXPECT_EQ(turn->Value(), 39);
    ExpectConsistentCard(*triplesMode, 0, 3);
    // The script is played three times, yet the celebration comes once per match and not once per
    // column.
    EXPECT_EQ(multiKestros, 1);
    // The columns count once, twice and three times, so the same script in each gives six times
    // its total.
    EXPECT_EQ(hub->GetTotalScoreForPlayer(0), kScriptTotal * (1 + 2 + 3));
    EXPECT_EQ(endGame->GetEndGameState(), EndGameState::Win);
}

TEST_F(GameModesTest, SoloLuckinessFollowsTheSoloGameNumber) {
    int soloGames = 0;
    // The second callback reads soloGames by reference, so each row below takes effect without
    // wiring again. The first stays at 0, which shows that the ramp follows the solo count.
    WireMatchStatistics(
        registry, [] { return 0; }, [&] { return soloGames; });
    // The count is of games already played, so the ramp is read for the next one: 0 means game 1
    // and 0.6, 4 means game 5, the last at 0.5, and 5 means game 6, the first in the 0.35 to 0.45
    // range.
    struct Case {
        int gamesPlayed;
        float low, high;
    };
    // The default solo ramp: [1] 0.6, [2, 5] 0.5, [6, 20] 0.35 to 0.45.
    for (const Case& c : {Case{0, 0.6f, 0.6f}, Case{4, 0.5f, 0.5f}, Case{5, 0.35f, 0.45f}}) {
        SCOPED_TRACE(c.gamesPlayed);
        soloGames = c.gamesPlayed;
        // The casts give the list a single element type, since the two pointers have different
        // ones.
        for (GameModeBase* mode :
             {static_cast<GameModeBase*>(soloMode), static_cast<GameModeBase*>(triplesMode)}) {
            Start(*mode);
            EXPECT_GE(luckiness->Value(), c.low);
            EXPECT_LE(luckiness->Value(), c.high);
        }
    }
}

TEST_F(GameModesTest, EachModeSaysWhatKindOfMatchItIs) {
    // Statistics, analytics, results and the opponent all ask the mode; no list of modes can disagree.
    struct Case {
        GameModeBase* mode;
        bool bot, opponent, solo, local;
        int opponentCard;
    };
    const Case cases[] = {
        {botMode, true, true, false, false, 1},
        {localMode, false, false, false, true, 1},
        {soloMode, false, false, true, false, 0},
        {triplesMode, false, false, true, false, 0},
    };
    // Before the first start no mode is running, and the opponent already points at card 1.
    EXPECT_EQ(hub->RunningGameMode(), nullptr);
    EXPECT_EQ(opponent->playerIndex(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode->gamemodeName);
        EXPECT_EQ(c.mode->IsBotMode(), c.bot);
        EXPECT_EQ(c.mode->IsOpponentMode(), c.opponent);
        EXPECT_EQ(c.mode->IsSoloMode(), c.solo);
        EXPECT_EQ(c.mode->IsLocalMultiplayerMode(), c.local);
        EXPECT_FALSE(c.mode->IsSocialMode());  // no mode counts for the social feature until it is built
        // Starting a mode replaces the one that is running, even though its match was never played
        // to the end.
        Start(*c.mode);
        EXPECT_EQ(hub->RunningGameMode(), c.mode);
        EXPECT_EQ(hub->IsSoloMode(), c.solo);
        EXPECT_EQ(hub->IsLocalMultiplayerMode(), c.local);
        // Solo modes have no second card, so the opponent's index falls back to 0.
        EXPECT_EQ(opponent->playerIndex(), c.opponentCard);
    }
}

TEST_F(GameModesTest, ThreeColumnTotalWeighsEachColumn) {
    ScoreCard card = GameModeTriples::NewCard();
    card.ScoreData[DiceCombinationData(T::Chance, 0)] = 100;
    card.ScoreData[DiceCombinationData(T::Chance, 1)] = 50;
    card.ScoreData[DiceCombinationData(T::Chance, 2)] = 10;
    // 100 times 1, 50 times 2 and 10 times 3 make 230.
    EXPECT_EQ(triplesMode->CalculateTotalScore(card), 100 + 100 + 30);
}

// The parameter says whether the opponent's rolls are shown. Both ways must lead to a full match
// under the same checks.
class BotMatchTest : public MatchTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BotMatchTest, BotMatchPlaysWholeTurnsToTheResult) {
    ShowOpponentRolls(GetParam());
    Start(*botMode);
    ASSERT_EQ(botMode->PlayerScores.size(), 2u);
    EXPECT_EQ(hub->GetPlayerName(1), "Bot");
    EXPECT_FLOAT_EQ(luckiness->Value(), 0.14f);  // the opponent ramp's first game
    EXPECT_FLOAT_EQ(opponent->wiseness, 0.3f);

    for (size_t i = 0; i < 13; ++i) {
        SCOPED_TRACE("round " + std::to_string(i));
        // These two stop the test at once, because a scripted turn means nothing unless the first
        // player is up and input is open again.
        ASSERT_EQ(currentPlayer->Value(), 0);
        ASSERT_EQ(inputBlocked->Value(), 0);
        PlayTurn(kScript[i].faces, kScript[i].category);
        if (matchesCompleted) break;
        EXPECT_FALSE(rollAllowed->Value());  // the opponent's turn never switches it on
        RunOpponent();
    }
    ASSERT_EQ(matchesCompleted, 1);
    EXPECT_EQ(turn->Value(), 13);
    EXPECT_EQ(hub->GetTotalScoreForPlayer(0), kScriptTotal);
    // The opponent's dice are not scripted, so its card is checked against the scoring rules and
    // not against a fixed total.
    ExpectConsistentCard(*botMode, 1);
    EXPECT_EQ(multiKestros, 1);  // the opponent's five-of-a-kinds are never celebrated
    int botTotal = hub->GetTotalScoreForPlayer(1);
    EXPECT_GT(botTotal, 0);
    // The opponent's total is known only after the match, so the expected result is worked out
    // from the two totals.
    EndGameState expected = kScriptTotal > botTotal    ? EndGameState::Win
                            : kScriptTotal == botTotal ? EndGameState::Draw
                                                       : EndGameState::Lose;
    EXPECT_EQ(endGame->GetEndGameState(), expected);
    EXPECT_EQ(inputBlocked->Value(), 0);
}

// Bool runs the test with false and with true; the function gives each run a readable name instead
// of a number.
INSTANTIATE_TEST_SUITE_P(ShownAndHidden, BotMatchTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ShowOpponentRolls" : "Instant"; });

}  // namespace
}  // namespace kestro::testing
