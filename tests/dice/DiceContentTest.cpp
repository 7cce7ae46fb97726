/*
 * Checks that the created dice content is wired together and configured as the game expects. The
 * first test inspects the finished fixture: back pointers, list sizes, rule order and scores. The
 * remote tests build the content themselves, because they need to set a remote value beforehand or
 * leave out the match wiring altogether.
 */
#include "DiceTestWorld.h"
#include "dice/DiceContent.h"
#include "foundation/ConfigurableVariables.h"

namespace kestro::testing {
namespace {

using T = DiceCombinationType;

class DiceContentTest : public DiceTest {};

TEST_F(DiceContentTest, WiresFiveDiceTheDefaultConfigurationAndThirteenRules) {
    // The sizes are asserted before the loops index into the lists.
    ASSERT_EQ(rolls->Dices.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Die(i).DiceIndex(), i);
        EXPECT_EQ(Die(i)._diceRollSystem, rolls);
    }
    EXPECT_EQ(rolls->MaxRolls, 3);
    EXPECT_EQ(rolls->DiceRollConfiguration(), config);
    EXPECT_EQ(config->_diceRollSystem, rolls);
    ASSERT_EQ(rolls->_scoreCalculations.size(), 13u);
    EXPECT_EQ(rolls->_combinationWeights.size(), 13u);
    for (int t = 0; t < 13; ++t) {
        // Each rule sits at the position of its category number, and its own combination carries
        // no face.
        EXPECT_EQ(rolls->_scoreCalculations[size_t(t)]->DiceCombination, DiceCombinationData(t, 0));
        EXPECT_EQ(rolls->_scoreCalculations[size_t(t)]->diceRollSystem, rolls);
    }
    // The authoring scores the rest of the game counts on.
    EXPECT_EQ(Rule(T::FullHouse).CalculateScore(DiceFaces{2, 2, 3, 3, 3}), 25);
    EXPECT_EQ(Rule(T::SmallStraight).CalculateScore(DiceFaces{3, 4, 5, 6, 1}), 30);
    EXPECT_EQ(Rule(T::LargeStraight).CalculateScore(DiceFaces{2, 3, 4, 5, 6}), 40);
    EXPECT_EQ(Rule(T::Kestro).CalculateScore(DiceFaces{5, 5, 5, 5, 5}), 50);
    // With every category open, the local player's 0.5 aims at the middle of the preference order.
    EXPECT_EQ(rolls->GetFirstCombinationToPlay(rolls->_scoreCalculations, 0.5f), T::Sixes);
    EXPECT_EQ(rolls->GetFirstCombinationToPlay(rolls->_scoreCalculations, 1.0f), T::Kestro);
}

// Starts without dice content, so each test controls what exists before CreateDiceContent and
// whether WireDiceMatch runs.
class DiceContentRemoteTest : public GameTest {};

TEST_F(DiceContentRemoteTest, CapSwitchesFollowRemoteConfig) {
    ctx.defaultRemoteConfig.SetActiveValue(dice_remote_keys::KestroLimitPerMatchPlayer, "false");
    StaticDiceGameplay gameplay(2);
    auto& current = registry.Create<IntVariable>("CurrentPlayer");
    CreateDiceContent(registry);
    WireDiceMatch(registry, current, gameplay);
    registry.EnableAll();
    auto& config = registry.Get<DiceRollConfigurationBase>(dice_assets::DefaultRollConfiguration);
    EXPECT_NE(dynamic_cast<BoolVariable_Configurable*>(config._kestroLimitPerMatchPlayer.get()), nullptr);
    EXPECT_FALSE(config._kestroLimitPerMatchPlayer->Value());
    EXPECT_TRUE(config._kestroLimitPerMatchBot->Value());  // no remote value: the default, on
    // Two 50s would reach the player's limit, so the false answer below comes from the switch
    // alone. For the bot, whose switch stays on, a single 50 is enough.
    gameplay.cards[0].ScoreData[DiceCombinationData(T::Kestro, 0)] = 50;
    gameplay.cards[0].ScoreData[DiceCombinationData(T::Chance, 0)] = 50;
    EXPECT_FALSE(config.CheckKestroLimit());
    current.SetValue(1);
    gameplay.cards[1].ScoreData[DiceCombinationData(T::Kestro, 0)] = 50;
    EXPECT_TRUE(config.CheckKestroLimit());
}

TEST_F(DiceContentRemoteTest, UnwiredDiceRollAsTheLocalPlayerWithoutCap) {
    CreateDiceContent(registry);
    registry.EnableAll();
    auto& rolls = registry.Get<DiceRollSystem>(dice_assets::DiceRollSystem);
    // No current player and no score cards have been wired here, yet a whole roll must work and
    // log no complaint about missing parts.
    rolls.Reset();
    rolls.Roll();
    EXPECT_EQ(rolls.CurrentRoll(), 1);
    for (int f : rolls.Faces()) EXPECT_TRUE(f >= 1 && f <= 6);
    EXPECT_FALSE(world->Logged("has no", "Kestro"));
}

}  // namespace
}  // namespace kestro::testing
