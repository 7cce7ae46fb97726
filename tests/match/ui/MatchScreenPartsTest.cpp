// The match screen's pieces at their edges: the dice view's input block, the section counter, the roll
// pips, the action area's states and boosters, the quit route and the free-dice reward.
#include <array>

#include "economy/CurrencyGrant.h"
#include "economy/KestroResource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "foundation/StorageSystem.h"
#include "foundation/ProcessesVariable.h"
#include "match/ui/DiceController.h"
#include "match/ui/MatchScreenWorld.h"
#include "match/ui/TotalScoreUIBehavior.h"
#include "match/ui/UI_BonusRollButton.h"
#include "match/ui/UI_FreeDiceButton.h"
#include "match/ui/UI_GameplayButtonsHandler.h"

namespace kestro::testing {
namespace {

// Drives the match screen through its real buttons and reads the components' own fields to check
// what lies between two taps. Most tests enter a mode with Start, tap, then call Settle, which
// runs until the input block is zero and no hand-over is pending. A test that looks at dice still
// spinning advances the world by hand instead. The reward test skips Start and wires its own
// button, resource and display, so its numbers do not depend on a match.
class MatchScreenParts : public MatchScreenTest {
  protected:
    std::vector<DiceController*> Set(int player) {
        return Get(Screen() + "DiceTray/Set" + std::to_string(player))
            .GetComponentsInChildren<DiceController>(true);
    }
    UI_GameplayButtonsHandler& Handler() {
        return *Get(Screen() + "BottomBar").GetComponent<UI_GameplayButtonsHandler>();
    }
    // The first roll has its own button, so the loop starts at 1: RollTo(3) taps FirstRollButton
    // once and RollButton twice. Each roll settles before the next tap, because a tap on a blocked
    // button does nothing and is not reported here.
    void RollTo(int rolls) {
        Tap(Bar() + "FirstRollButton");
        Settle();
        for (int i = 1; i < rolls; ++i) {
            Tap(Bar() + "RollButton");
            Settle();
        }
    }
};

TEST_F(MatchScreenParts, ARollAgainMidSpinLeavesNoInputBlockBehind) {
    Start(match_assets::GameModeSolo);
    Tap(Bar() + "FirstRollButton");
    // A short step rather than Settle, which would return only after the block had dropped to
    // zero.
    world->Advance(0.05);
    EXPECT_EQ(inputBlocked->Value(), 5);  // one unit per spinning die
    // A second roll while every die still spins (as the developer menu's own roll can).
    const std::array<int, 5> faces{2, 2, 3, 3, 3};
    rolls->Roll(faces, false);
    world->Advance(0.05);
    // Still 5, not 10: a die that already holds its unit must not take another, or the block could
    // stay above zero after the dice rest.
    EXPECT_EQ(inputBlocked->Value(), 5);
    Settle();
    EXPECT_EQ(inputBlocked->Value(), 0);
    for (DiceController* die : Set(0)) {
        EXPECT_FALSE(die->isRolling);
        // Compared with the die's own value, so a face left over from the interrupted first roll
        // would show up.
        EXPECT_EQ(die->ShownFace(), die->_diceBehavior->DiceValue);
    }
}

TEST_F(MatchScreenParts, ABlankDieAppearsFromAboveItsHolderAndTheOpponentsDiceNeverBlockInput) {
    Start(match_assets::GameModeBot);
    DiceController& first = *Set(0)[0];
    EXPECT_TRUE(first._inactive);
    Tap(Bar() + "FirstRollButton");
    world->Frames(1);
    EXPECT_TRUE(first._mesh->ActiveSelf());
    EXPECT_GT(first._parent->rect.anchoredPosition.y, 0.f);  // still above its holder
    Settle();
    EXPECT_FLOAT_EQ(first._parent->rect.anchoredPosition.y, 0.f);
    Tap(Screen() + "VersusLayout/VersusBoard/P0C0/chance");
    Tap(Bar() + "PlayButton");
    bool opponentRolled = false;
    // At most 400 steps of 0.02, eight seconds. The second half of the condition keeps the loop
    // going until the opponent has been seen rolling; the first then waits for the turn to come
    // back.
    for (int i = 0; i < 400 && (currentPlayer->Value() == 1 || !opponentRolled); ++i) {
        world->Advance(0.02);
        for (DiceController* die : Set(1)) {
            opponentRolled = opponentRolled || die->isRolling;
            EXPECT_FALSE(die->HoldsInputBlock());
        }
    }
    // Without a roll by the opponent, the checks on its dice in the loop would prove nothing.
    EXPECT_TRUE(opponentRolled);
}

TEST_F(MatchScreenParts, TheSectionCounterGuardsAThresholdOfZero) {
    struct Case {
        int section, threshold;
        float fill;
    } cases[] = {{0, 63, 0.f}, {42, 63, 42.f / 63.f}, {84, 63, 84.f / 63.f},
                 {0, 0, 1.f},  {12, 0, 1.f},          {5, -3, 1.f}};
    // A threshold of zero or less gives a full bar, even for a section of 0, and avoids the
    // division. Above the threshold the target is not capped: 84 of 63 gives 1.333.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.section) + "/" + std::to_string(c.threshold));
        EXPECT_FLOAT_EQ(UI_SectionScore::FillTarget(c.section, c.threshold), c.fill);
    }
    Start(match_assets::GameModeSolo);
    EXPECT_EQ(Get(Screen() + "SoloLayout/SoloBoard/P0C0/Section").GetComponent<engine::Text>()->text(),
              "0/63");
}

TEST_F(MatchScreenParts, TheRollPipsCountDownWhateverMaxRollsSays) {
    // Set before Start, so the screen is built with a maximum that does not match its two pips.
    rolls->MaxRolls = 5;
    Start(match_assets::GameModeSolo);
    const std::string pips = Bar() + "RollButton/";
    const int filled[] = {2, 1, 0};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        rolls->SetCurrentRoll(r);
        int n = 0;
        for (int i = 0; i < 2; ++i) {
            n += Get(pips + "Pip_" + std::to_string(i)).ActiveSelf();
            // Each position shows exactly one of its two images, filled or empty.
            EXPECT_NE(Get(pips + "Pip_" + std::to_string(i)).ActiveSelf(),
                      Get(pips + "PipEmpty_" + std::to_string(i)).ActiveSelf());
        }
        // Roll 1 leaves two pips filled, roll 2 one and roll 3 none, although MaxRolls is 5.
        EXPECT_EQ(n, filled[r - 1]);
    }
}

