// The animated reward granter: every line credited once, at the start, committed with its record; the
// bar only counts up as the lines land; input blocked from the call until the last line has landed.
#include <gtest/gtest.h>

#include "economy/CurrencyGrant.h"
#include "economy/CurrencyIcons.h"
#include "economy/EconomyContent.h"
#include "economy/NoAdsTimeFormatter.h"
#include "economy/ResourcesCollectionHandler.h"
#include "economy/ResourcesPositionsReference.h"
#include "economy/UI_AnimatedRewardGranter.h"
#include "engine/scene/Scene.h"
#include "foundation/PlayCurrencyAnimationEvent.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/StorageSystem.h"
#include "shell/ProgressTestWorld.h"

namespace kestro::testing {
namespace {

// The registry belongs to the base fixture and the nodes to `scene`, so the raw pointers here own
// nothing. Flights are only recorded, not played: a line that flies advances when a test calls its
// onProgressChanged and lands when the test calls its onComplete.
class RewardGranterTest : public ProgressTest {
  protected:
    std::unique_ptr<engine::Scene> scene;
    UI_AnimatedRewardGranter* granter = nullptr;
    ResourcesCollectionHandler* display = nullptr;
    ProcessesVariable* processes = nullptr;
    KestroResource* tickets = nullptr;
    IntVariable* record = nullptr;
    engine::Node* origin = nullptr;
    engine::Node* ticketCounter = nullptr;
    std::vector<PlayCurrencyAnimationData> diceFlights, coinFlights;
    // Declared after the vectors, so destroyed before them: the callbacks push into those vectors,
    // which must outlive the subscriptions.
    Subscription diceSub, coinSub;

    void SetUp() override {
        ProgressTest::SetUp();
        // Content is created while the registry is disabled and then enabled together, so no
        // object is enabled before the others it may look up exist. Storage is initialised after
        // that, and the starting balances are set last.
        registry.DisableAll();
        CreateCurrencyDisplayContent(registry);
        processes = &registry.FindOrCreate<ProcessesVariable>("Processes");
        registry.EnableAll();
        registry.Get<StorageSystem>(assets::StorageSystem).Initialize();
        world->Frames(2);
        display = &registry.Get<ResourcesCollectionHandler>(economy_assets::ResourcesCollectionHandler);
        tickets = &registry.Get<KestroResource>(economy_assets::Tickets);
        record = &registry.Get<IntVariable>(economy_assets::TestGrantLinesGranted);
        // Fly-ins on screen: the dice and coin lines fly.
        diceSub = registry.Get<PlayCurrencyAnimationEvent>(economy_assets::OnPlayDiceAnimation)
                      .Subscribe([this](const PlayCurrencyAnimationData& r) { diceFlights.push_back(r); });
        coinSub = registry.Get<PlayCurrencyAnimationEvent>(economy_assets::OnPlayCoinsAnimation)
                      .Subscribe([this](const PlayCurrencyAnimationData& r) { coinFlights.push_back(r); });
        scene = std::make_unique<engine::Scene>(loop, &world->engineLog, engine::Vec2{1080, 1920});
        engine::Node& canvas = scene->CreateCanvas("Canvas");
        ticketCounter = &canvas.AddChild("TicketCounter");
        ticketCounter->rect.anchoredPosition = {400, 860};
        registry.Get<ResourcesPositionsReference>(economy_assets::ResourcesPositions)
            .Register(*tickets, *ticketCounter);
        origin = &canvas.AddChild("Origin");
        origin->rect.Stretch();
        // The canvas is switched off while the granter is added and wired, so that the component
        // first becomes active with its references filled in.
        canvas.SetActive(false);
        granter = &canvas.AddComponent<UI_AnimatedRewardGranter>();
        granter->_resourcesCollectionHandler = display;
        granter->_globalInputBlocker = processes;
        granter->_resourcesPositionsReference =
            &registry.Get<ResourcesPositionsReference>(economy_assets::ResourcesPositions);
        granter->_items = &registry.Get<Items>(economy_assets::Items);
        granter->_currencyGrant = &registry.Get<CurrencyGrant>(economy_assets::CurrencyGrant);
        granter->_icons = &registry.Get<CurrencyIcons>(economy_assets::CurrencyIcons);
        granter->_origin = origin;
        canvas.SetActive(true);
        // The tests' numbers build on these balances of 100, 20 and 0. The two frames that follow
        // let the counters reach them before a grant begins.
        coins->SetValue(100);
        dice->SetValue(20);
        tickets->SetValue(0);
        world->Frames(2);
    }

