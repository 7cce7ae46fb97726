// The match rewards' composition: the won-games schedules, the lists per mode and result, the tutorial's
// list, the special reward that adds to or replaces them, the team-event line and the token line; and
// the credit at completion, which pays each currency line once and keeps the list it paid.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "economy/CurrencyGrant.h"
#include "economy/Item.h"
#include "economy/ItemEntryArrayVariable.h"
#include "economy/Items.h"
#include "economy/KestroResource.h"
#include "economy/Resource.h"
#include "economy/SpecialRewardsData_Configurable.h"
#include "events/CollectiblesCommands.h"
#include "events/SocialSystem.h"
#include "foundation/GameData.h"
#include "foundation/StorageSystem.h"
#include "match/MatchTestWorld.h"
#include "match/results/MatchCompletedRewardsHandler.h"
#include "match/results/MatchRewardsGrant.h"
#include "shell/GamesPlayedHandler.h"
#include "tutorial/TutorialsController.h"

namespace kestro {
namespace {

using Kestro::ItemEntry;

// "coins:30 dice:2": the lines in order.
std::string Lines(const std::vector<ItemEntry>& lines) {
    // An empty list gives "", which is what the cases without rewards expect. The space goes
    // before each line but the first, so {coins 30, dice 2} reads "coins:30 dice:2" with nothing
    // trailing, and a plain string comparison checks items, amounts and order at once.
    std::string text;
    for (const ItemEntry& l : lines)
        text += (text.empty() ? "" : " ") + l.item + ":" + std::to_string(l.amount);
    return text;
}

// The defaults allow a contribution while no event is running, so a plain bot win shows the
// entry's own "team:3" until a test sets `active`.
class FakeTeamEvents : public TeamEventsHandler {
  public:
    bool canContribute = true;
    std::optional<TeamEvent> active;
    bool CanContributeToActiveEvent() const override { return canContribute; }
    // The pointer leads into the optional above, so it is valid only until `active` is reset or
    // assigned a new event.
    const TeamEvent* ActiveEvent() const override { return active ? &*active : nullptr; }
    std::shared_ptr<const engine::ImageData> GetAssetTeamEventIcon(const std::string& theme) const override {
        // Answering for a single theme proves that the caller passes on the active event's theme:
        // a wrong or empty one would give null and fail the icon check.
        return theme == "ocean" ? icon : nullptr;
    }
    std::shared_ptr<const engine::ImageData> icon = std::make_shared<engine::ImageData>();
};

class FakeSocial : public SocialSystem {
  public:
    bool enabled = true;
    bool doubleEnabled = false;
    FakeTeamEvents events;
    // Separates "the feature is on but has no team events" (a null handler) from the feature being
    // off, which is `enabled`.
    bool hasEvents = true;
    std::vector<std::string> contributions;
    bool IsFeatureEnabled() const override { return enabled; }
    bool IsFeatureUnlocked() const override { return true; }
    bool HasCompletedTutorial() const override { return true; }
    TeamEventsHandler* TeamEvents() const override {
        // The interface asks for a mutable handler from a const method, and `events` is a plain
        // member, so the constness has to be cast away.
        return hasEvents ? const_cast<FakeTeamEvents*>(&events) : nullptr;
    }
    bool IsTeamEventsDoubleRewardsEnabled() const override { return doubleEnabled; }
    // Records the id instead of sending anything, so a test can check both how often and for which
    // event a contribution was made.
    void TeamEventContribute(const std::string& id) override { contributions.push_back(id); }
};

// The collectibles event: hands out `tokens` within the command (none: it does not answer).
class FakeCollectibles final : public Subsystem {
  public:
    // Must be set before the first command with `tokens` filled, since it is dereferenced without
    // a check. It has to be the very event the rewards handler holds, or the answer would reach
    // nobody.
    IntEvent* event = nullptr;
    // No value and 0 are different situations: without a value the event is never raised, with 0
    // it is raised and carries 0. Neither may lead to a token line.
    std::optional<int> tokens;
    int asked = 0;
    void AddSupportedCommandGroups() override { Commands.push_back(CollectiblesCommands::Type()); }
    std::any ExecuteCommand(const Command&, const std::any&) override {
        ++asked;
        // The amount travels through the event and not through the return value, which stays
        // empty. It is raised before the command returns, so the handler can use it in the same
        // composition.
        if (tokens) event->Invoke(*tokens);
        return {};
    }
};

class MatchRewardsTest : public testing::GameTest {
  protected:
    GameplayHandler* hub = nullptr;
    EndGameHandler* endGame = nullptr;
    GameModeBot* botMode = nullptr;
    GameModeSolo* soloMode = nullptr;
    GameModeLocalMultiplayer* localMode = nullptr;
    GamesPlayedHandler* games = nullptr;
    IntVariable* botWins = nullptr;
    IntVariable* soloPlayed = nullptr;
    SpecialRewardsData_Configurable* special = nullptr;
    BoolVariable* tutorialMatch = nullptr;
    Items* items = nullptr;
    Resource* coins = nullptr;
    Resource* dice = nullptr;
    Resource* tokens = nullptr;
    ItemResource* tokenItem = nullptr;
    FakeSocial* social = nullptr;
    FakeCollectibles* collectibles = nullptr;
    MatchCompletedRewardsHandler* rewards = nullptr;
    Kestro::ItemEntryArrayVariable_Configurable* botLose = nullptr;

