// The animated reward granter and the chest view in the running game, booted to home: a grant of 50
// coins and 5 dice flies into the bar with input blocked until its last line lands, then chests are
// doubled and collected through their buttons. The pictures of the flight and of the chest are kept in
// the temporary folder's kestro-e2e-pictures for a look.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "e2e/HomeGameTest.h"
#include "economy/ChestData.h"
#include "economy/CurrencyIcons.h"
#include "economy/EconomyContent.h"
#include "economy/KestroResource.h"
#include "economy/NoAdsTimeFormatter.h"
#include "economy/RewardGrantRequest.h"
#include "economy/UI_AnimatedRewardGranter.h"
#include "economy/UI_ChestOpeningAnimationKestro.h"
#include "economy/UI_ResourceItem.h"
#include "engine/Ads.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/scene/Graphic.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/FoundationContent.h"
#include "foundation/Localization.h"
#include "foundation/ProcessesVariable.h"
#include "shell/HomeModeContent.h"

namespace kestro {
namespace {

// Two views of the same balance are compared throughout: the resource's value, which changes as
// soon as a grant is made, and the text on home's currency bar, which follows as the icons land. A
// check on one says nothing about the other.
class RewardGrantE2ETest : public testing::HomeGameTest {
  protected:
    // Both stay null until SetUp has found them in the game's registry, which hands out references
    // and keeps the objects.
    KestroResource* coins = nullptr;
    KestroResource* dice = nullptr;

