// The guided match's dice rules over the real dice: scripted faces, holds only where the next scripted
// roll keeps a die, a roll only with exactly those held, and the target row only after the last roll.
#include <gtest/gtest.h>

#include "dice/DiceTestWorld.h"
#include "tutorial/TutorialDiceRollConfiguration.h"
#include "tutorial/TutorialSystem.h"

namespace kestro::testing {
namespace {

using T = DiceCombinationType;

class TutorialDiceRulesTest : public DiceTest {
  protected:
    TutorialSystem* system = nullptr;
    TutorialDiceRollConfiguration* rules = nullptr;
    int wrongRolls = 0;
    Subscription wrongSub;

    void SetUp() override {
        DiceTest::SetUp();
        system = &registry.Create<TutorialSystem>("Test_Tutorial");
        rules = &registry.Create<TutorialDiceRollConfiguration>("Test_TutorialRules");
        rules->_tutorialSystem = system;
        rules->_diceRollSystem = rolls;
        rules->_gameplayHandler = config->_gameplayHandler.get();
        rules->_currentPlayer = config->_currentPlayer.get();
        rules->_onWrongRoll = config->_onWrongRoll.get();
        rules->_kestroLimitPerMatchPlayer = config->_kestroLimitPerMatchPlayer.get();
        rules->_kestroLimitPerMatchBot = config->_kestroLimitPerMatchBot.get();
        rules->checkLuck = false;
        // Step 0: two scripted rolls keeping dice 0, 1 and 3, target four of a kind; step 1: a tooltip.
        auto dice = std::make_unique<TutorialStepDice>();
        dice->diceRolls = {DiceRoll{{6, 6, 2, 6, 3}}, DiceRoll{{-1, -1, 6, -1, 1}}};
        dice->diceCombinationType = T::FourOfAKind;
        system->tutorialSteps.push_back(std::move(dice));
        system->tutorialSteps.push_back(std::make_unique<TutorialStepTooltip>());
        rolls->SetDiceRollConfiguration(rules);
        wrongSub = config->_onWrongRoll->Subscribe([this] { ++wrongRolls; });
    }
    std::array<bool, 5> Held() const {
        std::array<bool, 5> h{};
        for (int i = 0; i < 5; ++i) h[size_t(i)] = rolls->Dices[size_t(i)]->IsLocked();
        return h;
    }
    void TapAll() {
        for (int i = 0; i < 5; ++i) Die(i).ToggleLock();
    }
};

TEST_F(TutorialDiceRulesTest, AScriptedTurnRollsItsFacesAndHoldsOnlyTheKeptDice) {
    // Before the first roll no die can be held, and the roll may come.
    TapAll();
    EXPECT_EQ(Held(), (std::array<bool, 5>{}));
    EXPECT_TRUE(rules->CanRoll());
    rolls->Roll();
    EXPECT_EQ(rolls->Faces(), (DiceFaces{6, 6, 2, 6, 3}));
    EXPECT_FALSE(rules->CheckCalculation(Rule(T::FourOfAKind))) << "not before the last scripted roll";

    TapAll();
    EXPECT_EQ(Held(), (std::array<bool, 5>{true, true, false, true, false}));
    TapAll();  // a held die stays held
    EXPECT_EQ(Held(), (std::array<bool, 5>{true, true, false, true, false}));
    EXPECT_TRUE(rules->CanRoll());
    rolls->Roll();
    EXPECT_EQ(rolls->Faces(), (DiceFaces{6, 6, 6, 6, 1}));

    // After the last scripted roll: no hold changes, no third roll, the target row alone.
    TapAll();
    EXPECT_EQ(Held(), (std::array<bool, 5>{true, true, false, true, false}));
    EXPECT_FALSE(rules->CanRoll());
    EXPECT_EQ(rolls->CurrentRoll(), 2);
    EXPECT_TRUE(rules->CheckCalculation(Rule(T::FourOfAKind)));
    EXPECT_FALSE(rules->CheckCalculation(Rule(T::Sixes)));
    EXPECT_EQ(wrongRolls, 0);
}

// Each operation's answer on each kind of step, as one table.
TEST_F(TutorialDiceRulesTest, EachRuleOnADiceStepATooltipStepAndPastTheList) {
    struct Case {
        const char* name;
        int step;
        int rollsMade;
        std::array<bool, 5> held;
        bool canRoll;
        bool toggledDie2;  // the new hold of die 2, currently free, when tapped
        bool toggledDie0;  // the new hold of die 0, currently as in `held`
        bool fourOfAKind, sixes;
    };
    const Case cases[] = {
        {"dice step, before the first roll", 0, 0, {}, true, false, false, false, false},
        {"dice step, kept dice held",
         0,
         1,
         {true, true, false, true, false},
         true,
         false,
         true,
         false,
         false},
        {"dice step, one kept die free",
         0,
         1,
         {true, false, false, true, false},
         false,
         false,
         true,
         false,
         false},
        {"dice step, a wrong die held",
         0,
         1,
         {true, true, false, true, true},
         false,
         false,
         true,
         false,
         false},
        {"dice step, after the last roll",
         0,
         2,
         {true, true, false, true, false},
         false,
         false,
         true,
         true,
         false},
        {"tooltip step", 1, 1, {}, true, false, false, true, true},
        {"past the list", 2, 1, {true, true, false, true, false}, true, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        system->currentStep = c.step;
        Place({6, 6, 2, 6, 3}, c.held);
        rolls->SetCurrentRoll(c.rollsMade);
        EXPECT_EQ(rules->CanRoll(), c.canRoll);
        EXPECT_EQ(rules->ToggleLock(Die(2), false), c.toggledDie2);
        EXPECT_EQ(rules->ToggleLock(Die(0), c.held[0]), c.toggledDie0);
        EXPECT_EQ(rules->CheckCalculation(Rule(T::FourOfAKind)), c.fourOfAKind);
        EXPECT_EQ(rules->CheckCalculation(Rule(T::Sixes)), c.sixes);
    }
    EXPECT_EQ(wrongRolls, 0) << "a refused scripted roll raises no wrong-roll event";
    // Past the list, all five held: the default refusal with its event.
    system->currentStep = 2;
    Place({6, 6, 2, 6, 3}, {true, true, true, true, true});
    EXPECT_FALSE(rules->CanRoll());
    EXPECT_EQ(wrongRolls, 1);
}

}  // namespace
}  // namespace kestro::testing