    // The warnings and errors logged on the remote-config channel.
    int RemoteConfigComplaints() const {
        // Counts over the whole log of the test, which only grows; callers compare the count
        // before and after a step rather than its absolute value.
        int n = 0;
        for (const LogData& l : world->logs)
            n += l.channel == "RemoteConfig" && l.severity >= LogSeverity::Warning ? 1 : 0;
        return n;
    }

    // Makes the pair a reward line needs: the currency that holds the balance and the item that
    // links the line's name to it. `items` must exist already, and the name given here is the one
    // used in the lists, such as "coins".
    Resource& Currency(const std::string& key) {
        // A game currency, which the remote lists accept; reporting nowhere.
        auto& currency = registry.Create<KestroResource>("Currency_" + key);
        auto& item = registry.Create<ItemResource>("Item_" + key);
        item.itemName = key;
        item.variable = &currency;
        items->_items.push_back(&item);
        return currency;
    }
    // Has to be called before EnableAll, because the lines are stored as the default and not as
    // the current value.
    Kestro::ItemEntryArrayVariable* List(const std::string& name, std::vector<ItemEntry> lines) {
        auto& list = registry.Create<Kestro::ItemEntryArrayVariable>(name);
        list._defaultValue = {std::move(lines)};  // taken as the value when the registry is enabled
        return &list;
    }