TEST_F(MatchScreenParts, TheActionAreaOffersTheBonusRollOnceThenFallsThrough) {
    using S = UI_GameplayButtonsHandler::RollButtonState;
    registry.Get<BoolVariable>(match_screen_assets::FreeBonusRoll).SetValue(true);
    auto& offer = registry.Get<BoolVariable>(match_screen_assets::OutOfDiceOfferEnabled);
    Start(match_assets::GameModeSolo);
    // With no dice and the offer on, the end of the turn offers more rolls first; the offer's time
    // counts from when it was left.
    RollTo(3);
    EXPECT_EQ(Handler()._state, S::GetMoreRolls);
    EXPECT_TRUE(Visible(Bar() + "GetMoreRollsButton"));
    // The clock moves before the offer is switched off, so the stored date can only match if it is
    // taken on leaving the offer, not when the offer appeared.
    clock.SetSeconds(100000);
    offer.SetValue(false);
    Handler().UpdateView();
    EXPECT_EQ(registry.Get<DateTimeVariable>(match_screen_assets::ShownOutOfDiceDate).Value().unixSeconds,
              100000);
    rolls->DiceReset();
    EXPECT_EQ(Handler()._state, S::FirstRoll);
    EXPECT_FALSE(Visible(Bar() + "PlayButton"));
    // Two rolls leave the ordinary roll available; the third, tapped below, uses it up and, with
    // the offer now off, brings up the bonus roll.
    RollTo(2);
    EXPECT_EQ(Handler()._state, S::Roll);
    EXPECT_TRUE(Visible(Bar() + "PlayButton"));
    Tap(Bar() + "RollButton");
    Settle();
    EXPECT_EQ(Handler()._state, S::BonusRoll);
    EXPECT_TRUE(Visible(Bar() + "BonusRollButton"));
    EXPECT_FALSE(Visible(Bar() + "RollButton"));
    // The free bonus roll: no dice spent, the flag used, one more roll.
    ASSERT_TRUE(Tap(Bar() + "BonusRollButton"));
    EXPECT_FALSE(registry.Get<BoolVariable>(match_screen_assets::FreeBonusRoll).Value());
    Tap(Bar() + "BonusRollButton");  // the input block holds a second click off
    Settle();
    // Three ordinary rolls plus one bonus; a second click that got through would make it 5.
    EXPECT_EQ(rolls->CurrentRoll(), 4);
    EXPECT_EQ(registry.Get<IntVariable>(match_assets::BonusRollsApplied).Value(), 1);
    EXPECT_EQ(Handler()._state, S::RestartTurn);
    // The free restart is not set and there are no dice: the restart leads to the shop, nothing rolls.
    Tap(Bar() + "RestartTurnButton");
    EXPECT_EQ(rolls->CurrentRoll(), 4);
    registry.Get<BoolVariable>(match_screen_assets::FreeRestartTurn).SetValue(true);
    Tap(Bar() + "RestartTurnButton");
    Settle();
    // The restart rolls at once, so the count goes from 4 to 1 rather than to 0.
    EXPECT_EQ(rolls->CurrentRoll(), 1);
    EXPECT_EQ(rolls->RestartTurnsUsed(), 1);
    EXPECT_FALSE(registry.Get<BoolVariable>(match_screen_assets::FreeRestartTurn).Value());
}