    // Amount held under the granter's own process name, so blocks held by other processes do not
    // count: 1 while a grant runs, 0 once it has ended.
    int Blocked() const { return processes->HeldAmount(UI_AnimatedRewardGranter::kProcessName); }
};

TEST_F(RewardGranterTest, FiftyCoinsAndFiveDiceAreCommittedAtOnceAndTheBarCountsAsTheyLand) {
    const int flushesBefore = store.flushes;
    // Two lines make two flushes although three keys change, because each line's credit shares a
    // flush with its step of the record. The balances go from 100 to 150 and from 20 to 25, and
    // the record ends at 2.
    engine::Task<void> grant = granter->GrantRewards({{"coins", 50}, {"dice", 5}}, "chest", *record);
    // Both lines are in the store with their record before any frame passes: a kill keeps them.
    EXPECT_EQ(store.flushes, flushesBefore + 2);
    EXPECT_EQ(store.Get("coins").value_or(""), "150");
    EXPECT_EQ(store.Get("dice").value_or(""), "25");
    EXPECT_EQ(store.Get("test_grant_lines_granted").value_or(""), "2");
    // The balance is already 150 here; the display holds back what is still in flight, so it
    // starts from the old amount.
    EXPECT_EQ(display->GetDisplayValue(*coins), 100);
    EXPECT_EQ(display->GetDisplayValue(*dice), 20);
    EXPECT_EQ(Blocked(), 1);
    ASSERT_EQ(coinFlights.size(), 1u);
    ASSERT_EQ(diceFlights.size(), 1u);

    // Half of 50 on top of the starting 100 shows 125.
    coinFlights[0].onProgressChanged(0.5f);
    EXPECT_EQ(display->GetDisplayValue(*coins), 125);
    coinFlights[0].onComplete();
    EXPECT_EQ(display->GetDisplayValue(*coins), 150);
    // Frames run with the coins landed to show that the grant waits for every flight, not just the
    // first to finish, and keeps input blocked meanwhile.
    world->Frames(2);
    EXPECT_FALSE(grant.IsDone()) << "the dice are still in flight";
    EXPECT_EQ(Blocked(), 1);
    diceFlights[0].onProgressChanged(1.0f);
    EXPECT_EQ(display->GetDisplayValue(*dice), 25);
    diceFlights[0].onComplete();
    // The grant's task resumes on a frame, not inside onComplete, so one has to pass before it
    // reads as done and the block is released.
    world->Frames(1);
    EXPECT_TRUE(grant.IsSucceeded());
    EXPECT_EQ(Blocked(), 0);
    EXPECT_EQ(coins->Value(), 150);
    EXPECT_EQ(dice->Value(), 25);
}

// Each line counts within its own span: the first from 100 to 110, the second from 110 to 130, so
// halfway through the second shows 120. Counting both towards the shared total of 130 would make
// the bar jump when the first one lands.
TEST_F(RewardGranterTest, TwoLinesOfOneCurrencyCountUpOneAfterTheOtherWithoutAJump) {
    engine::Task<void> grant = granter->GrantRewards({{"coins", 10}, {"coins", 20}}, "chest", *record);
    EXPECT_EQ(coins->Value(), 130);
    ASSERT_EQ(coinFlights.size(), 2u);
    coinFlights[0].onProgressChanged(1.0f);
    coinFlights[0].onComplete();
    // The second line still flies: the bar stays where the first line took it.
    EXPECT_EQ(display->GetDisplayValue(*coins), 110);
    coinFlights[1].onProgressChanged(0.5f);
    EXPECT_EQ(display->GetDisplayValue(*coins), 120);
    coinFlights[1].onComplete();
    world->Frames(1);
    EXPECT_TRUE(grant.IsSucceeded());
    EXPECT_EQ(display->GetDisplayValue(*coins), 130);
}

// The award arrives between the credit and the landing: 20 + 5 + 3 = 28. A granter that wrote back
// a balance worked out at the start would end at 25 and lose the award, and a display that stopped
// at its line's own end would also show 25.
TEST_F(RewardGranterTest, AnAwardMadeDuringTheGrantIsKept) {
    engine::Task<void> grant = granter->GrantRewards({{"dice", 5}}, "chest", *record);
    dice->Award(3, "free_dice");
    ASSERT_EQ(diceFlights.size(), 1u);
    diceFlights[0].onProgressChanged(1.0f);
    diceFlights[0].onComplete();
    world->Frames(1);
    EXPECT_TRUE(grant.IsSucceeded());
    EXPECT_EQ(dice->Value(), 28);
    EXPECT_EQ(display->GetDisplayValue(*dice), 28);
}

// An unknown key and an empty one are passed over without failing the task, and the record stays
// at 0 because it counts credited lines only. An empty list must finish too, or input would stay
// blocked with nothing left to land.
TEST_F(RewardGranterTest, LinesThatNameNoCurrencyAreSkippedAndLogged) {
    engine::Task<void> grant = granter->GrantRewards({{"nothing", 5}, {"", 1}}, "chest", *record);
    world->Frames(1);
    EXPECT_TRUE(grant.IsSucceeded());
    EXPECT_EQ(Blocked(), 0);
    EXPECT_EQ(record->Value(), 0);
    EXPECT_TRUE(world->Logged("\"nothing\" names no currency"));
    engine::Task<void> none = granter->GrantRewards({}, "chest", *record);
    world->Frames(1);
    EXPECT_TRUE(none.IsSucceeded());
    EXPECT_EQ(Blocked(), 0);
}

TEST_F(RewardGranterTest, ALineWithoutAFlyInShowsABigIconThatLandsOnItsCounter) {
    engine::Task<void> grant = granter->GrantRewards({{"tickets", 2}}, "chest", *record);
    EXPECT_EQ(tickets->Value(), 2);
    engine::Node* icon = origin->Find("RewardIcon_tickets");
    ASSERT_NE(icon, nullptr);
    world->Advance(1.0);
    EXPECT_GT(icon->rect.localScale.x, 2.0f) << "popped up at the centre";
    // The line ends 3.46 s after the start.
    world->Advance(2.3);
    // 1.0 + 2.3 = 3.3 s have passed, just short of the end; the next 0.3 s reach 3.6 s, just
    // beyond it.
    EXPECT_FALSE(grant.IsDone());
    EXPECT_EQ(Blocked(), 1);
    world->Advance(0.3);
    EXPECT_TRUE(grant.IsSucceeded());
    EXPECT_EQ(Blocked(), 0);
    // Searched for by name again, since the earlier `icon` pointer must not be used once the node
    // has been removed.
    EXPECT_EQ(origin->Find("RewardIcon_tickets"), nullptr);
    EXPECT_EQ(display->GetDisplayValue(*tickets), 2);
}

TEST(RewardGranterCount, TheBarCountsToTheNearestWholeNumberWithHalvesToEven) {
    struct Case {
        int finalBalance, amount;
        float progress;
        int shown;
    };
    // The count starts at finalBalance minus amount and adds amount times progress. From 6,
    // progress 0.125 gives 6.5 and shows 6, 0.375 gives 7.5 and shows 8, and 0.625 gives 8.5 and
    // shows 8. Those fractions are exact in binary, so the ties are real ones. Progress outside 0
    // to 1 is clamped: 1.5 shows 10 and -1 shows 6.
    const Case cases[] = {{10, 4, 0.0f, 6},   {10, 4, 0.125f, 6}, {10, 4, 0.375f, 8},
                          {10, 4, 0.625f, 8}, {10, 4, 0.3f, 7},   {10, 4, 1.0f, 10},
                          {10, 4, 1.5f, 10},  {10, 4, -1.0f, 6},  {30, 20, 0.5f, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress));
        EXPECT_EQ(UI_AnimatedRewardGranter::CountedValue(c.finalBalance, c.amount, c.progress), c.shown);
    }
}

TEST(NoAdsTimeFormatterTest, DaysReadAsTheLargestWholeUnit) {
    struct Case {
        int days, number;
        const char* unit;
    };
    // A unit is used only if it divides the days exactly, tried from years (365) through months
    // (30) and weeks (7) down to days. So 210 reads as 7 months rather than 30 weeks, 28 as 4
    // weeks, and 13 stays in days. Zero divides by everything and so takes the first unit, in the
    // plural because only a count of 1 is singular.
    const Case cases[] = {{0, 0, "years"},    {1, 1, "day"},     {6, 6, "days"},    {7, 1, "week"},
                          {13, 13, "days"},   {14, 2, "weeks"},  {30, 1, "month"},  {60, 2, "months"},
                          {210, 7, "months"}, {365, 1, "year"},  {730, 2, "years"}, {9998, 9998, "days"},
                          {28, 4, "weeks"},   {90, 3, "months"}, {35, 5, "weeks"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        const auto parts = NoAdsTimeFormatter::Duration(c.days);
        EXPECT_FALSE(parts.forever);
        EXPECT_EQ(parts.number, c.number);
        EXPECT_STREQ(parts.unitKey, c.unit);
    }
    // 9999 is the first value that means forever; 9998 above is still an ordinary count of days.
    // The largest int checks that the top of the range behaves the same.
    for (int days : {9999, 10000, 2147483647}) {
        SCOPED_TRACE(days);
        EXPECT_TRUE(NoAdsTimeFormatter::Duration(days).forever);
        EXPECT_STREQ(NoAdsTimeFormatter::Duration(days).unitKey, NoAdsTimeFormatter::kForeverKey);
    }
}

}  // namespace
}  // namespace kestro::testing