    // Builds the real handler over real content, with fakes only for the social system and the
    // collectibles event. Everything is created and wired first, then enabled, and the facade is
    // filled last.
    void SetUp() override {
        CreateDiceContent(registry);
        CreateMatchContent(registry);
        hub = &registry.Get<GameplayHandler>(match_assets::GameplayHandler);
        endGame = &registry.Get<EndGameHandler>(match_assets::EndGameHandler);
        botMode = &registry.Get<GameModeBot>(match_assets::GameModeBot);
        soloMode = &registry.Get<GameModeSolo>(match_assets::GameModeSolo);
        localMode = &registry.Get<GameModeLocalMultiplayer>(match_assets::GameModeLocal);
        items = &registry.Create<Items>("Items");
        coins = &Currency("coins");
        dice = &Currency("dice");
        tokens = &Currency("tokens");
        Currency("spins");
        Currency("tickets");
        tokenItem = dynamic_cast<ItemResource*>(items->GetItem("tokens"));

        games = &registry.Create<GamesPlayedHandler>("GamesPlayedHandler");
        botWins = &registry.Create<IntVariable>("BotWins");
        soloPlayed = &registry.Create<IntVariable>("SoloPlayed");
        // The bot mode has a won counter and the solo mode only a played one, so both ways of
        // counting for a schedule can be tested.
        games->_gamemodeGamesWon = {{botMode, botWins}};
        games->_gamesPlayedVariables = {{soloMode, soloPlayed}};
        special = &registry.Create<SpecialRewardsData_Configurable>("SpecialRewards");
        tutorialMatch = &registry.Create<BoolVariable>("TutorialMatch");
        auto& tutorials = registry.Create<TutorialsController>("TutorialsController");
        tutorials._isTutorialMatch = tutorialMatch;
        social = &registry.Create<FakeSocial>("Social");
        social->config = &registry.Create<SocialFeatureConfigKestro>("SocialConfig");
        // No item called "team" is registered here, so this line can appear in a composed list but
        // has no balance to be paid into.
        social->TeamEventContributionEntry = {"team", 3, 0};
        botMode->socialGameMode = true;

        rewards = &registry.Create<MatchCompletedRewardsHandler>("Rewards");
        rewards->_gamesPlayedHandler = games;
        rewards->_gameplayHandler = hub;
        rewards->_endGameHandler = endGame;
        rewards->_specialRewardsData = special;
        rewards->_tutorialsController = &tutorials;
        rewards->_rewardsTutorial = List("Tutorial", {{"coins", 50}, {"dice", 5}});
        rewards->_collectiblesRewardEvent = &registry.Create<IntEvent>("CollectiblesReward");
        rewards->_collectiblesItem = tokenItem;
        // Lists are looked up by the pair of mode and result. The local mode gets no entry on
        // purpose: its case expects an empty list and not an error.
        rewards->_rewards[{botMode, EndGameState::Win}] = List("BotWin", {{"coins", 30}, {"dice", 2}});
        rewards->_rewards[{botMode, EndGameState::Draw}] = List("BotDraw", {{"coins", 15}});
        // The one list here that a remote document can override, which is why the document test
        // finishes with a loss. The other lists are fixed.
        botLose = &registry.Create<Kestro::ItemEntryArrayVariable_Configurable>("BotLose");
        botLose->key = "rewards_bot_lose";
        botLose->_defaultValue = {{{"coins", 10}}};
        botLose->_items = items;
        rewards->_rewards[{botMode, EndGameState::Lose}] = botLose;
        rewards->_rewards[{soloMode, EndGameState::Win}] = List("SoloWin", {{"coins", 20}});
        // The two special prizes use items found in no default list, so a composed text shows at
        // once which of them was added.
        rewards->_specialWinRewardWheel = {"spins", 1};
        rewards->_specialWinRewardScratch = {"tickets", 1};
        rewards->_socialSystem = social;
        rewards->_items = items;
        rewards->_currencyGrant = &registry.Create<CurrencyGrant>("Grant");
        rewards->_grantRecord = &registry.Create<MatchRewardsGrantVariable>("GrantRecord");
        rewards->_onMatchCompletedCommit = &registry.Create<SimpleEvent>("Commit");
        // Shared with the match content, so a test can raise it through the registry to tell the
        // handler that a new match has begun.
        rewards->_onGameStart = &registry.Get<SimpleEvent>(match_assets::OnGameStart);
        rewards->_currencyGrant->_storageSystem = &registry.Create<StorageSystem>("Storage");
        // Turns the defaults set above into current values; a list created after this call would
        // need its value set by other means.
        registry.EnableAll();

        auto owned = std::make_unique<FakeCollectibles>();
        // The raw pointer is taken before ownership moves to the facade, because `owned` is null
        // afterwards. It may be used for as long as the facade keeps the system.
        collectibles = owned.get();
        collectibles->event = rewards->_collectiblesRewardEvent;
        ctx.facade.CreateInstance();
        ctx.facade.AddSystem(std::move(owned));
    }

