// The match screen follows what the match publishes: the roll and play buttons take taps exactly while
// the match allows them, in the same step as the match decides, and the board layout is the one the
// running mode names, even when the mode is set up behind another screen.
#include "match/MatchVariables.h"
#include "match/ui/MatchScreenWorld.h"

namespace kestro::testing {
namespace {

class MatchScreenBindings : public MatchScreenTest {
  protected:
    engine::Button& ButtonAt(const char* name) {
        return *Get(Bar() + name).GetComponent<engine::Button>();
    }
    AllowedVariable& rollAllowed = registry.Get<AllowedVariable>(match_assets::RollAllowed);
    AllowedVariable& playAllowed = registry.Get<AllowedVariable>(match_assets::PlayAllowed);
    const std::string chance = Screen() + "SoloLayout/SoloBoard/P0C0/chance";
};

TEST_F(MatchScreenBindings, TheRollAndPlayButtonsTakeTapsWhileTheMatchAllowsThem) {
    Start(match_assets::GameModeSolo);
    ASSERT_TRUE(Tap(Bar() + "FirstRollButton"));
    Settle();
    // Shown after the first roll: the roll allowed, the play button off until a category is selected.
    EXPECT_TRUE(ButtonAt("RollButton").interactable);
    EXPECT_TRUE(Visible(Bar() + "PlayButton"));
    EXPECT_FALSE(ButtonAt("PlayButton").interactable);
    ASSERT_TRUE(Tap(chance));
    EXPECT_TRUE(ButtonAt("PlayButton").interactable);

    // A write reaches the buttons at once, without a frame in between.
    rollAllowed.SetValue(false);
    EXPECT_FALSE(ButtonAt("RollButton").interactable);
    EXPECT_FALSE(Tap(Bar() + "RollButton"));
    EXPECT_EQ(rolls->CurrentRoll(), 1);
    rollAllowed.SetValue(true);
    playAllowed.SetValue(false);
    EXPECT_TRUE(ButtonAt("RollButton").interactable);
    EXPECT_FALSE(ButtonAt("PlayButton").interactable);
    playAllowed.SetValue(true);

    // A roll clears the selection and switches play off; the commit switches both off until the
    // next turn is handed over.
    ASSERT_TRUE(Tap(Bar() + "RollButton"));
    EXPECT_FALSE(ButtonAt("PlayButton").interactable);
    Settle();
    ASSERT_TRUE(Tap(chance));
    ASSERT_TRUE(Tap(Bar() + "PlayButton"));
    EXPECT_TRUE(hub->gameMode()->HandOverPending());
    EXPECT_FALSE(ButtonAt("RollButton").interactable);
    EXPECT_FALSE(ButtonAt("PlayButton").interactable);
    Settle();
    ASSERT_TRUE(Tap(Bar() + "FirstRollButton"));
    Settle();
    EXPECT_TRUE(ButtonAt("RollButton").interactable);
}

TEST_F(MatchScreenBindings, TheLayoutIsTheRunningModesEvenWhenSetUpBehindAnotherScreen) {
    Start(match_assets::GameModeSolo);
    EXPECT_TRUE(Visible(Screen() + "SoloLayout"));
    EXPECT_FALSE(Visible(Screen() + "VersusLayout"));
    registry.Get<UIState>(assets::HomeState).Activate();
    world->Advance(0.5);
    ASSERT_EQ(Focus(), assets::HomeState);
    // Behind the home screen the layouts follow at once, so the boards a set-up speaks to are in place.
    auto& layout = registry.Get<MatchLayoutVariable>(match_assets::ActiveLayout);
    layout.SetValue(MatchLayout::Opponent);
    EXPECT_FALSE(Get(Screen() + "SoloLayout").ActiveSelf());
    EXPECT_TRUE(Get(Screen() + "VersusLayout").ActiveSelf());
    for (const char* mode : {match_assets::GameModeSolo, match_assets::GameModeLocal,
                             match_assets::GameModeTriples, match_assets::GameModeBot}) {
        SCOPED_TRACE(mode);
        Start(mode);
        const bool solo = mode == match_assets::GameModeSolo || mode == match_assets::GameModeTriples;
        EXPECT_EQ(Visible(Screen() + "SoloLayout"), solo);
        EXPECT_EQ(Visible(Screen() + "VersusLayout"), !solo);
        registry.Get<UIState>(assets::HomeState).Activate();
        world->Advance(0.5);
    }
}

}  // namespace
}  // namespace kestro::testing
