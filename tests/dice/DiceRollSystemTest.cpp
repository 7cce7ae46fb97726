/*
 * Drives the dice roll system through regular, bonus, restart, fixed and steered rolls, and checks
 * faces, roll count and notifications after each. A steered roll first gets a target, from the
 * preference list on the first roll or from the evaluation on later ones, then runs a luck test
 * and chooses a face for each free die. The cap on five of a kind may still replace the face of
 * the last free die. Tests of randomness copy the generator before rolling and repeat the expected
 * draws on the copy, so the number and order of draws are part of what is checked.
 */
#include <map>
#include <string>
#include <vector>

#include "DiceTestWorld.h"
#include "dice/DebugMenuDiceOverrides.h"
#include "dice/DiceRollSystem.h"
#include "dice/ILuckyRollController.h"

namespace kestro::testing {
namespace {

using T = DiceCombinationType;

class DiceRollSystemTest : public DiceTest {
  protected:
    // Records every notification of one roll, in order.
    std::vector<std::string> events;
    // Declared after events, so it is destroyed first, before the list that the callbacks write
    // to.
    SubscriptionBag bag;
    // Called after the setup steps of a test, so that only the notifications of interest are
    // recorded. The callbacks capture the index by value because the loop variable is gone when
    // they run.
    void Record() {
        for (int i = 0; i < 5; ++i)
            bag += Die(i).OnDiceValueChanged.Add([this, i](const int& v) {
                events.push_back("die" + std::to_string(i) + "=" + std::to_string(v));
            });
        bag += rolls->onCurrentRollChanged.Add([this] { events.push_back("count"); });
        bag += registry.Get<SimpleEvent>(dice_assets::OnDiceRoll).Subscribe([this] {
            events.push_back("rolled");
        });
        bag += registry.Get<SimpleEvent>(dice_assets::OnWrongRoll).Subscribe([this] {
            events.push_back("wrong");
        });
    }
    DiceFaces Faces() const { return rolls->Faces(); }
};

TEST_F(DiceRollSystemTest, DiceAreBlankBeforeTheFirstRollAndARollNotifiesInOrder) {
    EXPECT_EQ(Faces(), (DiceFaces{0, 0, 0, 0, 0}));
    EXPECT_EQ(rolls->CurrentRoll(), 0);
    Record();
    rolls->Roll();
    // Five dice, one count and one final event make seven. The size is asserted first because the
    // lines below index the list.
    ASSERT_EQ(events.size(), 7u);
    // A search with rfind limited to position 0 is a test for the prefix: the die is known, its
    // random face is not.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(events[size_t(i)].rfind("die" + std::to_string(i) + "=", 0), 0u);
    EXPECT_EQ(events[5], "count");
    EXPECT_EQ(events[6], "rolled");
    EXPECT_EQ(rolls->CurrentRoll(), 1);
    for (int f : Faces()) EXPECT_TRUE(f >= 1 && f <= 6);
}

TEST_F(DiceRollSystemTest, AllFiveHeldRefusesTheRollOnce) {
    rolls->Roll();
    const DiceFaces before = Faces();
    for (int i = 0; i < 5; ++i) Die(i).ToggleLock(true);
    Record();
    rolls->Roll();
    rolls->BonusRoll();
    // Each refused call raises one event for the wrong roll and nothing else: no die, count or
    // rolled notification. Bonus rolls are refused in the same way.
    EXPECT_EQ(events, (std::vector<std::string>{"wrong", "wrong"}));
    EXPECT_EQ(Faces(), before);
    EXPECT_EQ(rolls->CurrentRoll(), 1);
}

TEST_F(DiceRollSystemTest, RegularRollsStopAtTheBudget) {
    for (int i = 0; i < 3; ++i) rolls->Roll();
    EXPECT_EQ(rolls->CurrentRoll(), 3);
    Record();
    rolls->Roll(1.0f, 0.5f);
    // A roll past the budget is dropped silently, unlike a roll with all dice held, which raises
    // the wrong roll event.
    EXPECT_TRUE(events.empty());
    rolls->BonusRoll();  // bonus rolls go past the budget
    EXPECT_EQ(rolls->CurrentRoll(), 4);
    events.clear();
    rolls->Roll();  // and a regular roll still does not follow
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(rolls->CurrentRoll(), 4);
}

// The cap as each player meets it: four dice show 4 and the last free die proposes 4.
TEST_F(DiceRollSystemTest, FiveOfAKindCapByPlayerSwitchAndScoredFifties) {
    // The limit is two 50s under the player switch and one 50 under the bot switch. In local mode
    // the second seat is a person, so the player's switch and limit apply to it too.
    struct Row {
        const char* name;
        int player;
        bool localMode;
        bool playerSwitch, botSwitch;
        int fifties;
        bool replaced;
    };
    const Row rows[] = {
        {"player, switch on, two 50s", 0, false, true, true, 2, true},
        {"player, switch on, one 50", 0, false, true, true, 1, false},
        {"player, switch off, three 50s", 0, false, false, true, 3, false},
        {"bot, switch on, one 50", 1, false, true, true, 1, true},
        {"bot, switch on, no 50", 1, false, true, true, 0, false},
        {"bot, switch off, three 50s", 1, false, true, false, 3, false},
        {"bot switch off leaves the player's cap", 0, false, true, false, 2, true},
        {"local two-player: second player uses the player limit", 1, true, true, false, 1, false},
        {"local two-player: second player at two 50s", 1, true, true, false, 2, true},
        {"local two-player: player switch off", 1, true, false, true, 2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Resets the score cards and the mode, so it must come before the row's own settings.
        // Otherwise 50s from earlier rows would add up.
        gameplay = StaticDiceGameplay(2);
        gameplay.localMultiplayer = row.localMode;
        SetCurrentPlayer(row.player);
        SetSwitches(row.playerSwitch, row.botSwitch);
        ScoreFifties(row.player, row.fifties);
        std::map<int, int> seen;
        for (int i = 0; i < 300; ++i) {
            // Placing the dice again on each pass restores the four 4s and the free last die,
            // whatever the previous pass rolled.
            Place({4, 4, 4, 4, 1});
            Die(4).Roll(4);
            ++seen[Die(4).DiceValue];
        }
        if (row.replaced) {
            // The capped face never appears and the other five share the 300 rolls, about 60 each.
            // The standard deviation is near 7, so a margin of 30 leaves ample room for chance
            // while still catching a face that is strongly favoured.
            EXPECT_EQ(seen.count(4), 0u);
            EXPECT_EQ(seen.size(), 5u);  // 1, 2, 3, 5, 6
            for (auto [face, n] : seen) EXPECT_NEAR(n, 60, 30) << face;
        } else {
            EXPECT_EQ(seen, (std::map<int, int>{{4, 300}}));
        }
    }
}

TEST_F(DiceRollSystemTest, CapActsOnlyOnTheLastFreeDieAndCountsEveryFifty) {
    SetSwitches(true, true);
    auto& card = gameplay.cards[0];
    card.ScoreData[DiceCombinationData(T::Kestro, 0)] = 0;  // crossed out: not a scored five of a kind
    // Brings the card to one 50, still below the player's limit of two, because the crossed-out 0
    // does not count.
    card.ScoreData[DiceCombinationData(T::Sixes, 0)] = 50;
    Place({6, 6, 6, 6, 6});
    // A die is the last free one when no free die follows it. Free dice before it do not matter,
    // which is why die 4 qualifies below although the others are free as well.
    Die(2).Roll(6);  // dice 3 and 4 are free: die 2 is not the last
    EXPECT_EQ(Die(2).DiceValue, 6);
    Die(4).Roll(6);
    EXPECT_EQ(Die(4).DiceValue, 6);  // one 50 only

    card.ScoreData[DiceCombinationData(T::Chance, 0)] = 50;  // a 50 in another category counts
    // Four held sixes and a free die in the middle: that die is the last free one.
    Place({6, 6, 1, 6, 6}, {true, true, false, true, true});
    // Dice 3 and 4 are held this time, so die 2 has no free die after it and the reached cap
    // applies.
    Die(2).Roll(6);
    EXPECT_NE(Die(2).DiceValue, 6);
    // The fixed-value roll writes faces without the cap.
    Place({6, 6, 1, 6, 6}, {true, true, false, true, true});
    rolls->Roll(std::vector<int>{6, 6, 6, 6, 6}, true);
    EXPECT_EQ(Die(2).DiceValue, 6);
}

TEST_F(DiceRollSystemTest, PlainRollsOfSecondPlayerBonusAndRestartDrawNoLuckTest) {
    // A plain roll draws exactly one face per free die.
    auto expectPlain = [&](const char* what, auto roll) {
        SCOPED_TRACE(what);
        // The copy has to be taken before the roll. Range excludes its upper bound, so 1 to 7
        // draws the faces 1 to 6. One extra draw for luck would shift the sequence and change the
        // expected faces.
        engine::Random mirror = ctx.random;
        roll();
        DiceFaces expected{};
        for (int& f : expected) f = mirror.Range(1, 7);
        EXPECT_EQ(Faces(), expected);
    };
    // At luckiness 1 a steered roll would always hit its target, so plain faces show that these
    // rolls ignore luck altogether.
    registry.Get<FloatVariable>(dice_assets::PlayerLuckiness).MutableValue() = 1.0f;
    SetCurrentPlayer(1);
    gameplay.localMultiplayer = true;
    expectPlain("second local player", [&] { rolls->Roll(); });
    SetCurrentPlayer(0);
    expectPlain("bonus roll", [&] { rolls->BonusRoll(); });
    // All five faces are expected to change below, so the restart must release the held die before
    // it rolls.
    Die(0).ToggleLock(true);
    rolls->SetRestartTurnsUsed(1);
    expectPlain("restart", [&] { rolls->RestartTurn(); });
    // A restart adds one to the number used and starts again at roll 1, whereas DiceReset clears
    // that number.
    EXPECT_EQ(rolls->RestartTurnsUsed(), 2);
    EXPECT_EQ(rolls->CurrentRoll(), 1);
    EXPECT_FALSE(Die(0).IsLocked());
    rolls->DiceReset();
    EXPECT_EQ(rolls->RestartTurnsUsed(), 0);
    EXPECT_EQ(Faces(), (DiceFaces{0, 0, 0, 0, 0}));
}

TEST_F(DiceRollSystemTest, LuckinessZeroNeverSteersAndOneAlwaysDoes) {
    // Luckiness 0: every die draws a failed luck test, then a plain face.
    engine::Random mirror = ctx.random;
    rolls->DiceRoll(false, T::Sixes, 0.0f, 0.5f);
    DiceFaces expected{};
    for (int& f : expected) {
        // Here for its side effect: it advances the copy past the luck test of this die. The test
        // and the face alternate die by die, so two separate loops would not match.
        EXPECT_GE(mirror.Range(0, 100), 0);
        f = mirror.Range(1, 7);
    }
    EXPECT_EQ(Faces(), expected);

    // Luckiness 1: every free die shows the target's face.
    rolls->DiceValueReset();
    rolls->DiceRoll(false, T::Sixes, 1.0f, 0.5f);
    EXPECT_EQ(Faces(), (DiceFaces{6, 6, 6, 6, 6}));
    // ... except that the last one falls under a reached cap.
    rolls->DiceValueReset();
    SetSwitches(true, true);
    ScoreFifties(0, 2);
    rolls->DiceRoll(false, T::Sixes, 1.0f, 0.5f);
    DiceFaces f = Faces();
    // The fifth face is random under the cap, so 6 is put in its place to compare the first four
    // in one step.
    EXPECT_EQ((DiceFaces{f[0], f[1], f[2], f[3], 6}), (DiceFaces{6, 6, 6, 6, 6}));
    EXPECT_NE(f[4], 6);
}

TEST_F(DiceRollSystemTest, ConfigurationWithoutLuckNeverSteers) {
    // With luck switched off even luckiness 1 must not steer, but the number of draws stays the
    // same, so the random sequence does not depend on this setting.
    config->checkLuck = false;
    engine::Random mirror = ctx.random;
    rolls->DiceRoll(false, T::Sixes, 1.0f, 0.5f);
    DiceFaces expected{};
    for (int& f : expected) {
        mirror.Range(0, 100);  // the luck test is still drawn
        f = mirror.Range(1, 7);
    }
    EXPECT_EQ(Faces(), expected);
}

TEST_F(DiceRollSystemTest, SteeredFacesPerTarget) {
    // The faces and holds are the position before the roll. Where a die is not held its starting
    // face has no influence: the 1s in the small straight row are simply replaced.
    struct Row {
        const char* name;
        T target;
        DiceFaces faces;
        std::array<bool, 5> held;
        float aggressiveness;
        DiceFaces expected;
    };
    const bool H = true, F = false;
    // Straights fill free dice from the highest face still missing, so held 6 and 4 leave 5, 3 and
    // 2. With nothing held, five of a kind takes its face from the aggressiveness: 0.5 gives 3 and
    // 1.0 gives 6. Once dice are held it follows the rarest held face, and among equally rare ones
    // the later: 3, 3, 5 leads to 5, and 2, 4 leads to 4.
    const Row rows[] = {
        {"large straight from nothing", T::LargeStraight, {0, 0, 0, 0, 0}, {}, 0.5f, {6, 5, 4, 3, 2}},
        {"small straight around held faces",
         T::SmallStraight,
         {6, 1, 4, 1, 1},
         {H, F, H, F, F},
         0.5f,
         {6, 5, 4, 3, 2}},
        {"five of a kind: least frequent held",
         T::Kestro,
         {3, 3, 5, 1, 1},
         {H, H, H, F, F},
         0.5f,
         {3, 3, 5, 5, 5}},
        {"five of a kind: latest of equals",
         T::Kestro,
         {2, 4, 1, 1, 1},
         {H, H, F, F, F},
         0.5f,
         {2, 4, 4, 4, 4}},
        {"five of a kind from nothing", T::Kestro, {0, 0, 0, 0, 0}, {}, 0.5f, {3, 3, 3, 3, 3}},
        {"five of a kind, aggressiveness 1", T::Kestro, {0, 0, 0, 0, 0}, {}, 1.0f, {6, 6, 6, 6, 6}},
        {"fours", T::Fours, {0, 0, 0, 0, 0}, {}, 0.5f, {4, 4, 4, 4, 4}},
        {"three of a kind aims at sixes",
         T::ThreeOfAKind,
         {2, 2, 2, 0, 0},
         {H, H, H, F, F},
         0.5f,
         {2, 2, 2, 6, 6}},
        {"chance", T::Chance, {0, 0, 0, 0, 0}, {}, 0.5f, {6, 6, 6, 6, 6}},
        // Known faces: free die 0 (rolled 5 already this roll), then held 3, 3, 6: die 4 picks over 3, 3,
        // 5, 6.
        {"full house reads rolled dice before held ones",
         T::FullHouse,
         {0, 3, 3, 0, 6},
         {F, H, H, F, H},
         0.5f,
         {0, 3, 3, 0, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Place(row.faces, row.held);
        if (row.target == T::FullHouse) {
            // Written straight to the die to stand for a face rolled earlier in the same roll.
            // This row then asks for the face of die 3 alone instead of rolling all dice, so the
            // table's expected faces are not used for it.
            Die(0).DiceValue = 5;
            EXPECT_EQ(rolls->DieRoll(T::FullHouse, 3, 0.0f, row.aggressiveness), 5);
            continue;
        }
        rolls->DiceRoll(false, row.target, 1.0f, row.aggressiveness);
        EXPECT_EQ(Faces(), row.expected);
    }
    // Bonus is not a target that can be steered to, and -1 reports that no face was found. A
    // caller must not put it on a die.
    EXPECT_EQ(rolls->DieRoll(T::Bonus, 0, 1.0f, 0.5f), -1);
}

TEST_F(DiceRollSystemTest, WildAggressivenessStillGivesRealFaces) {
    // With both caps off, each face comes from the steering alone and not from a replacement.
    SetSwitches(false, false);
    // NaN deserves its own case because every ordered comparison with it is false, so a plain
    // check against a lower and an upper limit lets it through.
    for (float aggressiveness : {1.7f, -0.7f, 25.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(aggressiveness);
        for (T target : {T::Kestro, T::FullHouse, T::LargeStraight, T::Sixes}) {
            for (int i = 0; i < 40; ++i) {
                rolls->Reset();
                rolls->DiceRoll(false, target, 1.0f, aggressiveness);
                // On odd passes one die is held, in turn a different one, so the second roll is
                // evaluated both with and without a held die.
                if (i % 2) Die(i % 5).ToggleLock(true);
                rolls->Roll(1.0f, aggressiveness);
                for (int f : Faces()) ASSERT_TRUE(f >= 1 && f <= 6) << f;
            }
        }
        EXPECT_NE(rolls->GetFirstCombinationToPlay(rolls->_scoreCalculations, aggressiveness), T::Bonus);
    }
}

TEST_F(DiceRollSystemTest, FirstCombinationIndexTable) {
    struct Row {
        std::vector<T> weights;
        std::vector<T> available;
        float aggressiveness;
        T expected;
    };
    // The rows agree with position (1 - aggressiveness) * (n - 1) among the n available
    // candidates, with halves rounded to the even number: 0.5 goes to 0 and 1.5 to 2. The last
    // position moves back by one when there is more than one candidate, so four candidates at 0.0
    // give position 3 and then 2. Aggressiveness outside 0 to 1 acts like the nearer end, and no
    // candidate at all gives Bonus.
    const Row rows[] = {
        {{T::Kestro}, {T::Kestro}, 0.5f, T::Kestro},
        {{T::Kestro, T::Sixes}, {T::Kestro, T::Sixes}, 0.5f, T::Kestro},  // 0.5 rounds to 0
        {{T::Kestro, T::Sixes}, {T::Kestro, T::Sixes}, 0.0f, T::Kestro},  // the last steps back
        {{T::Kestro, T::Sixes}, {T::Kestro, T::Sixes}, 1.0f, T::Kestro},
        {{T::Kestro, T::LargeStraight, T::FullHouse, T::Sixes},
         {T::Kestro, T::LargeStraight, T::FullHouse, T::Sixes},
         0.5f,
         T::FullHouse},  // 1.5 rounds to 2
        {{T::Kestro, T::LargeStraight, T::FullHouse, T::Sixes},
         {T::Kestro, T::LargeStraight, T::FullHouse, T::Sixes},
         0.0f,
         T::FullHouse},
        {{T::Kestro, T::LargeStraight, T::FullHouse, T::Sixes},
         {T::Kestro, T::LargeStraight, T::FullHouse, T::Sixes},
         1.0f,
         T::Kestro},
        {{T::Kestro, T::LargeStraight, T::FullHouse, T::Sixes},
         {T::Sixes, T::LargeStraight, T::Chance},
         0.5f,
         T::LargeStraight},  // only available candidates count, in weight order
        {{T::Kestro, T::LargeStraight}, {T::Chance}, 0.5f, T::Bonus},
        {{}, {T::Chance}, 0.5f, T::Bonus},
        {{T::Kestro, T::LargeStraight, T::FullHouse, T::Sixes},
         {T::Kestro, T::LargeStraight, T::FullHouse, T::Sixes},
         1.7f,
         T::Kestro},  // a remote value past 1 stays on the first
        {{T::Kestro, T::LargeStraight, T::FullHouse, T::Sixes},
         {T::Kestro, T::LargeStraight, T::FullHouse, T::Sixes},
         -2.0f,
         T::FullHouse},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.weights.size()) + " weights, aggressiveness " +
                     std::to_string(row.aggressiveness));
        // Replaces the preference list the fixture was built with, whose order decides the result.
        // The order of the available list has no effect.
        rolls->_combinationWeights.clear();
        for (T t : row.weights) rolls->_combinationWeights.push_back(&Rule(t));
        std::vector<ScoreCalculationBase*> available;
        for (T t : row.available) available.push_back(&Rule(t));
        EXPECT_EQ(rolls->GetFirstCombinationToPlay(available, row.aggressiveness), row.expected);
    }
}

TEST_F(DiceRollSystemTest, SteeredRollTargetsOnlyOpenCategories) {
    // Every category but Fours is scored: the first roll's target can only be Fours.
    for (int t = 0; t < 13; ++t)
        if (T(t) != T::Fours) gameplay.cards[0].ScoreData[DiceCombinationData(t, 0)] = 0;
    // A category scored with 0 is closed as well, since it has an entry on the card. Luckiness 1
    // makes the target visible in the faces.
    rolls->Roll(1.0f, 0.5f);
    EXPECT_EQ(Faces(), (DiceFaces{4, 4, 4, 4, 4}));
    // Held dice make the evaluation pick the target of a later roll.
    gameplay = StaticDiceGameplay(2);
    // Reset blanks and releases the dice and sets the count to 0, so it has to come before placing
    // the dice and setting the count.
    rolls->Reset();
    Place({6, 6, 6, 2, 3}, {true, true, true, false, false});
    // A count above 0 makes this a later roll, whose target comes from the dice shown and not from
    // the preference list.
    rolls->SetCurrentRoll(1);
    rolls->Roll(1.0f, 0.5f);  // (ThreeOfAKind, 6) steers to 6
    EXPECT_EQ(Faces(), (DiceFaces{6, 6, 6, 6, 6}));
    EXPECT_EQ(rolls->CurrentRoll(), 2);
}

// Implements both menu interfaces, so one object can serve as the toggle and as the source of the
// forced faces.
class FakeDebugMenu : public IDebugMenuOverrideDiceToggle, public IDebugMenuRollButton {
  public:
    bool on = true;
    std::array<int, 5> dice{2, 3, 4, 5, 6};
    bool IsTrue() const override { return on; }
    std::array<int, 5> GetDice() const override { return dice; }
};

// Counts how often it is asked, which shows whether a roll consulted it at all, even when the
// faces would look the same.
class FakeLuckyRoll : public ILuckyRollController {
  public:
    bool fires = true;
    std::vector<int> faces{1, 1, 1, 1, 1};
    int checks = 0;
    bool CheckLuckyRoll() override {
        ++checks;
        return fires;
    }
    std::vector<int> ApplyLuckyRoll() override { return faces; }
};

TEST_F(DiceRollSystemTest, ForcedDiceReplaceEveryRollOfTheLocalPlayer) {
    EXPECT_TRUE(rolls->CheckOverridesDebugMenu().empty());  // no debug menu: nothing forced
    FakeDebugMenu menu;
    rolls->_debugOverrideDiceToggle = &menu;
    rolls->_debugRollButton = &menu;
    rolls->Roll();
    EXPECT_EQ(Faces(), (DiceFaces{2, 3, 4, 5, 6}));
    Die(2).ToggleLock(true);
    menu.dice = {6, 6, 6, 6, 6};
    Record();
    rolls->BonusRoll();
    EXPECT_EQ(Faces(), (DiceFaces{6, 6, 4, 6, 6}));  // the held die keeps its face
    // A forced roll still counts as one roll, no matter how many dice it writes.
    EXPECT_EQ(std::count(events.begin(), events.end(), "count"), 1);
    EXPECT_EQ(rolls->CurrentRoll(), 2);

    menu.dice = {6, 6, 0, 6, 6};  // a blank selector: the regular roll happens
    engine::Random mirror = ctx.random;
    rolls->DiceRoll(false, T::Bonus, 0, 0);
    // The first draw after the copy is already the face of die 0, so neither the incomplete forced
    // dice nor a luck test used up a number.
    EXPECT_EQ(Die(0).DiceValue, mirror.Range(1, 7));
    menu.on = false;
    menu.dice = {1, 1, 1, 1, 1};
    rolls->Roll();
    // Die 2 is still held at 4, so 1, 1, 4, 1, 1 is exactly what the forced faces would have
    // produced.
    EXPECT_NE(Faces(), (DiceFaces{1, 1, 4, 1, 1}));
    menu.on = true;
    SetCurrentPlayer(1);  // never for the opponent
    rolls->DiceRoll(false, T::Bonus, 0, 0);
    EXPECT_NE(Faces(), (DiceFaces{1, 1, 4, 1, 1}));
}

TEST_F(DiceRollSystemTest, LuckyRollReplacesOnlyBonusRolls) {
    FakeLuckyRoll lucky;
    rolls->_luckyRollController = &lucky;
    SetSwitches(true, true);
    ScoreFifties(0, 2);  // fixed faces bypass the cap
    rolls->Roll();
    EXPECT_EQ(lucky.checks, 0);
    rolls->BonusRoll();
    EXPECT_EQ(lucky.checks, 1);
    // Both 50s are on the card, so under the cap die 4 could not have shown a fifth 1.
    EXPECT_EQ(Faces(), (DiceFaces{1, 1, 1, 1, 1}));
    // The controller still agrees to a lucky roll here but offers no faces, so the bonus roll must
    // fall back to random ones.
    lucky.faces.clear();  // nothing possible: a plain roll
    engine::Random mirror = ctx.random;
    rolls->BonusRoll();
    EXPECT_EQ(Die(0).DiceValue, mirror.Range(1, 7));
    EXPECT_EQ(rolls->CurrentRoll(), 3);
}

TEST_F(DiceRollSystemTest, FixedRollSkipsHeldDiceZerosAndImpossibleFaces) {
    rolls->Roll(std::vector<int>{1, 2, 3, 4, 5}, false);
    Die(2).ToggleLock(true);
    Record();
    // Die 2 is held and keeps its 3, the 0 leaves die 1 at 2, and the 9 is logged and leaves die 3
    // at 4. Only dice 0 and 4 change and notify, followed by a single count.
    rolls->Roll(std::vector<int>{6, 0, 6, 9, 6}, true);
    EXPECT_EQ(Faces(), (DiceFaces{6, 2, 3, 4, 6}));
    EXPECT_EQ(events, (std::vector<std::string>{"die0=6", "die4=6", "count", "rolled"}));
    EXPECT_TRUE(world->Logged("ignores face 9", "Kestro"));
    // The flag decides whether holds are respected: with false the held die 2 is overwritten too.
    rolls->Roll(std::vector<int>{5, 5, 5}, false);  // shorter arrays touch only their dice, held or not
    EXPECT_EQ(Faces(), (DiceFaces{5, 5, 5, 4, 6}));
}

// Hands back the state it is given, so a toggle that goes through this configuration changes
// nothing.
class AnswerCurrentStateConfiguration : public DiceRollConfigurationBase {
  public:
    bool ToggleLock(DiceBehavior&, bool isLocked) override { return isLocked; }
};

TEST_F(DiceRollSystemTest, HoldsAndBlanksNotifyAsTheyShould) {
    std::vector<std::string> seen;
    auto lockSub =
        Die(1).OnDiceLockChanged.Add([&](const bool& v) { seen.push_back(v ? "lock" : "unlock"); });
    auto valueSub =
        Die(1).OnDiceValueChanged.Add([&](const int& v) { seen.push_back("value" + std::to_string(v)); });
    // Kept apart from the value subscription because the two ways to change a face notify
    // differently: rolling and blanking raise the changed event, while SetDiceValue raises only
    // the set event.
    auto setSub = Die(1).OnDiceValueSet.Add([&](const int& v) { seen.push_back("set" + std::to_string(v)); });
    rolls->Roll();
    Die(1).ToggleLock();
    EXPECT_TRUE(Die(1).IsLocked());
    Die(1).ToggleLock(true);  // unconditional: notifies again
    Die(1).Roll();            // held: nothing
    Die(1).Roll(0);           // blanking ignores the hold
    auto& quiet = registry.Create<AnswerCurrentStateConfiguration>("Test_QuietConfiguration");
    quiet._diceRollSystem = rolls;
    rolls->SetDiceRollConfiguration(&quiet);
    Die(1).ToggleLock();  // the configuration keeps the state: no notification
    rolls->ResetDiceConfiguration();
    EXPECT_EQ(rolls->DiceRollConfiguration(), config);
    Die(1).SetDiceValue(4);
    Die(1).SetDiceValue(8);  // a face no die has, from a damaged save
    EXPECT_EQ(Die(1).DiceValue, 0);
    ASSERT_EQ(seen.size(), 6u);
    // The first entry comes from a random roll, so only its kind is checked. The remaining five
    // are compared exactly.
    EXPECT_EQ(seen[0].rfind("value", 0), 0u);
    EXPECT_EQ((std::vector<std::string>(seen.begin() + 1, seen.end())),
              (std::vector<std::string>{"lock", "lock", "value0", "set4", "set0"}));
}

TEST_F(DiceRollSystemTest, ResetsBlankReleaseAndCount) {
    rolls->Roll();
    rolls->Roll();
    for (int i = 0; i < 5; ++i) Die(i).ToggleLock(true);
    int lockResets = 0;
    std::vector<bool> lockNotes;
    // Subscribed after the dice were held, so the lists contain only what Reset itself causes.
    auto a = rolls->onDiceLockReset.Add([&] { ++lockResets; });
    auto b = Die(0).OnDiceLockChanged.Add([&](const bool& v) { lockNotes.push_back(v); });
    rolls->SetRestartTurnsUsed(2);
    rolls->Reset();
    EXPECT_EQ(rolls->CurrentRoll(), 0);
    EXPECT_EQ(rolls->RestartTurnsUsed(), 0);
    // One event covers all five dice. A listener that follows only the lock event of a single die
    // does not learn of this release.
    EXPECT_EQ(lockResets, 1);
    EXPECT_TRUE(lockNotes.empty());  // released without per-die notification
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(Die(i).IsLocked());
        EXPECT_EQ(Die(i).DiceValue, 0);
    }
}

}  // namespace
}  // namespace kestro::testing

namespace kestro::testing {
namespace {

// Covers the queries that describe held dice, including how they treat repeated faces, free dice
// and an empty hold.
class DiceHeldQueriesTest : public DiceTest {};

TEST_F(DiceHeldQueriesTest, DescribeTheHeldDice) {
    Place({3, 3, 5, 3, 6}, {true, true, true, false, false});
    EXPECT_EQ(rolls->GetArrayWithLockedDice(), (std::array<int, 5>{3, 3, 5, 0, 0}));
    // Face f sets bit f - 1, so the held 3s and the 5 give bits 2 and 4, that is 0b10100. A
    // repeated face sets the same bit once, and zeros set none, as the next line shows.
    EXPECT_EQ(rolls->GetDiceLockedMask(), 0b10100);
    EXPECT_EQ(DiceRollSystem::GetDiceMaskFromArray(std::vector<int>{1, 0, 6, 6}), 0b100001);
    EXPECT_EQ(rolls->GetDifferentDiceLockedCount(), 2);
    EXPECT_EQ(rolls->GetMaxCountDiceLockedSameValue(), 2);
    EXPECT_EQ(rolls->GetCountDiceLockedSameValue(), 2);  // the held 3s; the held 5 is alone
    Place({3, 4, 5, 3, 6}, {true, true, true, false, false});
    // Counts held dice whose face also shows on another die, held or free. That differs from the
    // largest group of equal held dice, which leaves free dice out.
    EXPECT_EQ(rolls->GetCountDiceLockedSameValue(), 1);  // the held 3 matches a free one
    EXPECT_TRUE(rolls->IsDiceWithValueLocked(5));
    // A 6 lies on the table, but on a free die, so it does not count as held.
    EXPECT_FALSE(rolls->IsDiceWithValueLocked(6));
    Place({3, 4, 5, 3, 6});
    // With nothing held the counts are 0, even though two 3s are showing.
    EXPECT_EQ(rolls->GetMaxCountDiceLockedSameValue(), 0);
    EXPECT_EQ(rolls->GetDifferentDiceLockedCount(), 0);
}

}  // namespace
}  // namespace kestro::testing
