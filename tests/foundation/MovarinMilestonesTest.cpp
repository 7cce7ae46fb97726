// Rewards-app milestones: which categories the local player's commits report, the bonus, and the
// level end; nothing for the other player.
#include "shell/ProgressTestWorld.h"

namespace kestro::testing {
namespace {

using T = DiceCombinationType;

class MovarinMilestonesTest : public ProgressTest {
  protected:
    MovarinMilestonesHandler* handler = nullptr;
    void SetUp() override {
        ProgressTest::SetUp();
        handler = &registry.Get<MovarinMilestonesHandler>(progress_assets::MovarinMilestonesHandler);
    }
};

TEST_F(MovarinMilestonesTest, CategoryMilestonesFollowTheCategorysOwnScore) {
    struct Case {
        std::array<int, 5> faces;
        T category;
        const char* milestone;  // null: none
    };
    const Case cases[] = {
        {{3, 3, 3, 1, 2}, T::ThreeOfAKind, movarin_milestones::GoodDiceRoll},
        {{4, 4, 4, 4, 2}, T::FourOfAKind, movarin_milestones::GoodDiceRoll},
        {{2, 2, 5, 5, 5}, T::FullHouse, movarin_milestones::GoodDiceRoll},
        {{1, 2, 3, 4, 6}, T::SmallStraight, movarin_milestones::GoodDiceRoll},
        {{2, 3, 4, 5, 6}, T::LargeStraight, movarin_milestones::GoodDiceRoll},
        {{6, 6, 6, 6, 6}, T::Kestro, movarin_milestones::KestroDiceRoll},
        // A five of a kind scored elsewhere is judged by that category.
        {{6, 6, 6, 6, 6}, T::FourOfAKind, movarin_milestones::GoodDiceRoll},
        {{1, 2, 3, 5, 5}, T::ThreeOfAKind, nullptr},
        {{1, 2, 3, 5, 5}, T::Kestro, nullptr},
        {{6, 6, 6, 6, 6}, T::Chance, nullptr},
        {{6, 6, 6, 6, 6}, T::Sixes, nullptr},
        {{1, 1, 1, 1, 1}, T::Aces, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.category));
        bridges->milestones.clear();
        rolls->Roll(std::span<const int>(c.faces), false);
        handler->SendCombinationPlayMilestoneEvent(Rule(c.category));
        EXPECT_EQ(bridges->milestones, c.milestone ? Names{c.milestone} : Names{});
    }
}

TEST_F(MovarinMilestonesTest, OnlyTheLocalPlayersCommitsAndBonusReport) {
    Start(*localMode);
    for (size_t i = 0; i < 13; ++i) {
        PlayTurn(kWeakScript[i].faces, kWeakScript[i].category);  // local player: nothing worth a milestone
        PlayTurn(kScript[i].faces, kScript[i].category);          // second player: strong, but not local
    }
    ASSERT_EQ(matchesCompleted, 1);
    // Only the level end, and the local two-player mode always reports a win.
    EXPECT_EQ(bridges->milestones, (Names{movarin_milestones::LevelWin}));
}

TEST_F(MovarinMilestonesTest, ScriptedMatchReportsEachStrongCommitAndTheBonus) {
    Start(*soloMode);
    for (const auto& step : kScript) PlayTurn(step.faces, step.category);
    ASSERT_EQ(matchesCompleted, 1);
    const Names expected = {
        "bonus_points_achieved",  // after Sixes
        "kestro_dice_roll",       // five of a kind
        "good_dice_roll",         // five sixes in Four of a kind
        "good_dice_roll",         // straights, full house, three of a kind
        "good_dice_roll",        "good_dice_roll", "good_dice_roll", "level_win",
    };
    EXPECT_EQ(bridges->milestones, expected);
}

TEST_F(MovarinMilestonesTest, LevelEndByStatus) {
    for (auto [status, milestone] :
         {std::pair{"win", "level_win"}, {"lose", "level_lost"}, {"draw", "level_lost"}}) {
        bridges->milestones.clear();
        handler->SendLevelEndMilestoneEvent(status);
        EXPECT_EQ(bridges->milestones, Names{milestone}) << status;
    }
}

TEST_F(MovarinMilestonesTest, WithoutTheBridgeNothingHappens) {
    auto fresh = std::make_unique<TestWorld>();
    auto& lone = fresh->registry.Create<MovarinMilestonesHandler>("MovarinMilestonesHandler");
    EXPECT_NO_THROW(lone.SendLevelEndMilestoneEvent("win"));
    EXPECT_TRUE(fresh->crash.exceptions.empty());
}

}  // namespace
}  // namespace kestro::testing
