// Statistics and level after completed matches, the attribution milestones by games played, the
// bonus and five-of-a-kind counters, and the default player name.
#include <cmath>

#include "shell/PlayerNameVariable.h"
#include "shell/ProgressTestWorld.h"

namespace kestro::testing {
namespace {

// Builds on the shared progress world, whose modes, counters and recorded events the tests use
// directly.
class ProgressStatsTest : public ProgressTest {
  protected:
    // Returns a reference to the live variable, so a test can fetch it once and read the new value
    // after each match.
    IntVariable& Var(const char* name) { return registry.Get<IntVariable>(name); }
};

TEST_F(ProgressStatsTest, ScriptedSoloMatchUpdatesEveryStatistic) {
    Start(*soloMode);
    bridges->attribution.clear();  // the start's own attribution event
    // Plays the scripted turns one by one; the match completes itself on the last of them, which
    // the next check confirms before any statistic is read.
    for (const auto& step : kScript) PlayTurn(step.faces, step.category);
    ASSERT_EQ(matchesCompleted, 1);

    EXPECT_EQ((*games)[soloMode], 1);
    EXPECT_EQ(games->GetTotalGamesPlayed(), 1);
    EXPECT_EQ(games->GetSoloGamesPlayed(), 1);
    EXPECT_EQ(level->Value(), 1);
    EXPECT_EQ(Var(progress_assets::HighestScore).Value(), kScriptTotal);
    // After a single match the average equals that match's score.
    EXPECT_FLOAT_EQ(registry.Get<FloatVariable>(progress_assets::AverageScore).Value(), float(kScriptTotal));
    EXPECT_EQ(Var(progress_assets::GamesWon).Value(), 0);  // solo is not a win mode
    EXPECT_EQ(Var(progress_assets::UpperSectionBonuses).Value(), 1);
    EXPECT_EQ(Var(progress_assets::MultiKestro).Value(), 1);
    // The order is part of the check: the general completion event comes first, then the milestone
    // for the first game.
    EXPECT_EQ(bridges->attribution, (std::vector<std::string>{"game_complete", "games_played_1"}));
    ASSERT_EQ(analytics.Count("game_end"), 1u);
    EXPECT_EQ(*Last("game_end")->Find("score"), AnalyticsValue(int64_t(kScriptTotal)));
    EXPECT_EQ(*Last("game_end")->Find("total_game_number"), AnalyticsValue(int64_t(1)));
    EXPECT_EQ(analytics.Count("progress_complete_1"), 1u);
}

TEST_F(ProgressStatsTest, ResultsCountPerModeAndDrawsAreNoWins) {
    struct Case {
        const char* what;
        GameModeBase* mode;
        int local, opponent;
        int modeWonDelta, gamesWonDelta;
    };
    const Case cases[] = {
        {"bot win", botMode, 200, 150, 1, 1},
        {"bot draw", botMode, 180, 180, 0, 0},
        {"bot loss", botMode, 120, 240, 0, 0},
        {"solo", soloMode, 250, -1, 0, 0},
        {"local two-player", localMode, 300, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counters keep growing from case to case, so the values before the match are noted
        // and only the differences are compared.
        const int played = (*games)[c.mode];
        // Read for the bot mode in every case, so the solo and local rows also prove that they
        // leave the bot's wins alone.
        const int modeWon = games->GetWonGames(botMode);
        const int won = Var(progress_assets::GamesWon).Value();
        const int lvl = level->Value();
        FinishMatch(*c.mode, c.local, c.opponent);
        EXPECT_EQ((*games)[c.mode], played + 1);
        EXPECT_EQ(level->Value(), lvl + 1);  // one level per counted match, whatever the result
        EXPECT_EQ(games->GetWonGames(botMode), modeWon + c.modeWonDelta);
        EXPECT_EQ(Var(progress_assets::GamesWon).Value(), won + c.gamesWonDelta);
    }
    // A mode without a won counter answers its games played.
    EXPECT_EQ(games->GetWonGames(localMode), (*games)[localMode]);
    // Only the three bot matches count here; the solo and the local two-player match do not.
    EXPECT_EQ(games->GetOpponentGamesPlayed(), 3);
}

TEST_F(ProgressStatsTest, OnlyAWonOpponentMatchInASocialModeRaisesTheScoreIncrement) {
    int increments = 0;
    // The handler writes to the local sum above. The subscription is declared after it and so ends
    // before it.
    Subscription sub = registry.Get<IntEvent>(progress_assets::ScoreIncrement).Subscribe([&](int amount) {
        increments += amount;
    });
    struct Case {
        const char* what;
        GameModeBase* mode;
        bool social;
        int local, opponent;
        int increment;
    };
    const Case cases[] = {
        {"social bot win", botMode, true, 200, 150, 1},
        {"social bot draw", botMode, true, 180, 180, 0},
        {"social bot loss", botMode, true, 100, 150, 0},
        {"bot win, not social", botMode, false, 200, 150, 0},
        // Without an opponent there is no win to count, social or not.
        {"social local two-player", localMode, true, 300, 100, 0},
        {"social solo", soloMode, true, 300, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        increments = 0;
        // The flag sits on the shared mode object, so it is set for this one match and cleared
        // again afterwards; otherwise it would carry over into later cases.
        c.mode->socialGameMode = c.social;
        FinishMatch(*c.mode, c.local, c.opponent);
        c.mode->socialGameMode = false;
        EXPECT_EQ(increments, c.increment);
    }
}

TEST_F(ProgressStatsTest, HighestAndRunningAverageScore) {
    auto& highest = Var(progress_assets::HighestScore);
    auto& average = registry.Get<FloatVariable>(progress_assets::AverageScore);
    FinishMatch(*botMode, 100, 90);
    FinishMatch(*soloMode, 200);
    FinishMatch(*triplesMode, 900);  // not an average mode, but the highest score of any mode
    FinishMatch(*botMode, 300, 50);
    // The 900 comes from the triples mode, so the highest score takes in a mode that the average
    // leaves out.
    EXPECT_EQ(highest.Value(), 900);
    EXPECT_FLOAT_EQ(average.Value(), 200.0f);  // (100 + 200 + 300) / 3
    // A low score leaves the highest at 900 but pulls the average down: (100 + 200 + 300 + 40) / 4
    // = 160.
    FinishMatch(*soloMode, 40);
    EXPECT_EQ(highest.Value(), 900);
    EXPECT_FLOAT_EQ(average.Value(), 160.0f);
}

// Adds a mode that the games-played handler has no counter for, and a callback count that shows
// whether the handler reported a change.
class UncountedModeTest : public ProgressStatsTest {
  protected:
    GameModeSolo* unlisted = nullptr;
    int callbacks = 0;
    Subscription callbackSub;
    void SetUp() override {
        ProgressStatsTest::SetUp();
        // Created after the base set-up has built the progress content, so it is in none of the
        // lists made there.
        unlisted = &registry.Create<GameModeSolo>("GameMode_Unlisted");
        unlisted->gamemodeName = "unlisted";
        callbackSub = games->onGamesPlayedValueChanged.Add([this] { ++callbacks; });
    }
};

TEST_F(UncountedModeTest, ChangesNeitherLevelNorTotalsButOtherStatisticsUpdate) {
    FinishMatch(*unlisted, 260);
    EXPECT_EQ(level->Value(), 0);
    EXPECT_EQ(games->GetTotalGamesPlayed(), 0);
    EXPECT_EQ(callbacks, 0);
    // The general completion event is still sent, but no milestone follows, because the total of
    // games played did not move.
    EXPECT_EQ(bridges->attribution, (std::vector<std::string>{"game_complete"}));
    EXPECT_EQ(Var(progress_assets::HighestScore).Value(), 260);
    EXPECT_EQ(analytics.Count("game_end"), 1u);

    // A counted mode does raise the callback, which shows that the zero above was not just a
    // missing subscription.
    FinishMatch(*soloMode, 10);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(UncountedModeTest, AverageOverNoCountedGameStaysANumber) {
    // An average mode without a counter: no games to divide by.
    stats->_averageScoreGameModes = {unlisted};
    auto& average = registry.Get<FloatVariable>(progress_assets::AverageScore);
    // The score of 260 would have to be divided by 0 games, which in floating point gives
    // infinity. The average is expected to be 0 instead.
    FinishMatch(*unlisted, 260);
    EXPECT_FALSE(std::isnan(average.Value()));
    EXPECT_FALSE(std::isinf(average.Value()));
    EXPECT_EQ(average.Value(), 0.0f);
}

TEST_F(ProgressStatsTest, AttributionMilestonesByTotalGamesPlayed) {
    struct Case {
        int total;
        bool milestone;
    };
    // The totals run in rising order, which the analytics check in the loop depends on. The gaps
    // widen with the total: 250 is no milestone but 300 is, and 5250 is none but 5500 is.
    const Case cases[] = {{1, true},    {7, true},     {8, false},    {25, true},   {250, false},
                          {300, true},  {1000, true},  {1250, true},  {5000, true}, {5250, false},
                          {5500, true}, {10000, true}, {10500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        bridges->attribution.clear();
        // Puts the counter one below the wanted total, so the match itself reaches it: for 7 it is
        // set to 6. No other mode has been played, so the bot's count is the whole total.
        Played(*botMode).SetValue(c.total - 1);
        FinishMatch(*botMode, 10, 0);
        std::vector<std::string> expected = {"game_complete"};
        if (c.milestone) expected.push_back("games_played_" + std::to_string(c.total));
        EXPECT_EQ(bridges->attribution, expected);
        // The analytics record is not cleared between cases, so the count stays at 1 from the case
        // of 1000 onwards. This also proves that the event is not sent again at 1250 or later.
        EXPECT_EQ(analytics.Count("games_played_1000"), c.total >= 1000 ? 1u : 0u);
    }
    // Guards the size of the whole table, since the cases above try only some of its entries.
    EXPECT_EQ(GamesPlayedHandler::DefaultGamesPlayedEvents().size(), 62u);
}

TEST_F(ProgressStatsTest, OnlyTheLocalPlayersBonusesAreCounted) {
    auto& onBonus = registry.Get<IntEvent>(match_assets::OnBonusReceived);
    auto& bonuses = Var(progress_assets::UpperSectionBonuses);
    // Index 1 is not the local player, so the bonus that follows must change neither the counter
    // nor the milestones.
    currentPlayer->SetValue(1);
    onBonus.Invoke(0);
    EXPECT_EQ(bonuses.Value(), 0);
    EXPECT_TRUE(bridges->milestones.empty());
    currentPlayer->SetValue(0);
    // The counter goes up by one for each event, not by the number the event carries: a 2 here
    // still gives 1.
    onBonus.Invoke(2);
    EXPECT_EQ(bonuses.Value(), 1);
    EXPECT_EQ(bridges->milestones, (std::vector<std::string>{"bonus_points_achieved"}));

    registry.Get<SimpleEvent>(match_assets::OnMultiKestro).Invoke();
    EXPECT_EQ(Var(progress_assets::MultiKestro).Value(), 1);
}

TEST_F(ProgressStatsTest, NewPlayerGetsADefaultNameAndAStoredNameStays) {
    auto& nameVariable = registry.Get<PlayerNameVariable>(match_assets::PlayerName);
    auto& systemsInitialized = registry.Get<SimpleEvent>(assets::MainInitHandled);
    // The digits are random, so the name is made many times to test the range and not just one
    // lucky draw.
    for (int i = 0; i < 50; ++i) {
        // An empty name stands for a new player, and raising the systems event then fills in a
        // default.
        nameVariable.SetValue("");
        systemsInitialized.Invoke();
        const std::string& name = nameVariable.Value();
        // Seven characters of "Player#" and three digits make 10.
        ASSERT_EQ(name.size(), 10u) << name;
        EXPECT_EQ(name.rfind("Player#", 0), 0u) << name;
        // Skips the seven characters of the prefix; "Player#345" gives 345.
        const int digits = std::stoi(name.substr(7));
        EXPECT_GE(digits, 100);
        EXPECT_LE(digits, 998);
    }
    // A name that is not empty must come through the same event untouched.
    nameVariable.SetValue("Mira");
    systemsInitialized.Invoke();
    EXPECT_EQ(nameVariable.Value(), "Mira");
}

TEST(ProgressContentTest, AnUnsavedPlayerNameFailsStartUpNamingIt) {
    // Uses a world of its own, because the content has to be built here without the step that
    // makes the saved name.
    TestWorld fresh;
    CreateFoundationContent(fresh.registry, {});
    CreateDiceContent(fresh.registry);
    CreateMatchContent(fresh.registry);  // without CreatePlayerName: a plain name nobody saves
    // The exception is caught by hand instead of with EXPECT_THROW, so that its message can be
    // searched for the missing asset's name. An error of another type is not caught here and fails
    // the test.
    try {
        CreateProgressContent(fresh.registry);
        ADD_FAILURE() << "no error";
    } catch (const MissingAssetError& e) {
        EXPECT_NE(std::string(e.what()).find(match_assets::PlayerName), std::string::npos);
    }
}

}  // namespace
}  // namespace kestro::testing
