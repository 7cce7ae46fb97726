// The reward popup in the running game, booted to home: a request of 10 coins is collected through the
// Collect button (the coins fly, the counter rises by 10, the reports go out, the requester's completion
// runs when the popup closes) or doubled through a rewarded ad; an ad closed early brings the buttons
// back. The popup's picture is kept in the temporary folder's kestro-e2e-pictures for a look.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "e2e/HomeGameTest.h"
#include "economy/CurrencyGrant.h"
#include "economy/CurrencyIcons.h"
#include "economy/EconomyContent.h"
#include "economy/Item.h"
#include "economy/KestroResource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "economy/RewardReceiveData.h"
#include "economy/UI_CollectDoubleRewardButton.h"
#include "economy/UI_CollectRewardResourcesButton.h"
#include "economy/UI_ItemContainer.h"
#include "economy/UI_RewardCollectionBase.h"
#include "economy/UI_RewardsCollectBehaviour.h"
#include "engine/Ads.h"
#include "engine/Json.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/scene/Graphic.h"
#include "monetisation/AdsSystem.h"
#include "monetisation/MonetisationContent.h"

namespace kestro {
namespace {

// Full paths from the popup's root, used both as targets in the scripts and for reading texts, so
// a renamed node has to be changed here alone.
constexpr const char* kCollect = "RewardPopup/Content/CollectButtons/CollectButton";
constexpr const char* kDouble = "RewardPopup/Content/CollectButtons/DoubleButton";
constexpr const char* kAmount = "RewardPopup/Content/RewardSlot/Amount";
constexpr const char* kTitle = "RewardPopup/Content/Title";

// The tests tell three moments apart: the balance changes at the tap, the shown counter when the
// coins land, and the requester's completion runs when the popup closes. Checks stand on both
// sides of these moments, so a step that comes too early fails as well as one that is missing.
class RewardPopupE2ETest : public testing::HomeGameTest {
  protected:
    KestroResource* coins = nullptr;
    IntVariable* record = nullptr;

