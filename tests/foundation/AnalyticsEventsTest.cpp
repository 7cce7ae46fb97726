// The game's analytics events: parameter order and types of the match events, the statuses and their
// milestones, the progress events, and the small events of the reward popup, currencies and tutorial.
#include "shell/ProgressTestWorld.h"

namespace kestro::testing {
namespace {

// Runs matches in a prepared world and checks the analytics events that come out, down to the
// order and type of their parameters. SetUp gives the dice balance, the match counters, the
// luckiness and the opponent's personality known values, which the tests then look for in the
// events. Tests either go through the match flow with FinishMatch and Start or call the handler
// directly, and read the outcome from the recording sink and the bridges. The sink keeps what it
// was sent, so loops clear it before each case and other tests take the newest event with Last.
class AnalyticsEventsTest : public ProgressTest {
  protected:
    void SetUp() override {
        ProgressTest::SetUp();
        dice->SetValue(17);
        registry.Get<IntVariable>(match_assets::BonusRollsApplied).SetValue(2);
        registry.Get<IntVariable>(match_assets::RestartTurnsApplied).SetValue(1);
        registry.Get<IntVariable>(match_assets::DiceCurrencyPurchased).SetValue(40);
        // These fractions are exact in binary, so a float such as 0.75f widens to exactly the
        // double 0.75 and the tests can compare with plain equality. A value like 0.1f would not
        // equal 0.1 after widening.
        luckiness->SetValue(0.5f);
        opponent->wiseness = 0.25f;
        opponent->aggressiveness = 0.5f;
        opponent->luckiness = 0.125f;
        opponent->kestroFreakness = 0.75f;
        language.SetValue("English");
        events->_currentLanguage = &language;
    }
    // Created while the fixture is constructed, so it exists before SetUp gives it a value and
    // hands its address to the handler.
    StringVariable& language = registry.Create<StringVariable>("TestLanguage");
};

TEST_F(AnalyticsEventsTest, GameEndParametersByMode) {
    // The player's own luckiness stands first and is added separately; the bot's four names are
    // taken from the second entry on, so this order matters.
    const Names personality = {"user_luckiness", "bot_wisdom", "bot_aggressiveness", "bot_luckiness",
                               "bot_kestro"};
    // luck, bot and adversary say which optional parameters the mode's event must carry. The
    // opponent's score is compared only when adversary is set, so the 300 of the local row is
    // played but not expected in the event.
    struct Case {
        const char* what;
        GameModeBase* mode;
        int local, opponent;
        float seconds;
        bool luck, bot, adversary;
        const char* status;
        int64_t time;
        const char* milestone;
    };
    // The seconds reach the event as whole numbers, with halves going to the even neighbour: 64.5
    // gives 64, 65.5 gives 66 and 1.5 gives 2. Rounding halves up would turn the first row into 65
    // and the local one into 201. A draw has a status of its own but shares the milestone of a
    // loss.
    const Case cases[] = {
        {"bot win", botMode, 250, 200, 64.5f, true, true, true, "win", 64, "level_win"},
        {"bot draw", botMode, 180, 180, 65.5f, true, true, true, "draw", 66, "level_lost"},
        {"bot loss", botMode, 100, 101, 12.4f, true, true, true, "lose", 12, "level_lost"},
        // Without an opponent mode the local player always wins, whatever the score.
        {"solo", soloMode, 3, -1, 90.0f, true, false, false, "win", 90, "level_win"},
        {"local two-player", localMode, 50, 300, 200.5f, false, false, false, "win", 200, "level_win"},
        {"three columns", triplesMode, 600, -1, 1.5f, true, false, false, "win", 2, "level_win"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Once the events are cleared, Last can only find a "game_end" sent by this row's match.
        // The milestones are emptied too, because the whole list is compared with a single entry
        // at the end.
        analytics.events.clear();
        bridges->milestones.clear();
        FinishMatch(*c.mode, c.local, c.opponent, c.seconds);
        const auto* e = Last("game_end");
        ASSERT_NE(e, nullptr);

        // The list is built in sending order, so optional names go in at their places and not at
        // the end. That makes 17 names against the bot, 12 in solo and 11 for two local players.
        Names expected = {"game_number", "total_game_number", "mode", "time"};
        if (c.luck) expected.push_back("user_luckiness");
        if (c.bot) expected.insert(expected.end(), personality.begin() + 1, personality.end());
        expected.insert(expected.end(), {"dice_currency", "score"});
        if (c.adversary) expected.push_back("score_adversary");
        expected.insert(expected.end(), {"game_status", "bonus_rolls_applied", "restart_turns_applied",
                                         "dice_currency_purchased", "game_lang"});
        EXPECT_EQ(ParamNames(*e), expected);

        // No row resets the play counts, and three rows share the bot mode, so the expected
        // numbers are read from the statistics after the match instead of standing in the table.
        EXPECT_EQ(*e->Find("game_number"), I((*games)[c.mode]));
        EXPECT_EQ(*e->Find("total_game_number"), I(games->GetTotalGamesPlayed()));
        EXPECT_EQ(*e->Find("mode"), S(c.mode->gamemodeName));
        EXPECT_EQ(*e->Find("time"), I(c.time));
        EXPECT_EQ(*e->Find("dice_currency"), I(17));
        EXPECT_EQ(*e->Find("score"), I(c.local));
        if (c.adversary) {
            EXPECT_EQ(*e->Find("score_adversary"), I(c.opponent));
        }
        EXPECT_EQ(*e->Find("game_status"), S(c.status));
        EXPECT_EQ(*e->Find("bonus_rolls_applied"), I(2));
        EXPECT_EQ(*e->Find("restart_turns_applied"), I(1));
        EXPECT_EQ(*e->Find("dice_currency_purchased"), I(40));
        EXPECT_EQ(*e->Find("game_lang"), S("English"));
        if (c.luck) {
            EXPECT_EQ(*e->Find("user_luckiness"), AnalyticsValue(0.5));
        }
        if (c.bot) {
            EXPECT_EQ(*e->Find("bot_wisdom"), AnalyticsValue(0.25));
            EXPECT_EQ(*e->Find("bot_kestro"), AnalyticsValue(0.75));
        }
        EXPECT_EQ(bridges->milestones, Names{c.milestone});
    }
}

TEST_F(AnalyticsEventsTest, MatchEndSendsItsEventsInOrder) {
    FinishMatch(*botMode, 250, 200);
    Names sent;
    // This is the first match of a fresh world, so the progress event follows with 1 in its name.
    for (auto& e : analytics.events) sent.push_back(e.name);
    // The milestone goes over the command bus before "game_end"; the statistics have counted already.
    EXPECT_EQ(sent, (Names{"game_end", "progress_complete_1"}));
    EXPECT_EQ(*Last("game_end")->Find("total_game_number"), I(1));
    EXPECT_EQ(bridges->attribution.front(), "game_complete");
}

TEST_F(AnalyticsEventsTest, ProgressEventsForTheFirstGamesAndTheListedTotals) {
    // Every total below 10 sends a progress event, after that only the listed ones do: 9, 10 and
    // 20 send, while 11, 40 and 151 do not. The 40 shows that the rule is not simply every tenth
    // game.
    for (int total : {1, 2, 9, 10, 11, 20, 30, 40, 50, 100, 150, 151, 200}) {
        SCOPED_TRACE(total);
        analytics.events.clear();
        // The match itself raises the count, so the stored value is one less: 19 before the match
        // that must send "progress_complete_20".
        Played(*soloMode).SetValue(total - 1);
        FinishMatch(*soloMode, 10);
        const bool sent = total < 10 || total == 10 || total == 20 || total == 30 || total == 50 ||
                          total == 100 || total == 150 || total == 200;
        EXPECT_EQ(analytics.Count("progress_complete_" + std::to_string(total)), sent ? 1u : 0u);
        // "game_end" alone makes one event. The size also catches a progress event sent under some
        // other number, which the count by name would miss.
        EXPECT_EQ(analytics.events.size(), sent ? 2u : 1u);
    }
}

TEST_F(AnalyticsEventsTest, GameStartAfterSetUp) {
    // Starting a match leaves the counts alone, so 4 bot and 2 solo matches give game number 4 and
    // total 6. "game_end", in contrast, already includes the match just played.
    Played(*botMode).SetValue(4);
    Played(*soloMode).SetValue(2);
    Start(*botMode);
    const auto* e = Last("game_start");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(ParamNames(*e),
              (Names{"game_number", "total_game_number", "mode", "user_luckiness", "bot_wisdom",
                     "bot_aggressiveness", "bot_luckiness", "bot_kestro", "dice_currency", "game_lang"}));
    EXPECT_EQ(*e->Find("game_number"), I(4));
    EXPECT_EQ(*e->Find("total_game_number"), I(6));
    EXPECT_EQ(*e->Find("mode"), S("bot"));
    // The opponent drew its personality at set-up, before the event was built.
    EXPECT_EQ(*e->Find("bot_wisdom"), AnalyticsValue(double(opponent->wiseness)));
    // The expected double is widened from the stored float, which keeps the equality exact
    // whatever value is held.
    EXPECT_EQ(*e->Find("user_luckiness"), AnalyticsValue(double(luckiness->Value())));

    // The earlier start is still recorded, so the check relies on Last returning the newer event.
    // With two local players both the luckiness and the bot's values drop out.
    Start(*localMode);
    ASSERT_NE(Last("game_start"), nullptr);
    EXPECT_EQ(ParamNames(*Last("game_start")),
              (Names{"game_number", "total_game_number", "mode", "dice_currency", "game_lang"}));
}

TEST_F(AnalyticsEventsTest, RewardPopupInteractionAndResourceEvents) {
    level->SetValue(7);
    Played(*botMode).SetValue(3);
    // The flag goes out as the text "True" or "False" with a capital, unlike a bool given to
    // Parameter, which becomes "true" or "false". Doubling the reward sends no ads_fill at all.
    events->RewardPopupActionCollect(true, "match");
    events->RewardPopupActionCollect(false, "chest");
    events->RewardPopupActionDouble("match");
    events->InteractEvent("profile", "photo");
    // The last number is the balance before the change and is sent as given: 12 and not 7 for the
    // sink, 100 and not 130 for the source.
    events->ResourceSinkEvent("booster", "currency_dice", 5, 12);
    events->ResourceSourceEvent("match_completed", "currency_coins", 30, 100);

    struct Expect {
        const char* name;
        std::vector<std::pair<std::string, AnalyticsValue>> params;
    };
    const Expect expected[] = {
        {"reward_popup",
         {{"type", S("match")},
          {"total_game_number", I(3)},
          {"dice_currency", I(17)},
          {"action", S("collect")},
          {"ads_fill", S("True")}}},
        {"reward_popup",
         {{"type", S("chest")},
          {"total_game_number", I(3)},
          {"dice_currency", I(17)},
          {"action", S("collect")},
          {"ads_fill", S("False")}}},
        {"reward_popup",
         {{"type", S("match")},
          {"total_game_number", I(3)},
          {"dice_currency", I(17)},
          {"action", S("double")}}},
        {"action_interact_content",
         {{"screen", S("profile")},
          {"total_game_number", I(3)},
          {"dice_currency", I(17)},
          {"action", S("photo")}}},
        {"resource_sink",
         {{"type", S("booster")},
          {"total_game_number", I(3)},
          {"currency_type", S("currency_dice")},
          {"amount", I(5)},
          {"pre_sink_balance", I(12)},
          {"level", I(7)}}},
        {"resource_source",
         {{"type", S("match_completed")},
          {"total_game_number", I(3)},
          {"currency_type", S("currency_coins")},
          {"amount", I(30)},
          {"pre_source_balance", I(100)},
          {"level", I(7)}}},
    };
    // The sizes are asserted, not just expected, because the loops index both lists by the same
    // position.
    ASSERT_EQ(analytics.events.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const auto& e = analytics.events[i];
        EXPECT_EQ(e.name, expected[i].name);
        ASSERT_EQ(e.params.size(), expected[i].params.size());
        for (size_t j = 0; j < e.params.size(); ++j) {
            EXPECT_EQ(e.params[j].name, expected[i].params[j].first);
            EXPECT_EQ(e.params[j].value, expected[i].params[j].second);
        }
    }
}

TEST_F(AnalyticsEventsTest, TutorialEventsAreParameterless) {
    engine::RecordingAnalyticsSink service;
    events->_analyticsService = &service;
    events->TutorialStep(4);
    // An index of -1 leaves the number off the name, giving "tutorial_step_3_hold", while 2 is
    // appended as "_2".
    events->TutorialSubstep(3, "hold", -1);
    events->TutorialSubstep(3, "hold", 2);
    events->TutorialPractice();
    events->TutorialSkip();
    Names sent;
    for (auto& e : service.events) {
        sent.push_back(e.name);
        EXPECT_TRUE(e.params.empty());
    }
    EXPECT_EQ(sent, (Names{"tutorial_step_4", "tutorial_step_3_hold", "tutorial_step_3_hold_2",
                           "tutorial_practice", "tutorial_skip"}));
    EXPECT_TRUE(analytics.events.empty());  // not through the command bus when the service is wired
}

TEST_F(AnalyticsEventsTest, WithoutAnAnalyticsSubsystemEventsAreDropped) {
    auto fresh = std::make_unique<TestWorld>();
    // A handler in a second world, with none of its references set here, has its callbacks called
    // directly.
    auto& handler = fresh->registry.Create<AnalyticsEventsHandler>("AnalyticsEventsHandler");
    EXPECT_NO_THROW(handler.OnGameEnd());
    EXPECT_NO_THROW(handler.OnGamemodeSetupCompleted());
    EXPECT_TRUE(fresh->analytics.events.empty());
    // An exception that was caught and reported inside would pass the no-throw checks, so the
    // crash recorder is looked at as well.
    EXPECT_TRUE(fresh->crash.exceptions.empty());
}

}  // namespace
}  // namespace kestro::testing
