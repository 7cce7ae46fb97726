// The match hub and the commit: selection and play button, the extra five-of-a-kind rule, the bonus,
// the delayed end, the gameplay-started step, the result, and commits that must be refused.
#include <gtest/gtest.h>

#include "foundation/AttributionCommands.h"
#include "match/MatchTestWorld.h"

namespace kestro::testing {
namespace {

using T = DiceCombinationType;

// Adds two shortcuts to MatchTest. Card reaches a card directly, so a test can prepare a position
// without playing it, and Select goes through the game's own event, as a chosen category does.
class GameplayHandlerTest : public MatchTest {
  protected:
    // Returns a reference into the mode's own card. Writing through it is no commit: the turn and
    // the current player stay as they are, which lets the tests below build positions that would
    // take many turns.
    ScoreCard& Card(GameModeBase& mode, int player) { return *mode.MutablePlayerScoreCard(player); }
    // Raises the selection event instead of writing to the hub, so the hub's subscription is under
    // test as well. The argument is a pointer to the rule, and the hub is expected to keep that
    // very pointer.
    void Select(T type) {
        registry.Get<ScoreCalculationChangedEvent>(match_assets::OnScoreCalculationChanged)
            .Invoke(&Rule(type));
    }
};

TEST_F(GameplayHandlerTest, SelectionSwitchesThePlayButtonOnAndARollSwitchesItOff) {
    Start(*soloMode);
    EXPECT_TRUE(rollAllowed->Value());
    EXPECT_FALSE(playAllowed->Value());
    Select(T::Chance);
    EXPECT_TRUE(playAllowed->Value());
    EXPECT_EQ(hub->currentScoreCalculationBase, &Rule(T::Chance));
    // A new roll makes the selected score stale, so it must clear both the button and the hub's
    // pointer. Clearing only the button would leave a category that the PlayScore below could
    // still commit.
    rolls->Roll(std::span<const int>(std::array<int, 5>{1, 2, 3, 4, 5}), false);
    EXPECT_FALSE(playAllowed->Value());
    EXPECT_EQ(hub->currentScoreCalculationBase, nullptr);
    hub->PlayScore();  // nothing selected: refused
    EXPECT_TRUE(world->Logged("without a mode or a selected category"));
    EXPECT_EQ(hub->GetTotalScoreForPlayer(0), 0);
}

// Each row starts a match, writes the card's state by hand, plays one turn and checks the score
// and the celebration together, since the 50 points and the celebration follow different
// conditions.
TEST_F(GameplayHandlerTest, ExtraFiveOfAKindRule) {
    struct Case {
        const char* name;
        GameModeBase* mode;
        int player;
        // 0 and -1 are different states: 0 is a category already scored with nothing, which turns
        // the extra rule on, while -1 is a slot still open, which leaves it off.
        int kestroSlot;    // the five-of-a-kind slot before the commit (-1 = empty)
        // Bonus can stand for none because no row needs a 50 placed in the bonus slot.
        T fiftyElsewhere;  // a slot of another category already holding 50 (Bonus = none)
        std::array<int, 5> faces;
        T category;
        int expectedScore;
        bool celebrated;
    };
    // Five twos in Twos are worth 2 * 5 = 10 by the category's own rule and 50 by the extra rule,
    // so the first two rows differ only in the slot value 0 or -1. In the fourth row 4, 4, 4, 4, 1
    // gives 4 * 4 = 16, although the slot holds 50.
    const Case cases[] = {
        {"slot holding 0 still counts: five twos in Twos score 50",
         soloMode,
         0,
         0,
         T::Bonus,
         {2, 2, 2, 2, 2},
         T::Twos,
         50,
         true},
        {"empty slot: the category's own score",
         soloMode,
         0,
         -1,
         T::Bonus,
         {2, 2, 2, 2, 2},
         T::Twos,
         10,
         false},
        {"second extra one scores 50 without the celebration",
         soloMode,
         0,
         50,
         T::Chance,
         {4, 4, 4, 4, 4},
         T::Fours,
         50,
         false},
        {"not five of a kind: no rule", soloMode, 0, 50, T::Bonus, {4, 4, 4, 4, 1}, T::Fours, 16, false},
        {"the second local player is never celebrated",
         localMode,
         1,
         50,
         T::Bonus,
         {6, 6, 6, 6, 6},
         T::FullHouse,
         50,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share the same mode object, and two of them score Twos in it. The second gets its
        // 10 only because starting again opens the slots; a slot left filled would refuse the
        // commit.
        Start(*c.mode);
        multiKestros = 0;
        // Player 0 has to commit first to hand the turn over. Without this the turn under test
        // would land on card 0 and the check of player 1's slot would fail.
        if (c.player == 1) PlayTurn({1, 2, 3, 4, 6}, T::Chance);
        // Must come after Start, which renews the card, and before PlayTurn, because the rule
        // reads the slot at the commit.
        Card(*c.mode, c.player).ScoreData[DiceCombinationData(T::Kestro, 0)] = c.kestroSlot;
        if (c.fiftyElsewhere != T::Bonus)
            Card(*c.mode, c.player).ScoreData[DiceCombinationData(c.fiftyElsewhere, 0)] = 50;
        PlayTurn(c.faces, c.category);
        EXPECT_EQ(c.mode->GetPlayerScore(c.player, DiceCombinationData(c.category, 0)), c.expectedScore);
        EXPECT_EQ(multiKestros, c.celebrated ? 1 : 0);
    }
}

// Follows the upper sum up to the threshold, one commit short of it and then exactly on it, and
// adds a lower-section commit to show that the bonus isn't given again.
TEST_F(GameplayHandlerTest, BonusIsWrittenOnceWhenTheUpperSumReachesTheThreshold) {
    Start(*soloMode);
    int bonuses = 0;
    auto sub = registry.Get<IntEvent>(match_assets::OnBonusReceived).Subscribe([&](const int& column) {
        EXPECT_EQ(column, 0);
        ++bonuses;
    });
    // 3 + 6 + 9 + 12 + 15 = 45 after five commits, then Sixes 18 makes exactly 63.
    const std::array<std::array<int, 5>, 5> upper = {
        {{1, 1, 1, 2, 3}, {2, 2, 2, 1, 3}, {3, 3, 3, 1, 2}, {4, 4, 4, 1, 2}, {5, 5, 5, 1, 2}}};
    // T(i) turns the index into a category, so the rows of upper have to follow the enum's order,
    // starting at the ones.
    for (int i = 0; i < 5; ++i) PlayTurn(upper[size_t(i)], T(i));
    EXPECT_EQ(hub->GetSectionScoreForPlayer(0, 0), 45);
    EXPECT_EQ(soloMode->GetPlayerScore(0, DiceCombinationData(T::Bonus, 0)), -1);
    PlayTurn({6, 6, 6, 1, 2}, T::Sixes);
    EXPECT_EQ(hub->GetSectionScoreForPlayer(0, 0), 63);
    EXPECT_EQ(soloMode->GetPlayerScore(0, DiceCombinationData(T::Bonus, 0)), 35);
    // The upper sum still stands at 63 during this commit, so a check of the sum alone would pay
    // the bonus twice. The dice add 4 * 6 + 2 = 26, for a total of 63 + 35 + 26 = 124.
    PlayTurn({6, 6, 6, 6, 2}, T::FourOfAKind);
    EXPECT_EQ(bonuses, 1);
    EXPECT_EQ(hub->GetTotalScoreForPlayer(0), 63 + 35 + 26);
}

TEST_F(GameplayHandlerTest, MatchCompletesAfterTheLastCommitsDelayNotAtTheCommit) {
    Start(*localMode);
    // Player 0 commits 13 times and player 1 only 12, which leaves one open category in the match.
    // The last commit is made step by step below so that the test controls the time after it.
    for (int round = 0; round < 13; ++round) {
        PlayTurn({1, 2, 3, 4, 6}, T(round));
        if (round < 12) PlayTurn({1, 2, 3, 4, 6}, T(round));
    }
    // Player 1's last commit.
    rolls->Roll(std::span<const int>(std::array<int, 5>{1, 2, 3, 4, 6}), false);
    Select(T::Chance);
    hub->PlayScore();
    // The counter and the current player have already moved on at the commit; only the completion
    // and the release of the input wait for the delay.
    EXPECT_EQ(turn->Value(), 13);
    EXPECT_EQ(currentPlayer->Value(), 0);
    EXPECT_EQ(inputBlocked->Value(), 1);
    EXPECT_EQ(matchesCompleted, 0);
    // Stops 0.05 seconds short of the delay and then covers the rest, so a completion that comes
    // early fails as surely as one that never comes.
    world->Advance(AnimationDelay() - 0.05);
    EXPECT_EQ(matchesCompleted, 0);
    world->Advance(0.05);
    EXPECT_EQ(matchesCompleted, 1);
    EXPECT_EQ(inputBlocked->Value(), 0);
}

TEST_F(GameplayHandlerTest, RefusedCommitsChangeNothing) {
    Start(*soloMode);
    PlayTurn({1, 2, 3, 4, 6}, T::Chance);

    // A filled slot is never overwritten.
    rolls->Roll(std::span<const int>(std::array<int, 5>{6, 6, 6, 6, 5}), false);
    // 6, 6, 6, 6, 5 would score 29 in Chance, so the 16 from 1 + 2 + 3 + 4 + 6 proves that the
    // first score was kept.
    hub->PlayScore(Rule(T::Chance));
    EXPECT_EQ(soloMode->GetPlayerScore(0, DiceCombinationData(T::Chance, 0)), 16);
    EXPECT_TRUE(world->Logged("already filled", "Kestro"));

    // A slot the card does not have is never added (it would move the end of the match).
    hub->PlayScore(Rule(T::Chance, 2));
    // The 14 slots are the 13 categories and the bonus. A size check is needed here because an
    // added slot would not show in the existing ones.
    EXPECT_EQ(soloMode->PlayerScoreCard(0)->ScoreData.size(), 14u);
    EXPECT_TRUE(world->Logged("no such slot", "Kestro"));
    EXPECT_EQ(turn->Value(), 1);

    // A second commit during the hand-over would skip a player.
    hub->PlayScore(Rule(T::Sixes));
    // No time passes between the two commits, so the hand-over of the first is still running.
    // Fives is open, which means the refusal comes from the hand-over and not from the slot, and
    // the counter rises from 1 to 2, not to 3.
    hub->PlayScore(Rule(T::Fives));
    EXPECT_EQ(soloMode->GetPlayerScore(0, DiceCombinationData(T::Fives, 0)), -1);
    EXPECT_EQ(turn->Value(), 2);
    EXPECT_TRUE(world->Logged("still handing over", "Kestro"));
}

TEST_F(GameplayHandlerTest, RestoredFullCardEndsAtGameplayStartWithoutATurn) {
    auto& save = registry.Get<SaveSystem>(match_assets::SaveSystem);
    registry.Get<GameModeBaseEvent>(match_assets::OnGameModeStartGame).Invoke(soloMode);
    // Set before the gameplay-started event, so the hub finds a load in progress and keeps its
    // start step pending over the frames that follow.
    save.LoadingInProgress = true;
    registry.Get<SimpleEventOrdered>(match_assets::OnGameplayStarted).Invoke();
    world->Frames(2);
    EXPECT_TRUE(hub->GameplayStartPending());
    // The restore fills the card and the counter.
    for (auto& [key, value] : Card(*soloMode, 0).ScoreData)
        if (key.diceCombinationType != T::Bonus) value = 1;
    turn->SetValue(13);
    // Clearing the flag completes nothing by itself. The hub notices it in the next frame, and by
    // then the card and the counter must hold their restored values.
    save.LoadingInProgress = false;
    EXPECT_EQ(matchesCompleted, 0);
    world->Frames(1);
    EXPECT_EQ(matchesCompleted, 1);
    EXPECT_FALSE(hub->GameplayStartPending());
}

TEST_F(GameplayHandlerTest, ResultForTheLocalPlayer) {
    Start(*botMode);
    auto& card0 = Card(*botMode, 0);
    auto& card1 = Card(*botMode, 1);
    card0.ScoreData[DiceCombinationData(T::Chance, 0)] = 20;
    card1.ScoreData[DiceCombinationData(T::Chance, 0)] = 20;
    EXPECT_EQ(endGame->GetEndGameState(), EndGameState::Draw);
    // The totals are now 20 to 21, and the next write makes them 22 to 21: a single point decides
    // the result.
    card1.ScoreData[DiceCombinationData(T::Aces, 0)] = 1;
    EXPECT_EQ(endGame->GetEndGameState(), EndGameState::Lose);
    card0.ScoreData[DiceCombinationData(T::Aces, 0)] = 2;
    EXPECT_EQ(endGame->GetEndGameState(), EndGameState::Win);
    // Player 0 still leads 22 to 21, so the change to Lose comes only from the mode being in this
    // list.
    endGame->_jigsawGameModes = {botMode};
    EXPECT_EQ(endGame->GetEndGameState(), EndGameState::Lose);  // the jigsaw event judges its own pieces
}

TEST_F(GameplayHandlerTest, SetupAnnouncesPlayerZeroAndResetsTheCounters) {
    std::vector<int> announced;
    auto sub = registry.Get<IntEvent>(match_assets::OnCurrentPlayerChanged).Subscribe([&](const int& p) {
        announced.push_back(p);
    });
    // Values such as an earlier match could leave behind, all different from zero so that each
    // reset shows.
    turn->SetValue(7);
    inputBlocked->SetValue(3);
    currentPlayer->SetValue(1);
    registry.Get<IntVariable>(match_assets::BonusRollsApplied).SetValue(4);
    Start(*soloMode);
    // The subscription was already active when currentPlayer was set to 1, yet no 1 is in the
    // list: writing the variable alone announces nothing.
    EXPECT_EQ(announced, (std::vector<int>{0, 0}));
    EXPECT_EQ(turn->Value(), 0);
    EXPECT_EQ(inputBlocked->Value(), 0);
    EXPECT_EQ(currentPlayer->Value(), 0);
    EXPECT_EQ(registry.Get<IntVariable>(match_assets::BonusRollsApplied).Value(), 0);
    EXPECT_EQ(rolls->CurrentRoll(), 0);
    EXPECT_TRUE(soloMode->isInitialized);
    EXPECT_EQ(hub->gameMode(), soloMode);
}

// Writes the attribution commands into the same list as the event handlers, which makes their
// order relative to the events visible. The order pointer must be set before the first command
// arrives.
struct RecordingAttribution : Subsystem {
    std::vector<std::string>* order = nullptr;
    void AddSupportedCommandGroups() override { Commands.push_back(AttributionCommands::Type()); }
    std::any ExecuteCommand(const Command&, const std::any& parameters) override {
        // The cast throws std::bad_any_cast unless the parameter holds exactly a std::string.
        order->push_back("attribution " + std::any_cast<std::string>(parameters));
        return {};
    }
};

TEST_F(GameplayHandlerTest, StartRaisesItsEventsAfterTheSetUpAndSendsNewGame) {
    std::vector<std::string> order;
    auto rec = std::make_unique<RecordingAttribution>();
    // Set before the system is moved into the facade, since rec is empty afterwards.
    rec->order = &order;
    ctx.facade.AddSystem(std::move(rec));
    SubscriptionBag bag;
    bag += registry.Get<SimpleEvent>(match_assets::OnGameSetupComplete).Subscribe([&] {
        order.push_back("setup");
    });
    bag += registry.Get<SimpleEvent>(match_assets::OnGameStart).Subscribe([&] { order.push_back("start"); });
    bag += registry.Get<SimpleEvent>(match_assets::OnGameplayStartedSystems).Subscribe([&] {
        order.push_back("systems");
    });
    Subscription modeSub = hub->onGameModeChanged.Add([&] { order.push_back("mode"); });
    registry.Get<GameModeBaseEvent>(match_assets::OnGameModeStartGame).Invoke(botMode);
    EXPECT_EQ(order, (std::vector<std::string>{"mode", "setup", "start", "systems", "attribution new_game"}));
    // The finished match is passed on to the systems that follow matches.
    int finished = 0;
    bag += registry.Get<SimpleEvent>(match_assets::OnGameplayFinishedSystems).Subscribe([&] { ++finished; });
    botMode->TriggerLevelComplete();
    EXPECT_EQ(finished, 1);
}

// A parent that records what it creates and registers each instance as the active content.
struct RecordingContentParent : IGameplayContentParent {
    ObjectReference<GamemodeGameplayContent*>* active = nullptr;
    std::vector<std::unique_ptr<GamemodeGameplayContent>> instances;
    int destroyed = 0;
    void Instantiate(const GamemodeGameplayContent& contentTemplate) override {
        instances.push_back(std::make_unique<GamemodeGameplayContent>(contentTemplate));
        // The instances are held by pointer, so the address registered here stays valid when the
        // vector grows.
        active->SetReference(instances.back().get());
    }
    // Only counts the call; the instance stays in the vector, so instances.size() is the number
    // ever created. The reference is cleared only if it still points to this content, so
    // destroying an old board after a new one was registered leaves the new one active.
    void Destroy(GamemodeGameplayContent& content) override {
        ++destroyed;
        if (active->objectReference == &content) active->SetReference(nullptr);
    }
};

TEST_F(GameplayHandlerTest, GameplayContentIsCreatedReusedAndReplaced) {
    RecordingContentParent parent;
    parent.active =
        &registry.Get<ObjectReference<GamemodeGameplayContent*>>(match_assets::ActiveGameplayContent);
    registry.Get<ObjectReference<IGameplayContentParent*>>(match_assets::GameplayContentParent)
        .SetReference(&parent);
    // Two templates for three modes: solo to bot keeps the template and must reuse the instance,
    // bot to triples changes it and must create a second one and destroy the first.
    GamemodeGameplayContent oneColumn{soloMode}, threeColumns{triplesMode};
    for (GameModeBase* mode : {static_cast<GameModeBase*>(soloMode), static_cast<GameModeBase*>(botMode)})
        mode->_gameplayContentTemplate = &oneColumn;  // two modes share one board
    triplesMode->_gameplayContentTemplate = &threeColumns;

    Start(*soloMode);
    EXPECT_EQ(parent.instances.size(), 1u);
    Start(*botMode);
    EXPECT_EQ(parent.instances.size(), 1u);
    Start(*triplesMode);
    EXPECT_EQ(parent.instances.size(), 2u);
    EXPECT_EQ(parent.destroyed, 1);
    EXPECT_EQ(parent.active->objectReference->gamemode, triplesMode);
}

}  // namespace
}  // namespace kestro::testing