    RewardPopupE2ETest() : HomeGameTest("popup") {}
    void SetUp() override {
        HomeGameTest::SetUp();
        if (HasFatalFailure()) return;
        coins = &game->Registry().Get<KestroResource>(economy_assets::Coins);
        record = &game->Registry().Get<IntVariable>(economy_assets::RewardPopupSlotsGranted);
    }
    // The coins the bar shows, wherever its slide stands.
    int ShownCoins() {
        // This is the display's value, not the balance: during a flight it still gives the old
        // amount while the resource already holds the new one.
        return game->Registry()
            .Get<ResourcesCollectionHandler>(economy_assets::ResourcesCollectionHandler)
            .GetDisplayValue(*coins);
    }
    // An absent label reads "(none)", which equals no expected amount.
    std::string Text(const char* path) {
        engine::Node* n = engine::ScriptDriver::FindTarget(game->Scene(), path);
        auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "(none)";
    }
    // Needs the game to run with the headless mediation, the one that lets a test choose the next
    // ad's outcome and list the ads shown.
    engine::HeadlessAdMediation& Ads() { return *dynamic_cast<engine::HeadlessAdMediation*>(game->Ads()); }
    // The dice line is there to be ignored: the popup shows and pays the first line. The count is
    // captured by reference and must outlive the popup; being a count and not a flag, it also
    // reveals a completion that runs twice.
    void Request(int amount, const std::string& type, int& completed) {
        game->Registry()
            .Get<RewardsReceiveEvent>(economy_assets::RewardsReceive)
            .Invoke(RewardReceiveData{{{economy_items::Coins, amount}, {economy_items::Dice, 3}},
                                      [&completed] { ++completed; },
                                      type});
    }
    // The analytics events of the run named `name`, as parsed lines.
    std::vector<engine::Json> Events(const std::string& name) {
        std::vector<engine::Json> out;
        // The file is read from its start at each call, so the result holds the events of the
        // whole run so far. A file that cannot be opened gives an empty list.
        std::ifstream in(dir / "data" / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            if (auto event = engine::ParseJson(line); event && event->value("event", "") == name)
                out.push_back(*event);
        return out;
    }
    // The first parameter named `name` of an event line, as text.
    static std::string Param(const engine::Json& event, const std::string& name) {
        // Parameters may sit in a "params" object or directly on the event; both are accepted.
        const engine::Json* params = event.contains("params") ? &event["params"] : &event;
        if (!params->contains(name)) return "(none)";
        const engine::Json& v = (*params)[name];
        // A string comes back without quotes and anything else as its JSON text, so the number 10
        // and the string "10" both compare equal to "10".
        return v.is_string() ? v.get<std::string>() : v.dump();
    }
};

TEST_F(RewardPopupE2ETest, CollectFliesTheCoinsAndTheCompletionRunsWhenThePopupCloses) {
    const int coins0 = coins->Value();
    KestroResource& dice = game->Registry().Get<KestroResource>(economy_assets::Dice);
    const int dice0 = dice.Value();
    int completed = 0;
    Request(10, "test_popup", completed);
    // Double is expected as soon as Collect appears: here the two buttons come together. The half
    // second lets the popup settle before the picture.
    ASSERT_EQ(Play(std::string("waitfor ") + kCollect + " 3\nexpect " + kDouble + "\nwait 0.5s\nscreenshot " +
                   Picture("reward_popup.png") + "\n"),
              0)
        << log.str();
    EXPECT_EQ(Text(kAmount), "+10") << "the first line only";
    EXPECT_EQ(coins->Value(), coins0) << "nothing is paid before the tap";
    ASSERT_EQ(Play(std::string("tap ") + kCollect + "\nwait 1f\n"), 0) << log.str();
    // Credited and committed at the tap; the counter only counts up as the coins land.
    EXPECT_EQ(coins->Value(), coins0 + 10);
    // The record counts slots, so 10 coins add 1.
    EXPECT_EQ(record->Value(), 1);
    EXPECT_EQ(Play(std::string("expect-not ") + kCollect + "\nwaitfor CoinsFlyIn/Particle_0 2\n"), 0)
        << log.str();
    // The first particle is out but has not landed: the balance is 10 higher while the counter has
    // not moved.
    EXPECT_EQ(ShownCoins(), coins0);
    EXPECT_EQ(completed, 0) << "not when the coins are credited";
    // A second Collect or a Double while the pay-out runs (a double tap) pays nothing.
    engine::Node& popupNode = game->Scene().Root();
    // Collect is no longer on screen, so a scripted tap could not reach it; calling the handlers
    // tests the guard behind the buttons.
    popupNode.GetComponentInChildren<Kestro::UI_CollectRewardResourcesButton>(true)->OnButtonClick();
    popupNode.GetComponentInChildren<Kestro::UI_CollectDoubleRewardButton>(true)->OnButtonClick();
    EXPECT_EQ(coins->Value(), coins0 + 10);
    // Four seconds cover the rest of the flight and the closing of the popup.
    ASSERT_EQ(Play(std::string("wait 4s\nexpect-not ") + kTitle + "\n"), 0) << log.str();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ShownCoins(), coins0 + 10);
    EXPECT_EQ(coins->Value(), coins0 + 10);