TEST_F(MatchScreenParts, TheLocalTwoPlayerModeNeverOffersBoosters) {
    using S = UI_GameplayButtonsHandler::RollButtonState;
    Start(match_assets::GameModeLocal);
    RollTo(3);
    // After three rolls the state stays at Roll with the button visible but disabled, where solo
    // mode moves on to an offer.
    EXPECT_EQ(Handler()._state, S::Roll);
    EXPECT_TRUE(Visible(Bar() + "RollButton"));
    EXPECT_FALSE(Get(Bar() + "RollButton").GetComponent<engine::Button>()->interactable);
}

TEST_F(MatchScreenParts, QuittingAsksFirstThenGoesHome) {
    Start(match_assets::GameModeSolo);
    int quits = 0;
    auto sub = registry.Get<SimpleEvent>(match_screen_assets::OnGameplayQuit).Subscribe([&] { ++quits; });
    ASSERT_TRUE(Tap(Screen() + "BackButton"));
    world->Advance(0.3);
    EXPECT_EQ(Focus(), match_screen_assets::QuitGamePopupState);
    ASSERT_TRUE(Tap("QuitPopupCanvas/QuitGamePopup/Content/QuitCancel"));
    world->Advance(0.3);
    EXPECT_EQ(Focus(), match_screen_assets::GameplayState);
    // Cancelling closes the popup without raising the quit event; only the confirmed second visit
    // counts.
    EXPECT_EQ(quits, 0);
    Tap(Screen() + "BackButton");
    world->Advance(0.3);
    ASSERT_TRUE(Tap("QuitPopupCanvas/QuitGamePopup/Content/QuitConfirm"));
    world->Advance(0.3);
    EXPECT_EQ(Focus(), assets::HomeState);
    EXPECT_EQ(quits, 1);
    // Quitting returns the local dice to the blank state they have before a first roll.
    for (DiceController* die : Set(0)) EXPECT_TRUE(die->_inactive);
}

