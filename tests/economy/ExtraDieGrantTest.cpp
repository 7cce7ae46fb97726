// The high-value bonus roll's extra die: credited and committed with its record the moment it is earned,
// while the bar only counts up as it flies in; what is awarded meanwhile is never written over.
#include <gtest/gtest.h>

#include "economy/CurrencyGrant.h"
#include "economy/EconomyContent.h"
#include "economy/Item.h"
#include "economy/ResourcesCollectionHandler.h"
#include "engine/scene/Scene.h"
#include "foundation/PlayCurrencyAnimationEvent.h"
#include "foundation/StorageSystem.h"
#include "match/ui/UI_BonusRollButton.h"
#include "shell/ProgressTestWorld.h"

namespace kestro::testing {
namespace {

// Drives the bonus button inside the test world and compares three things at each stage: the
// balance, the stored text and the number the bar shows. SetUp wires the button on an inactive
// node and then activates it, and a subscription to the dice animation event keeps each flight
// request in flights. The test plays the animation's part itself by calling the captured progress
// and completion callbacks, so it decides when the die lands.
class ExtraDieGrantTest : public ProgressTest {
  protected:
    std::unique_ptr<engine::Scene> scene;
    UI_BonusRollButton* button = nullptr;
    ResourcesCollectionHandler* display = nullptr;
    std::vector<PlayCurrencyAnimationData> flights;
    Subscription flightSub;

    void SetUp() override {
        ProgressTest::SetUp();
        registry.DisableAll();
        CreateCurrencyDisplayContent(registry);
        registry.EnableAll();
        registry.Get<StorageSystem>(assets::StorageSystem).Initialize();
        world->Frames(2);
        display = &registry.Get<ResourcesCollectionHandler>(economy_assets::ResourcesCollectionHandler);
        flightSub = registry.Get<PlayCurrencyAnimationEvent>(economy_assets::OnPlayDiceAnimation)
                        .Subscribe([this](const PlayCurrencyAnimationData& r) { flights.push_back(r); });
        scene = std::make_unique<engine::Scene>(loop, &world->engineLog, engine::Vec2{1080, 1920});
        engine::Node& node = scene->CreateCanvas("Canvas").AddChild("Bonus");
        // The node stays inactive while the button's references are filled in, so the activation
        // further down finds them set.
        node.SetActive(false);
        button = &node.AddComponent<UI_BonusRollButton>();
        button->_diceResource = &registry.Get<ItemResource>(std::string("Item_") + economy_items::Dice);
        button->_highCPMContainer = &node.AddChild("HighCPM");
        button->_resourcesCollectionHandler = display;
        button->_currencyGrant = &registry.Get<CurrencyGrant>(economy_assets::CurrencyGrant);
        button->_extraDiceGranted = &registry.Get<IntVariable>(economy_assets::HighValueExtraDiceGranted);
        node.SetActive(true);
        dice->SetValue(0);
        world->Frames(2);  // saved by the frame's own save
    }
};

TEST_F(ExtraDieGrantTest, TheDieIsCommittedWithItsRecordAtOnceAndOnlyTheBarCountsUp) {
    int done = 0;
    // Taken after SetUp's frames have saved the zero balance, so the difference below belongs to
    // the award alone.
    const int flushesBefore = store.flushes;
    button->AwardExtraDice([&] { ++done; });
    // Committed before any frame passes: a kill from here on keeps both.
    EXPECT_EQ(dice->Value(), 1);
    // One flush, not two: the balance and the record go out in the same write.
    EXPECT_EQ(store.flushes, flushesBefore + 1);
    EXPECT_EQ(store.Get("dice").value_or(""), "1");
    EXPECT_EQ(store.Get("high_value_extra_dice_granted").value_or(""), "1");
    EXPECT_EQ(display->GetDisplayValue(*dice), 0) << "the bar waits for the die to land";
    ASSERT_EQ(flights.size(), 1u);

    dice->Award(3, "chest");  // an award while the die flies
    // At 0.4 of a one-die flight the bar still shows 0, and at 1.0 it shows 1, although the
    // balance is already 1 + 3 = 4.
    flights[0].onProgressChanged(0.4f);
    EXPECT_EQ(display->GetDisplayValue(*dice), 0);
    flights[0].onProgressChanged(1.0f);
    EXPECT_EQ(display->GetDisplayValue(*dice), 1);
    EXPECT_EQ(done, 0);
    // Completion runs the caller's callback and lets the bar catch up with the balance, including
    // the 3 dice awarded in flight.
    flights[0].onComplete();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(dice->Value(), 4) << "the landing writes no balance";
    EXPECT_EQ(display->GetDisplayValue(*dice), 4);

    // The second award adds to both stored values, 4 + 1 = 5 dice and a record of 2, again with no
    // frame in between.
    button->AwardExtraDice([&] { ++done; });
    EXPECT_EQ(store.Get("dice").value_or(""), "5");
    EXPECT_EQ(store.Get("high_value_extra_dice_granted").value_or(""), "2");
}

}  // namespace
}  // namespace kestro::testing