    std::vector<engine::Json> sources = Events("resource_source");
    // Has to be fatal, as back() on an empty list is undefined.
    ASSERT_FALSE(sources.empty());
    EXPECT_EQ(Param(sources.back(), "type"), "test_popup");
    EXPECT_EQ(Param(sources.back(), "amount"), "10");
    EXPECT_EQ(Param(sources.back(), "currency_type"), "currency_coins");
    EXPECT_EQ(Param(sources.back(), "pre_source_balance"), std::to_string(coins0))
        << "the balance before the pay";
    EXPECT_EQ(dice.Value(), dice0) << "the request's second line is neither shown nor paid";
    std::vector<engine::Json> popup = Events("reward_popup");
    // Fatal too, since the first entry is read next. One event for three presses shows that a
    // press is reported when it is accepted.
    ASSERT_EQ(popup.size(), 1u) << "the ignored taps are not reported";
    EXPECT_EQ(Param(popup[0], "action"), "collect");
    EXPECT_EQ(Param(popup[0], "type"), "test_popup");
    // Capitalised, so the report carries a string: a JSON boolean would read "true" through Param.
    EXPECT_EQ(Param(popup[0], "ads_fill"), "True");
}

TEST_F(RewardPopupE2ETest, DoublePaysTwentyWhenTheAdRewardsAndAnAdClosedEarlyBringsTheButtonsBack) {
    const int coins0 = coins->Value();
    int completed = 0;
    Request(10, "test_popup", completed);
    // The outcome is set before the tap, because the ad is shown and answered within the script
    // that follows.
    Ads().nextRewarded = engine::RewardedOutcome::NotRewarded;
    ASSERT_EQ(Play(std::string("waitfor ") + kDouble + " 3\ntap " + kDouble + "\nwait 0.5s\nexpect " +
                   kDouble + "\nexpect " + kCollect + "\n"),
              0)
        << log.str();
    // "double_" followed by the type given in the request.
    EXPECT_EQ(Ads().Shows().back().placement, "double_test_popup");
    EXPECT_EQ(Text(kAmount), "+10") << "nothing doubled";
    EXPECT_EQ(coins->Value(), coins0);

    Ads().nextRewarded = engine::RewardedOutcome::Rewarded;
    ASSERT_EQ(Play(std::string("tap ") + kDouble + "\nwait 2f\n"), 0) << log.str();
    EXPECT_EQ(Text(kAmount), "+20");
    EXPECT_EQ(coins->Value(), coins0 + 20);
    // One slot was paid, so the record is 1 for 20 coins as well, and the unrewarded ad added
    // nothing.
    EXPECT_EQ(record->Value(), 1);
    ASSERT_EQ(Play(std::string("wait 4s\nexpect-not ") + kTitle + "\n"), 0) << log.str();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ShownCoins(), coins0 + 20);
    std::vector<engine::Json> sources = Events("resource_source");
    ASSERT_FALSE(sources.empty());
    EXPECT_EQ(Param(sources.back(), "amount"), "20");
    std::vector<engine::Json> popup = Events("reward_popup");
    // Both taps on Double are reported, the one whose ad did not reward included; the entry
    // checked below belongs to the second.
    ASSERT_EQ(popup.size(), 2u);
    EXPECT_EQ(Param(popup[1], "action"), "double");

    // Without a rewarded-ad service, Double pays the line as it is at once and shows no ad.
    auto& adsSystem = game->Registry().Get<AdsSystem>(assets::AdsSystem);
    // The number of ads so far, taken so that the check after the tap can prove that none was
    // added.
    const size_t shows = Ads().Shows().size();
    const int coins2 = coins->Value();
    Request(5, "test_popup", completed);
    // Switched off after the request and before the tap, so it is the press on Double that meets
    // the missing service.
    adsSystem.rewardedAds.initialized = false;
    ASSERT_EQ(Play(std::string("waitfor ") + kDouble + " 3\ntap " + kDouble + "\nwait 1f\n"), 0) << log.str();
    // Put back at once: the next request needs the service running and just the ad missing.
    adsSystem.rewardedAds.initialized = true;
    // The amount is 5 and not 10: without an ad there is no doubling.
    EXPECT_EQ(coins->Value(), coins2 + 5);
    EXPECT_EQ(Ads().Shows().size(), shows);
    ASSERT_EQ(Play(std::string("wait 4s\nexpect-not ") + kTitle + "\n"), 0) << log.str();
    // The same counter serves all three requests of this test, so it reads 2 here and 3 at the
    // end.
    EXPECT_EQ(completed, 2);