    // A finished match of `mode` with the given result for player 0.
    void Finish(GameModeBase* mode, EndGameState result) {
        // Selecting the mode comes first, since the end-game state and the won-games counter both
        // follow the hub's current mode.
        hub->SetGameMode(mode);
        // New players with empty cards remove the scores of an earlier call. A draw therefore
        // needs no score at all: it stays 0 to 0, while a win is 20 to 0 and a loss 0 to 20.
        mode->PlayerScores = {PlayerBase("Ann"), PlayerBase("Bot")};
        const DiceCombinationData chance(DiceCombinationType::Chance, 0);
        if (result == EndGameState::Win) mode->PlayerScores[0].playerScoreCard.ScoreData[chance] = 20;
        if (result == EndGameState::Lose) mode->PlayerScores[1].playerScoreCard.ScoreData[chance] = 20;
        // Guards the set-up itself: a mode without an opponent counts as won whatever was asked
        // for. A failed assertion leaves only this helper, so the calling test still runs on.
        ASSERT_EQ(endGame->GetEndGameState(), mode->IsOpponentMode() ? result : EndGameState::Win);
    }
};

// The fields are the add flag, the start level and the interval. Below the start nothing is due;
// from there, interval 0 means the start level alone, -1 every win, and another value each time
// the distance is a multiple of its size. With start 3 and interval 5, 13 wins are due (13 - 3 =
// 10) and 7 are not (7 - 3 = 4).
TEST_F(MatchRewardsTest, AScheduleIsDueFromItsStartLevelOnceEveryIntervalOrAtEveryWin) {
    // The INT_MIN row expects true: 5 + 2147483648 = 2147483653, which is 7 * 306783379. That
    // distance does not fit in 32 bits, so both the expectation and the tested code need wider
    // arithmetic.
    struct Case {
        int wins, start, interval;
        bool due;
    } cases[] = {
        {2, 3, 0, false},
        {3, 3, 0, true},
        {4, 3, 0, false},  // once, exactly at the start level
        {2, 3, -1, false},
        {3, 3, -1, true},
        {40, 3, -1, true},  // every win from the start level on
        {3, 3, 5, true},
        {7, 3, 5, false},
        {8, 3, 5, true},
        {13, 3, 5, true},
        {8, 3, -5, true},
        {7, 3, -5, false},  // a negative interval acts as its size
        {0, 0, 1, true},
        {0, 0, 0, true},
        {1, 0, 0, false},
        {5, INT_MIN, 7, (int64_t(5) - INT_MIN) % 7 == 0},  // no overflow on an extreme start level
        {5, 6, -1, false},
    };
    // CheckReward takes its count from the current mode, so the bot mode must be selected for
    // `botWins` to matter.
    Finish(botMode, EndGameState::Win);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wins) + " wins, start " + std::to_string(c.start) + ", interval " +
                     std::to_string(c.interval));
        botWins->SetValue(c.wins);
        EXPECT_EQ(rewards->CheckReward({true, c.start, c.interval}), c.due);
    }
    // A mode without a won counter counts its played games (a solo match is always won).
    Finish(soloMode, EndGameState::Win);
    soloPlayed->SetValue(4);
    // A decoy: the schedule below is due at exactly 4, so reading the bot's 9 instead of the solo
    // count would make the check fail.
    botWins->SetValue(9);
    EXPECT_TRUE(rewards->CheckReward({true, 4, 0}));
}

// Expected texts also fix the order of the parts: special reward, default or tutorial list, team
// line, tokens. A replacing special reward drops the list only, so the team and token lines stay,
// as in "tickets:1 team:3 tokens:2".
TEST_F(MatchRewardsTest, TheListFollowsTheModeTheResultTheSchedulesTheTutorialTheTeamEventAndTheTokens) {
    // With 3 wins set in the loop, start 0 and interval -1 are always due, and a start of 100 is
    // out of reach. The first flag decides between adding to the list and replacing it.
    const RewardData due{true, 0, -1}, dueReplacing{false, 0, -1}, never{true, 100, 0};
    struct Case {
        const char* what;
        GameModeBase* mode;
        EndGameState result;
        // The first schedule belongs to the wheel and the second to the scratch card. Without a
        // value the whole table is empty, so the mode has no entry at all.
        std::optional<SpecialRewardsGamemodeData> schedules;  // for "bot"
        bool tutorial;
        std::optional<int> tokens;
        const char* expected;
    } cases[] = {
        {"a loss: the loss list only, whatever the schedules",
         botMode,
         EndGameState::Lose,
         SpecialRewardsGamemodeData{due, due},
         false,
         {},
         "coins:10"},
        {"a draw: the draw list and the tokens", botMode, EndGameState::Draw,
         SpecialRewardsGamemodeData{due, due}, false, 4, "coins:15 tokens:4"},
        {"a win, nothing due: the win list and the team line",
         botMode,
         EndGameState::Win,
         SpecialRewardsGamemodeData{never, never},
         false,
         {},
         "coins:30 dice:2 team:3"},
        {"a win, no schedules for the mode",
         botMode,
         EndGameState::Win,
         std::nullopt,
         false,
         {},
         "coins:30 dice:2 team:3"},
        {"the wheel due, added",
         botMode,
         EndGameState::Win,
         SpecialRewardsGamemodeData{due, never},
         false,
         {},
         "spins:1 coins:30 dice:2 team:3"},
        {"the scratch card due, replacing: no default lines", botMode, EndGameState::Win,
         SpecialRewardsGamemodeData{never, dueReplacing}, false, 2, "tickets:1 team:3 tokens:2"},
        {"the tutorial's list, whatever the result",
         botMode,
         EndGameState::Lose,
         std::nullopt,
         true,
         {},
         "coins:50 dice:5"},
        {"the tutorial's list under an added wheel",
         botMode,
         EndGameState::Win,
         SpecialRewardsGamemodeData{due, never},
         true,
         {},
         "spins:1 coins:50 dice:5 team:3"},
        {"the tutorial's list replaced by the wheel",
         botMode,
         EndGameState::Win,
         SpecialRewardsGamemodeData{dueReplacing, never},
         true,
         {},
         "spins:1 team:3"},
        {"no team line outside the social modes",
         soloMode,
         EndGameState::Win,
         std::nullopt,
         false,
         {},
         "coins:20"},
        {"a mode without a list", localMode, EndGameState::Win, std::nullopt, false, {}, ""},
        {"no tokens handed out: no token line", botMode, EndGameState::Lose, std::nullopt, false, 0,
         "coins:10"},
    };
    // All cases share one fixture, so each pass sets every input again, including those a case
    // does not use; otherwise tokens or schedules would leak into the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Finish(c.mode, c.result);
        botWins->SetValue(3);
        special->SetValue(c.schedules ? SpecialRewardsData{{"bot", *c.schedules}} : SpecialRewardsData{});
        tutorialMatch->SetValue(c.tutorial);
        collectibles->tokens = c.tokens;
        EXPECT_EQ(Lines(rewards->ComposeRewards()), c.expected);
    }
}