    RewardGrantE2ETest() : HomeGameTest("granter") {}
    void SetUp() override {
        HomeGameTest::SetUp();
        // A fatal assertion leaves just the function it stands in, so a failed boot still returns
        // here; without this check the lookups below would go through a game that did not start.
        if (HasFatalFailure()) return;
        coins = &game->Registry().Get<KestroResource>(economy_assets::Coins);
        dice = &game->Registry().Get<KestroResource>(economy_assets::Dice);
    }
    ProcessesVariable& Processes() { return game->Registry().Get<ProcessesVariable>(assets::Processes); }
    IntVariable& Record(const char* name) { return game->Registry().Get<IntVariable>(name); }
    // A missing node or text gives "(none)", so a comparison fails with a readable value instead
    // of a null access.
    std::string HomeDice() {
        engine::Node* n = engine::ScriptDriver::FindTarget(
            game->Scene(), "HomeScreen/Content/CurrencyBar/DiceContainer/DiceCount");
        auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "(none)";
    }
    // Steps a tenth of a second at a time until `done`, checking at each step that a tap on home does
    // nothing meanwhile; false when it takes longer than `seconds`.
    bool BlockedUntil(const bool& done, double seconds) {
        // The flag comes in by reference: the grant's callback sets it while Play runs the loop,
        // and the next pass sees it. At 0.1 s a pass, a limit of 10 seconds makes about a hundred
        // passes.
        for (double t = 0; t < seconds; t += 0.1) {
            // Tested before the expectations, because input may rightly be free once the callback
            // has run.
            if (done) return true;
            EXPECT_FALSE(Processes().IsEmpty()) << "input is free before the last line has landed";
            // The roll button belongs to the match screen, so its absence shows that the tap on
            // the mode button started no match.
            EXPECT_EQ(Play("tap ModeSolo\nwait 0.1s\nexpect-not FirstRollButton\n"), 0) << log.str();
        }
        // The callback may have run during the last wait, after the loop's last look at the flag.
        return done;
    }
};

TEST_F(RewardGrantE2ETest, AGrantFliesIntoTheBarWithInputBlockedUntilItsLastLineLands) {
    const int coins0 = coins->Value(), dice0 = dice->Value();
    // The callback writes to this local, so the test has to stay in scope until the grant has
    // landed; BlockedUntil waits for that.
    bool granted = false;
    game->Registry()
        .Get<RewardGrantRequestEvent>(economy_assets::RewardGrantRequest)
        .Invoke({{{economy_items::Coins, 50}, {economy_items::Dice, 5}},
                 "test_grant",
                 &Record(economy_assets::TestGrantLinesGranted),
                 [&] { granted = true; }});
    // Credited and recorded at once; the bar still shows the old balance.
    EXPECT_EQ(coins->Value(), coins0 + 50);
    EXPECT_EQ(dice->Value(), dice0 + 5);
    // The record counts lines, not units: 50 coins and 5 dice add 2.
    EXPECT_EQ(Record(economy_assets::TestGrantLinesGranted).Value(), 2);
    // One hold covers the whole request, however many lines it has.
    EXPECT_EQ(Processes().HeldAmount(UI_AnimatedRewardGranter::kProcessName), 1);
    // The time is picked inside the flight: the first coin particle already exists, while no die
    // has reached the bar yet, which the next check needs.
    ASSERT_EQ(
        Play("wait 0.45s\nexpect CoinsFlyIn/Particle_0\nscreenshot " + Picture("grant_flying.png") + "\n"), 0)
        << log.str();
    EXPECT_EQ(HomeDice(), std::to_string(dice0)) << "the bar counts only as the dice land";
    EXPECT_TRUE(BlockedUntil(granted, 10));
    // The granter's own hold is gone as soon as the callback has run. That no other process holds
    // input is checked after a further 0.7 s.
    EXPECT_EQ(Processes().HeldAmount(UI_AnimatedRewardGranter::kProcessName), 0);
    EXPECT_EQ(Play("wait 0.7s\n"), 0) << log.str();
    EXPECT_TRUE(Processes().IsEmpty());
    EXPECT_EQ(HomeDice(), std::to_string(dice0 + 5));
    EXPECT_EQ(coins->Value(), coins0 + 50) << "the landing writes no balance";

    // A currency without a fly-in: its big icon pops up, wiggles and flies to where its counter would be.
    KestroResource& tickets = game->Registry().Get<KestroResource>(economy_assets::Tickets);
    const int tickets0 = tickets.Value();
    bool ticketsGranted = false;
    game->Registry()
        .Get<RewardGrantRequestEvent>(economy_assets::RewardGrantRequest)
        .Invoke({{{economy_items::Tickets, 2}},
                 "test_grant",
                 &Record(economy_assets::TestGrantLinesGranted),
                 [&] { ticketsGranted = true; }});
    EXPECT_EQ(tickets.Value(), tickets0 + 2);
    // A second after the request the icon is still on screen, so the wait for the landing below
    // starts with the animation under way.
    ASSERT_EQ(Play("wait 1s\nexpect RewardIcon_tickets\nscreenshot " + Picture("grant_icon.png") + "\n"), 0)
        << log.str();
    EXPECT_TRUE(BlockedUntil(ticketsGranted, 5));
    // One frame is allowed for the icon's node to leave the scene after the callback.
    EXPECT_EQ(Play("wait 1f\nexpect-not RewardIcon_tickets\n"), 0) << log.str();
    // The record runs on across grants: 2 lines from the first request and 1 from this one.
    EXPECT_EQ(Record(economy_assets::TestGrantLinesGranted).Value(), 3);

    // The counterpart of the taps in BlockedUntil: the same tap now opens the match, so they
    // failed because of the block and not because of a wrong target.
    EXPECT_EQ(Play("wait 0.7s\ntap ModeSolo\nwaitfor FirstRollButton 5\n"), 0) << log.str();
}

// Four chests are opened one after another in one game, so the record and the list of shown ads
// carry over from block to block. Moving or removing a block changes the numbers that later ones
// expect.
TEST_F(RewardGrantE2ETest, AChestIsDoubledOrCollectedThroughItsButtonsAndClosesOnceItsLinesHaveLanded) {
    ChestOpenEvent& open = game->Registry().Get<ChestOpenEvent>(economy_assets::ChestOpen);
    IntVariable& record = Record(economy_assets::ChestLinesGranted);
    const std::vector<ItemEntry> lines = {{economy_items::Coins, 100}, {economy_items::Dice, 5}};

    // Doubled: the rewarded ad (headless, it rewards at once) doubles both lines.
    {
        const int coins0 = coins->Value(), dice0 = dice->Value();
        int claimed = 0, closed = 0;
        open.Invoke(ChestData{lines, "collectibles_rewards", [&] { ++claimed; }, [&] { ++closed; }});
        // The script follows the order of the opening: the skip button comes while Double is still
        // absent, then Double, and Collect later still. The check half a second after Double
        // appears proves that gap; the tap waits until both buttons are there.
        ASSERT_EQ(Play("waitfor ChestPopup/Content/Title 3\nexpect ChestSkipButton\nexpect-not DoubleButton\n"
                       "waitfor DoubleButton 5\nwait 0.5s\nexpect Items/Item0\nexpect-not "
                       "CollectButton\nscreenshot " +
                       Picture("chest.png") + "\nwaitfor CollectButton 3\ntap DoubleButton\nwait 1f\n"),
                  0)
            << log.str();
        // Doubling changes the amounts, not the number of lines: 2 x 100 coins and 2 x 5 dice, but
        // 2 in the record.
        EXPECT_EQ(coins->Value(), coins0 + 200);
        EXPECT_EQ(dice->Value(), dice0 + 10);
        EXPECT_EQ(record.Value(), 2);
        EXPECT_EQ(Play("expect-not DoubleButton\nexpect-not CollectButton\n"), 0) << log.str();
        bool landed = false;
        // At most 100 steps of 0.1 s, or ten seconds. The claim is looked at before each step, so
        // input is not expected to be blocked once the lines have landed.
        for (int i = 0; i < 100 && !landed; ++i) {
            landed = claimed > 0;
            if (!landed) {
                EXPECT_FALSE(Processes().IsEmpty());
                EXPECT_EQ(Play("wait 0.1s\n"), 0);
            }
        }
        // One claim for the chest, not one for each of its two lines.
        EXPECT_EQ(claimed, 1);
        EXPECT_EQ(Play("wait 1s\nexpect-not ChestPopup/Content/Title\n"), 0) << log.str();
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(HomeDice(), std::to_string(dice0 + 10));
    }
    // An ad that does not reward leaves the chest as it was: Double again, or Collect.
    {
        auto* ads = dynamic_cast<engine::HeadlessAdMediation*>(game->Ads());
        ASSERT_NE(ads, nullptr);
        // The placement is "double_chest_" followed by the chest's own source name. The last entry
        // is the ad of the block above, which must have been shown for the list to have one.
        EXPECT_EQ(ads->Shows().back().placement, "double_chest_collectibles_rewards");
        const int coins0 = coins->Value(), dice0 = dice->Value();
        int claimed = 0;
        // The closing callback is left empty here, so the chest also has to close for a requester
        // that does not listen.
        open.Invoke(ChestData{lines, "collectibles_rewards", [&] { ++claimed; }, {}});
        ads->nextRewarded = engine::RewardedOutcome::NotRewarded;
        // Collect is the last button to come, so waiting for it ensures that both are there before
        // Double is tapped.
        ASSERT_EQ(Play("waitfor CollectButton 6\ntap DoubleButton\nwait 0.5s\nexpect DoubleButton\n"
                       "expect CollectButton\n"),
                  0)
            << log.str();
        EXPECT_EQ(coins->Value(), coins0);
        EXPECT_EQ(claimed, 0);
        // Ads reward again from here, so the direct call to OnDouble below would have an ad that
        // pays if it were not ignored.
        ads->nextRewarded = engine::RewardedOutcome::Rewarded;
        ASSERT_EQ(Play("tap CollectButton\nwait 1f\n"), 0) << log.str();
        // A second Collect while the first is landing (a double tap) grants nothing more.
        engine::Node* popup = engine::ScriptDriver::FindTarget(game->Scene(), "ChestPopup");
        ASSERT_NE(popup, nullptr);
        // The handlers are called directly, which reaches them even when the buttons can no longer
        // be tapped.
        popup->GetComponent<UI_ChestOpeningAnimationKestro>()->OnCollect();
        popup->GetComponent<UI_ChestOpeningAnimationKestro>()->OnDouble();
        ASSERT_EQ(Play("wait 4s\nexpect-not ChestPopup/Content/Title\n"), 0) << log.str();
        EXPECT_EQ(coins->Value(), coins0 + 100) << "one Collect only";
        EXPECT_EQ(dice->Value(), dice0 + 5);
        EXPECT_EQ(claimed, 1);
    }
    // Collected, the opening skipped: the lines as they are, one Collect only.
    {
        const int coins0 = coins->Value(), dice0 = dice->Value();
        int claimed = 0, closed = 0;
        open.Invoke(ChestData{lines, "collectibles_rewards", [&] { ++claimed; }, [&] { ++closed; }});
        // Item1 is the second line, counted from 0: half a second after the skip the whole content
        // is out.
        ASSERT_EQ(Play("waitfor ChestSkipButton 3\ntap ChestSkipButton\nwait 0.5s\nexpect Items/Item1\n"
                       "waitfor CollectButton 3\ntap CollectButton\nwait 1f\n"),
                  0)
            << log.str();
        EXPECT_EQ(coins->Value(), coins0 + 100);
        EXPECT_EQ(dice->Value(), dice0 + 5);
        // Three chests of two lines so far: 2 + 2 + 2, with the doubled one counted like the
        // others.
        EXPECT_EQ(record.Value(), 6);
        EXPECT_EQ(Play("wait 4s\nexpect-not ChestPopup/Content/Title\n"), 0) << log.str();
        EXPECT_EQ(claimed, 1);
        EXPECT_EQ(closed, 1);
    }
    // Without doubling, only Collect comes.
    {
        const int coins0 = coins->Value();
        ChestData request{{{economy_items::Coins, 30}}, "cascading_offer", {}, {}};
        request.canDouble = false;
        request.showCollectDelay = 1;
        // With the game's skip setting off, the opening offers no skip.
        game->Registry().Get<BoolVariable_Configurable>(home_assets::SkipAnimationsEnabled).SetValue(false);
        // The request goes out after the setting is written, as the skip button is looked for as
        // soon as the title shows.
        open.Invoke(request);
        ASSERT_EQ(Play("waitfor ChestPopup/Content/Title 3\nexpect-not ChestSkipButton\n"
                       "waitfor CollectButton 5\nexpect-not DoubleButton\ntap CollectButton\nwait 4s\n"
                       "expect-not ChestPopup/Content/Title\n"),
                  0)
            << log.str();
        EXPECT_EQ(coins->Value(), coins0 + 30);
    }
}

TEST_F(RewardGrantE2ETest, AdFreeDaysReadAsLocalizedDurationsInEnglishAndSpanish) {
    auto& localization = game->Registry().Get<LocalizationSystem>(assets::Localization);
    struct Case {
        int days;
        const char* context;
        const char* english;
        const char* spanish;
    };
    // The largest unit that fits is used: 6 days stay days, 7 make a week, and 210 read as 210 /
    // 30 = 7 months although they are also exactly 30 weeks. 730 are 2 x 365, so two years. 9999
    // stands for no end and drops the "+{0}" form it is given.
    const Case cases[] = {{1, "", "1 day", "1 día"},
                          {6, "", "6 days", "6 días"},
                          {7, "", "1 week", "1 semana"},
                          {14, "+{0}", "+2 weeks", "+2 semanas"},
                          {30, "", "1 month", "1 mes"},
                          {210, "", "7 months", "7 meses"},
                          {365, "", "1 year", "1 año"},
                          {730, "+{0}", "+2 years", "+2 años"},
                          {9999, "+{0}", "Forever", "Para siempre"}};
    for (const char* language : {"English", "Spanish"}) {
        // The language is switched in the running game, so the formatter has to take its words
        // from the current table at each call.
        localization.CurrentLanguage->SetValue(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(c.days));
            // The name is wrapped in a string so that the text is compared and not the pointers.
            EXPECT_EQ(NoAdsTimeFormatter::Text(c.days, localization, TextCase::AsIs, c.context),
                      std::string(language) == "English" ? c.english : c.spanish);
        }
    }
}

TEST_F(RewardGrantE2ETest, AResourceItemShowsItsLineAndItsAmountInTheGivenForm) {
    auto& localization = game->Registry().Get<LocalizationSystem>(assets::Localization);
    auto& icons = game->Registry().Get<CurrencyIcons>(economy_assets::CurrencyIcons);
    // A canvas of its own keeps the item apart from home's nodes.
    engine::Node& canvas = game->Scene().CreateCanvas("ItemTestCanvas");
    UI_ResourceItem& view = UI_ResourceItem::Build(canvas, "Line", icons, &localization);
    view.Set({economy_items::Dice, 5}, game->Registry().Get<Items>(economy_assets::Items));
    EXPECT_EQ(view.Icon()->sprite, icons.dice);
    EXPECT_EQ(view.AmountTxt()->text(), "5");
    struct Case {
        int amount;
        const char* context;
        bool isNoAds;
        const char* shown;
    };
    // The form applies to plain amounts: 14 with "x{0}" gives "x14". An ad-free line ignores it
    // and shows its duration with a plus, 14 / 7 = 2 weeks, except the endless one, which has no
    // plus. A negative amount keeps its sign.
    const Case cases[] = {{14, "", false, "14"},       {14, "x{0}", false, "x14"},
                          {14, "", true, "+2 weeks"},  {14, "x{0}", true, "+2 weeks"},
                          {9999, "", true, "Forever"}, {-3, "", false, "-3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " " + c.context);
        view.SetAmount(c.amount, c.context, c.isNoAds);
        EXPECT_EQ(view.AmountTxt()->text(), c.shown);
    }
    // The second argument decides whether the amount shows. The call with true comes first, so the
    // hidden amount below can be put down to the false.
    view.SetIcon(icons.coins, true);
    EXPECT_TRUE(view.AmountTxt()->GetNode().ActiveSelf());
    view.SetIcon(icons.coins, false);
    EXPECT_EQ(view.Icon()->sprite, icons.coins);
    EXPECT_FALSE(view.AmountTxt()->GetNode().ActiveSelf()) << "the amount is hidden";
}

}  // namespace
}  // namespace kestro