    // No ad to show: the buttons come back as well, and Collect still pays the line as it is.
    const int coins1 = coins->Value();
    Request(7, "test_popup", completed);
    // The service stays up but its ad unit has nothing loaded. This is a different case from the
    // one above: Double pays nothing here and the choice comes back to the player.
    Ads().SetLoadState("headless_rewarded", {false, 0, ""});
    ASSERT_EQ(Play(std::string("waitfor ") + kDouble + " 3\ntap " + kDouble + "\nwait 0.5s\nexpect " +
                   kDouble + "\ntap " + kCollect + "\nwait 4s\nexpect-not " + kTitle + "\n"),
              0)
        << log.str();
    // 7 and not 14, paid by Collect after the failed Double.
    EXPECT_EQ(coins->Value(), coins1 + 7);
    EXPECT_EQ(completed, 3);
}

// A collection that fails as it starts, and one that never lands.
class FailingCollection : public UI_RewardCollectionBase {
  public:
    // Throws before either callback is called, so the pay-out has to end without hearing from this
    // flight.
    void OnCollected(engine::Vec2, std::function<void()>, std::function<void(float)>) override {
        throw std::runtime_error("the flight could not start");
    }
};
class StuckCollection : public UI_RewardCollectionBase {
  public:
    // Returns normally and drops both callbacks. Nothing tells the pay-out that something went
    // wrong, so a time limit is all that can end it.
    void OnCollected(engine::Vec2, std::function<void()>, std::function<void(float)>) override {}
};

// A Collect button of its own over slots of coins, dice and tickets, paying for the game's popup.
class PayOutFixture : public RewardPopupE2ETest {
  protected:
    Kestro::UI_CollectRewardResourcesButton* button = nullptr;
    // Counts the runs of the button's all-collected callback, so a pay-out that ends twice shows
    // as 2.
    int hooks = 0;
    // A member and not a local of Build, because the request keeps a reference to it after Build
    // has returned.
    int popupCompleted = 0;
    void Build() {
        AssetRegistry& registry = game->Registry();
        engine::Node& canvas = game->Scene().CreateCanvas("PayOutCanvas");
        // Kept inactive while its components are added and wired, and switched on once every field
        // below is set, so nothing on it starts half wired.
        canvas.SetActive(false);
        std::vector<Kestro::UI_ItemContainer*> slots;
        // The three kinds take different ways: coins and dice fly to the bar, tickets have no
        // fly-in and land at once.
        for (auto [key, amount] : {std::pair{"coins", 10}, std::pair{"dice", 3}, std::pair{"tickets", 2}}) {
            engine::Node& node = canvas.AddChild(std::string("Slot_") + key);
            auto& slot = node.AddComponent<Kestro::UI_ItemContainer>();
            slot._itemHolder = &node.AddChild("Holder");
            slot._textAmount = &node.AddChild("Amount").AddComponent<engine::Text>();
            slot._items = &registry.Get<Items>(economy_assets::Items);
            slot._icons = &registry.Get<CurrencyIcons>(economy_assets::CurrencyIcons);
            slots.push_back(&slot);
        }
        button = &canvas.AddComponent<Kestro::UI_CollectRewardResourcesButton>();
        button->_resourceRewards = slots;
        button->_rewardsCollectBehaviour =
            game->Scene().Root().GetComponentInChildren<UI_RewardsCollectBehaviour>(true);
        button->_items = &registry.Get<Items>(economy_assets::Items);
        button->_currencyGrant = &registry.Get<CurrencyGrant>(economy_assets::CurrencyGrant);
        button->_resourcesCollectionHandler =
            &registry.Get<ResourcesCollectionHandler>(economy_assets::ResourcesCollectionHandler);
        button->_onAllRewardsCollected = [this] { ++hooks; };
        canvas.SetActive(true);
        // Opens the game's popup, whose collect behaviour this button shares, so there is a
        // request to pay for.
        Request(1, "test_popup", popupCompleted);
        // The amounts paid come from these slots and not from the request: Collect adds 10 coins,
        // where the request names 1.
        for (auto [slot, key, amount] : {std::tuple{slots[0], "coins", 10}, std::tuple{slots[1], "dice", 3},
                                         std::tuple{slots[2], "tickets", 2}})
            slot->SetItemEntry(Kestro::ItemEntry{key, amount, 0});
    }
    KestroResource& Currency(const char* name) { return game->Registry().Get<KestroResource>(name); }
    // The registry names items "Item_" plus the key, as in "Item_dice". The item is shared with
    // the running game, so a test that swaps its collection has to put the old one back.
    ItemResource& ItemOf(const char* key) {
        return game->Registry().Get<ItemResource>(std::string("Item_") + key);
    }
};

// The slots are paid in order, with the failure in the middle one, so a single run covers a slot
// before it, the failing slot itself and a slot after it.
TEST_F(PayOutFixture, AFailedPayOutPaysOnlyTheSlotsNotCreditedYetAndEachOnce) {
    Build();
    FailingCollection failing;
    // Saved because the item will point to a local of this test, which is gone when the test
    // returns.
    UI_RewardCollectionBase* diceCollection = ItemOf("dice").rewardCollectionBase;
    ItemOf("dice").rewardCollectionBase = &failing;
    const int coins0 = coins->Value(), dice0 = Currency(economy_assets::Dice).Value(),
              tickets0 = Currency(economy_assets::Tickets).Value(), record0 = record->Value();
    // The exception does not leave Collect, and the result is true: the request counts as paid
    // although a flight failed.
    EXPECT_TRUE(button->Collect());
    // Can be put back right away, since the pay-out starts its flights inside Collect.
    ItemOf("dice").rewardCollectionBase = diceCollection;
    // The coins (still flying) and the dice (credited before their flight failed) are not paid again;
    // the tickets, not reached, are paid at once.
    EXPECT_EQ(coins->Value(), coins0 + 10);
    EXPECT_EQ(Currency(economy_assets::Dice).Value(), dice0 + 3);
    EXPECT_EQ(Currency(economy_assets::Tickets).Value(), tickets0 + 2);
    // Three slots, three credits: 3 more in the record, where a slot paid again would make it 4.
    EXPECT_EQ(record->Value(), record0 + 3) << "one credit each";
    EXPECT_EQ(hooks, 1) << "the failure ends the pay-out at once";
    EXPECT_FALSE(button->Collect()) << "the request is paid";
    // Longer than the five seconds a pay-out may wait, so a wait left running would have called
    // the hook a second time by now.
    ASSERT_EQ(Play("wait 6s\n"), 0) << log.str();
    EXPECT_EQ(hooks, 1) << "no wait was started";
    EXPECT_EQ(coins->Value(), coins0 + 10);
}

TEST_F(PayOutFixture, AStuckCollectionHoldsThePayOutFiveSecondsAtMost) {
    Build();
    StuckCollection stuck;
    UI_RewardCollectionBase* coinCollection = ItemOf("coins").rewardCollectionBase;
    ItemOf("coins").rewardCollectionBase = &stuck;
    const int coins0 = coins->Value();
    EXPECT_TRUE(button->Collect());
    ItemOf("coins").rewardCollectionBase = coinCollection;
    EXPECT_EQ(coins->Value(), coins0 + 10) << "credited as the pay-out starts";
    // The dice fly, the tickets (no fly-in) land at once, the coins never will.
    EXPECT_EQ(button->collected, (std::vector<int>{0, 0, 1}));
    // The two waits close in on the limit from both sides: at 4.8 s the hook has not run, at 4.8 +
    // 0.4 = 5.2 s it has run once.
    ASSERT_EQ(Play("wait 4.8s\n"), 0) << log.str();
    EXPECT_EQ(hooks, 0);
    ASSERT_EQ(Play("wait 0.4s\n"), 0) << log.str();
    EXPECT_EQ(hooks, 1);
    auto& display =
        game->Registry().Get<ResourcesCollectionHandler>(economy_assets::ResourcesCollectionHandler);
    // The stuck flight reports no landing, so the test itself marks the coins' animation as over.
    // This concerns the display; the balance checked next stays as credited.
    display.SetAnimationInProgress(*coins, false);
    EXPECT_EQ(coins->Value(), coins0 + 10);
}

}  // namespace
}  // namespace kestro