TEST_F(MatchRewardsTest, WhenBothSpecialRewardsAreDueOneOfThemIsChosenWithEqualChance) {
    Finish(botMode, EndGameState::Win);
    // Removes the team line, leaving two possible texts that differ in their first entry alone.
    social->enabled = false;
    // Start 0 with interval -1 is due even at zero wins, so the won counter needs no value here.
    special->SetValue({{"bot", {{true, 0, -1}, {true, 0, -1}}}});
    int wheels = 0, scratches = 0;
    // The choice is drawn anew on each composition. Over 400 fair draws about 200 wheels are
    // expected with a standard deviation of 10, so the bound of 150 lies five deviations away: a
    // fair choice practically never fails, a clearly lopsided one does.
    for (int i = 0; i < 400; ++i) {
        const std::string lines = Lines(rewards->ComposeRewards());
        if (lines == "spins:1 coins:30 dice:2")
            ++wheels;
        else if (lines == "tickets:1 coins:30 dice:2")
            ++scratches;
        else
            ADD_FAILURE() << lines;
    }
    EXPECT_GT(wheels, 150);
    EXPECT_GT(scratches, 150);
}

// The line needs the feature on, a team-events handler and permission to contribute; a missing one
// removes the line. A running event is not required, it only changes the amount from the entry's 3
// to the event's 7.
TEST_F(MatchRewardsTest, TheTeamEventLineAsksForTheWholeFeatureAndTakesTheActiveEventsPoints) {
    Finish(botMode, EndGameState::Win);
    struct Case {
        const char* what;
        bool enabled, hasEvents, canContribute, active;
        const char* expected;
    } cases[] = {
        {"an active event: its points", true, true, true, true, "coins:30 dice:2 team:7"},
        {"no active event: the entry's own amount", true, true, true, false, "coins:30 dice:2 team:3"},
        {"cannot contribute", true, true, false, true, "coins:30 dice:2"},
        {"no team events", true, false, true, true, "coins:30 dice:2"},
        {"the feature off", false, true, true, true, "coins:30 dice:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        social->enabled = c.enabled;
        social->hasEvents = c.hasEvents;
        social->events.canContribute = c.canContribute;
        social->events.active =
            c.active ? std::optional<TeamEvent>(TeamEvent{"ev-1", 7, "ocean"}) : std::nullopt;
        EXPECT_EQ(Lines(rewards->ComposeRewards()), c.expected);
    }
    // The line's icon is the event's; doubling it contributes once more, to the active event only.
    social->enabled = true;
    // The last case left the feature off, so the state is set up again before the icon and
    // doubling checks.
    social->hasEvents = true;
    social->events.active = TeamEvent{"ev-1", 7, "ocean"};
    // Recognised although the entry's own amount is 3, so the amount plays no part in telling a
    // team line from others.
    EXPECT_TRUE(rewards->IsTeamEventContributionItem({"team", 7}));
    EXPECT_EQ(rewards->GetItemSprite({"team", 7}), social->events.icon);
    rewards->ContributeDouble();
    // The second doubling happens without an event and must record nothing, which is why the list
    // below holds "ev-1" once and not twice.
    social->events.active.reset();
    rewards->ContributeDouble();
    EXPECT_EQ(social->contributions, std::vector<std::string>{"ev-1"});
    EXPECT_FALSE(rewards->CanDoubleTeamEventContribution());
    social->doubleEnabled = true;
    // No event is active at this point, so the answer rests on the feature's switch and not on a
    // running event.
    EXPECT_TRUE(rewards->CanDoubleTeamEventContribution());
    // The social system is optional: without it the questions answer false, and the last call has
    // to return without touching the null pointer.
    rewards->_socialSystem = nullptr;
    EXPECT_FALSE(rewards->IsTeamEventContributionItem({"team", 7}));
    EXPECT_FALSE(rewards->CanDoubleTeamEventContribution());
    rewards->ContributeDouble();
}

// A remote document that does not read keeps the last good value, with one line in the log; a schedule
// for a mode the game does not have is simply never used.
TEST_F(MatchRewardsTest, ABadRemoteDocumentKeepsTheLastGoodValueAndUnknownModesAreSkipped) {
    // A loss uses the configurable list and gets no team line, so the composed text is exactly
    // what the document holds.
    Finish(botMode, EndGameState::Lose);
    EXPECT_EQ(Lines(rewards->ComposeRewards()), "coins:10") << "the default at first";
    struct Case {
        const char* text;
        bool good;
        const char* expected;
    } lists[] = {
        {R"({"ItemsEntries":[{"item":"coins","amount":12,"id":0},{"item":"dice","amount":1,"id":0}]})", true,
         "coins:12 dice:1"},
        {R"({"ItemsEntries":[{"item":"gems","amount":5,"id":0}]})", false, "coins:12 dice:1"},
        {R"({"ItemsEntries":[{"item":"coins","amount":-5,"id":0}]})", false, "coins:12 dice:1"},
        {R"({"ItemsEntries":[{"item":"coins","amount":"a lot"}]})", false, "coins:12 dice:1"},
        {R"({"entries":[]})", false, "coins:12 dice:1"},
        {"not json", false, "coins:12 dice:1"},
        {R"({"ItemsEntries":[]})", true, ""},
    };
    // The order of the cases matters, as the value carries over: the bad documents all expect the
    // "coins:12 dice:1" set by the first one. An empty entries array is a valid document and does
    // clear the list, unlike one whose key is missing.
    for (const Case& c : lists) {
        SCOPED_TRACE(c.text);
        const int before = RemoteConfigComplaints();
        botLose->LoadOverride(c.text);
        EXPECT_EQ(RemoteConfigComplaints() - before, c.good ? 0 : 1);
        EXPECT_EQ(Lines(rewards->ComposeRewards()), c.expected);
    }

    // From here on the schedules are tested, and these apply to wins only. With the social feature
    // off, the text shows just the special reward and the default list.
    Finish(botMode, EndGameState::Win);
    social->enabled = false;
    // Matches the document's start level of 3 with interval 0, which is due at exactly this count.
    botWins->SetValue(3);
    // The first document makes the wheel replace the list, giving "spins:1" alone, and the bad
    // ones must keep that. The last names only "arcade": a good document replaces the whole table,
    // so the bot's schedule is gone and the default list returns.
    Case schedules[] = {
        {R"({"bot":{"wheel_reward":{"add_to_rewards":false,"start_level":3,"level_interval":0}},
             "arcade":{"scratch_reward":{"add_to_rewards":true,"start_level":0,"level_interval":-1}}})",
         true, "spins:1"},
        {R"({"bot":{"wheel_reward":{"add_to_rewards":"no"}}})", false, "spins:1"},
        {R"({"bot":5})", false, "spins:1"},
        {R"(["bot"])", false, "spins:1"},
        {R"({"arcade":{"wheel_reward":{"add_to_rewards":false,"start_level":0,"level_interval":-1}}})", true,
         "coins:30 dice:2"},
    };
    for (const Case& c : schedules) {
        SCOPED_TRACE(c.text);
        const int before = RemoteConfigComplaints();
        special->LoadOverride(c.text);
        EXPECT_EQ(RemoteConfigComplaints() - before, c.good ? 0 : 1);
        EXPECT_EQ(Lines(rewards->ComposeRewards()), c.expected);
    }
}