TEST_F(MatchScreenParts, FreeDiceHoldInputFromBeforeTheFlyInUntilTheyLand) {
    auto& dice = registry.Create<KestroResource>("TestDice");
    auto& processes = registry.Create<ProcessesVariable>("TestProcesses");
    auto& fly = registry.Create<PlayCurrencyAnimationEvent>("TestFly");
    // Starting at 4 with a reward of 5 makes the halfway point 2.5, which exposes the rounding of
    // the shown number.
    dice.SetValue(4);
    engine::Node& popupNode = scene.Root().AddChild("Popup");
    auto& popup = popupNode.AddComponent<UI_FreeDicePopupBehaviour>();
    popup.PopupData.diceAmount = 5;
    popup.PopupData.resourceSource = "free_dice_popup";
    engine::Node& buttonNode = popupNode.AddChild("FreeDice");
    buttonNode.AddComponent<engine::Button>();
    auto& button = buttonNode.AddComponent<UI_FreeDiceButton>();
    button._diceResource = &dice;
    button._globalInputBlocked = &processes;
    button._onPlayCoinsAnimation = &fly;
    button._uiSystem = ui;
    auto& grant = registry.Create<CurrencyGrant>("TestGrant");
    grant._storageSystem = &registry.Create<StorageSystem>("TestStorage");
    button._currencyGrant = &grant;
    auto& granted = registry.Create<IntVariable>("TestFreeDiceGranted");
    button._freeDiceGranted = &granted;
    auto& display = registry.Create<ResourcesCollectionHandler>("TestDisplay");
    display._resources = {&dice};
    display.OnEnable();
    button._resourcesCollectionHandler = &display;

    // The flight's callbacks are kept, so the test decides when it progresses and when it lands.
    std::function<void()> land;
    std::function<void(float)> progress;
    // No real hold is negative, so -1 remains if the fly-in event is never raised.
    int heldAtStart = -1;
    auto sub = fly.Subscribe([&](const PlayCurrencyAnimationData& r) {
        // Read inside the callback, since the hold has to be in place before the flight is
        // requested.
        heldAtStart = processes.HeldAmount(UI_FreeDiceButton::kProcessName);
        land = r.onComplete;
        progress = r.onProgressChanged;
    });
    button.Reward();
    EXPECT_EQ(heldAtStart, 1);
    EXPECT_FALSE(buttonNode.ActiveSelf());
    // Credited at once with its record; only the shown number follows the flight.
    EXPECT_EQ(dice.Value(), 9);
    // Counts rewards, not dice: 1 after five dice, and 2 after the second reward.
    EXPECT_EQ(granted.Value(), 1);
    progress(0.5f);
    EXPECT_EQ(display.GetDisplayValue(dice), 6);  // 4 + round-half-even(2.5)
    progress(1.4f);
    // Progress past the end is capped: 1.4 of 5 would show 11, but the display stops at 9.
    EXPECT_EQ(display.GetDisplayValue(dice), 9);
    land();
    // Landing ends the animation and releases the hold but adds no dice, as the balance was
    // credited at the start.
    EXPECT_EQ(dice.Value(), 9);
    EXPECT_FALSE(display.IsAnimationInProgress(dice));
    EXPECT_EQ(processes.HeldAmount(UI_FreeDiceButton::kProcessName), 0);
    // The button stays hidden 0.2 seconds after landing and is back by 0.3.
    world->Advance(0.2);
    EXPECT_FALSE(buttonNode.ActiveSelf());
    world->Advance(0.1);
    EXPECT_TRUE(buttonNode.ActiveSelf());

    // A fly-in that lands inside the raise still finds the hold to release.
    auto instant = fly.Subscribe([&](const PlayCurrencyAnimationData& r) { r.onComplete(); });
    // Drops the recording listener, so only the one that completes immediately answers the next
    // reward.
    sub.Reset();
    button.Reward();
    // If the hold were taken after the event was raised, this completion would come too early to
    // release it and input would stay blocked.
    EXPECT_EQ(processes.HeldAmount(UI_FreeDiceButton::kProcessName), 0);
    EXPECT_TRUE(processes.IsEmpty());
    EXPECT_EQ(dice.Value(), 14);
    EXPECT_EQ(granted.Value(), 2);
}

}  // namespace
}  // namespace kestro::testing