TEST_F(MatchRewardsTest, AnIconIsItsCurrencysAndNoneForAnUnknownItem) {
    auto coinIcon = std::make_shared<engine::ImageData>();
    // Icons are keyed by the currency object and not by the item's name, so the lookup goes from
    // the line's name to its item, then to the currency and its icon. "dice" fails at the last
    // step, "nothing" at the first.
    rewards->_resourceIcons[coins] = coinIcon;
    EXPECT_EQ(rewards->GetItemSprite({"coins", 5}), coinIcon);
    EXPECT_EQ(rewards->GetItemSprite({"dice", 5}), nullptr);
    EXPECT_EQ(rewards->GetItemSprite({"nothing", 5}), nullptr);
    EXPECT_EQ(rewards->GetItemForCurrency(nullptr), nullptr);
}

// The credit at completion: currency lines are paid once, team and token lines are left to their
// features, an unknown item is skipped with a line in the log, and the views get the paid list.
TEST_F(MatchRewardsTest, TheCompletionCreditsEachCurrencyLineOnceAndTheViewsShowThatList) {
    Finish(botMode, EndGameState::Win);
    botWins->SetValue(3);
    // The wheel is due and adds to the list, while the scratch card waits for 100 wins, so the
    // outcome does not depend on chance.
    special->SetValue({{"bot", {{true, 0, -1}, {true, 100, 0}}}});
    // Replaces the wheel's prize with a name no item carries, to show that one bad line does not
    // stop the lines after it from being paid.
    rewards->_specialWinRewardWheel = {"no_such_item", 1};
    collectibles->tokens = 2;
    // Balances other than zero show that the credit adds to what the player has: 100 + 30 = 130
    // coins and 1 + 2 = 3 dice.
    coins->SetValue(100);
    dice->SetValue(1);
    tokens->SetValue(0);

    rewards->_onMatchCompletedCommit->Invoke();
    EXPECT_EQ(coins->Value(), 130);
    EXPECT_EQ(dice->Value(), 3);
    EXPECT_EQ(tokens->Value(), 0) << "the collectibles event pays its own tokens";
    EXPECT_TRUE(world->Logged("\"no_such_item\" names no currency", "Kestro"));
    // The list holds what was composed, including the unknown item and the lines paid elsewhere,
    // and not just the credited currencies.
    const std::string paid = "no_such_item:1 coins:30 dice:2 team:3 tokens:2";
    EXPECT_EQ(Lines(rewards->Rewards), paid);
    // The record counts paid matches, not lines or completions, so it stays at 1 through the
    // repeated completion below.
    EXPECT_EQ(rewards->_grantRecord->Value().matches, 1);

    // A second completion of the same match pays nothing; the views still read the paid list, even
    // when the composition would now differ.
    rewards->_onMatchCompletedCommit->Invoke();
    EXPECT_EQ(coins->Value(), 130);
    EXPECT_EQ(rewards->_grantRecord->Value().matches, 1);
    // A fresh composition would now lack "tokens:2", so a list that still ends with it can only
    // come from the record.
    collectibles->tokens.reset();
    // Emptied first, so that the comparison cannot pass on lines left over from the completion.
    rewards->Rewards.clear();
    rewards->GrantRewards();
    EXPECT_EQ(Lines(rewards->Rewards), paid);

    // The next match pays again.
    registry.Get<SimpleEvent>(match_assets::OnGameStart).Invoke();
    // Comes after the game-start event, which is what lets the handler pay again; without that
    // event the completion below would count as a repeat of the first match.
    Finish(botMode, EndGameState::Lose);
    rewards->_onMatchCompletedCommit->Invoke();
    // 130 from the first match plus the 10 of the loss list.
    EXPECT_EQ(coins->Value(), 140);
    EXPECT_EQ(rewards->_grantRecord->Value().matches, 2);
    rewards->GrantRewards();
    // The record now holds the second match's list, with nothing left of the first.
    EXPECT_EQ(Lines(rewards->Rewards), "coins:10");
}

}  // namespace
}  // namespace kestro
