// The ad pack's button and views: a watched ad's dice are credited at once, in one commit with their
// record and the watch, while only the bar counts up; the views show the button while the window has
// room and the cooldown otherwise, and the cooldown shows nothing when nothing was watched.
#include <gtest/gtest.h>

#include "economy/CurrencyGrant.h"
#include "economy/EconomyContent.h"
#include "economy/ResourcesCollectionHandler.h"
#include "engine/scene/Scene.h"
#include "foundation/Localization.h"
#include "foundation/PlayCurrencyAnimationEvent.h"
#include "foundation/StorageSystem.h"
#include "monetisation/AdPackHandler.h"
#include "monetisation/UI_AdPackViews.h"
#include "monetisation/UI_OutOfDicePopup.h"
#include "shell/ProgressTestWorld.h"

namespace kestro::testing {
namespace {

class AdPackViewsTest : public ProgressTest {
  protected:
    std::unique_ptr<engine::Scene> scene;
    DateTimeListVariable* watched = nullptr;
    IntVariable* limit = nullptr;
    IntVariable* granted = nullptr;
    BoolVariable* active = nullptr;
    AdPackHandler* adPack = nullptr;
    ResourcesCollectionHandler* display = nullptr;
    UI_AdPackAdButton* button = nullptr;
    UI_AdPackDiceHandler* handler = nullptr;
    engine::Node* watch = nullptr;
    engine::Node* cooldown = nullptr;
    std::vector<PlayCurrencyAnimationData> flights;
    Subscription flightSub;

    void SetUp() override {
        ProgressTest::SetUp();
        registry.DisableAll();
        CreateCurrencyDisplayContent(registry);
        watched = &registry.Create<DateTimeListVariable>("Watched");
        watched->key = "ads_watched";
        Persist(registry, *watched);
        granted = &registry.Create<IntVariable>("Granted");
        granted->key = "ad_pack_dice_granted";
        Persist(registry, *granted);
        limit = &registry.Create<IntVariable>("Limit");
        auto& window = registry.Create<IntVariable>("Window");
        window._defaultValue = 24;
        active = &registry.Create<BoolVariable>("Active");
        active->_defaultValue = true;
        adPack = &registry.Create<AdPackHandler>("AdPack");
        adPack->_adsWatched = watched;
        adPack->_adPackLimit = limit;
        adPack->_adPackCooldown = &window;
        registry.EnableAll();
        registry.Get<StorageSystem>(assets::StorageSystem).Initialize();
        limit->SetValue(1);
        world->Frames(2);
        display = &registry.Get<ResourcesCollectionHandler>(economy_assets::ResourcesCollectionHandler);
        auto& fly = registry.Get<PlayCurrencyAnimationEvent>(economy_assets::OnPlayDiceAnimation);
        flightSub = fly.Subscribe([this](const PlayCurrencyAnimationData& r) { flights.push_back(r); });

        scene = std::make_unique<engine::Scene>(loop, &world->engineLog, engine::Vec2{1080, 1920});
        engine::Node& card = scene->CreateCanvas("Canvas").AddChild("AdPack");
        card.SetActive(false);
        watch = &card.AddChild("Watch");
        watch->AddComponent<engine::Button>();
        button = &watch->AddComponent<UI_AdPackAdButton>();
        button->_adPackHandler = adPack;
        button->_adsWatched = watched;
        button->_diceResource = dice;
        button->_onPlayDiceAnimation = &fly;
        button->_currencyGrant = &registry.Get<CurrencyGrant>(economy_assets::CurrencyGrant);
        button->_adPackDiceGranted = granted;
        button->_resourcesCollectionHandler = display;
        cooldown = &card.AddChild("Cooldown");
        handler = &card.AddComponent<UI_AdPackDiceHandler>();
        handler->_adsWatched = watched;
        handler->_adPackActive = active;
        handler->_adPackHandler = adPack;
        handler->_adButton = watch;
        handler->_cooldown = cooldown;
        card.SetActive(true);
        dice->SetValue(2);
        world->Frames(2);
    }
};

TEST_F(AdPackViewsTest, APayOutIsCommittedWithItsRecordAndWatchAtOnceAndOnlyTheBarCountsUp) {
    ASSERT_TRUE(watch->ActiveSelf());
    const int flushesBefore = store.flushes;
    button->Reward();
    // One commit, before any frame: a kill from here on keeps all three or (before it) none.
    EXPECT_EQ(store.flushes, flushesBefore + 1);
    EXPECT_EQ(store.Get("dice").value_or(""), "7");
    EXPECT_EQ(store.Get("ad_pack_dice_granted").value_or(""), "1");
    EXPECT_EQ(watched->Value().size(), 1u);
    EXPECT_NE(store.Get("ads_watched").value_or("[]"), "[]");
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(display->GetDisplayValue(*dice), 2) << "the bar waits for the dice";
    flights[0].onProgressChanged(0.5f);
    EXPECT_EQ(display->GetDisplayValue(*dice), 4);  // 2 + round-half-even(2.5)
    // An award made during the flight stands: the balance is never written back from a snapshot.
    dice->Award(10, "other");
    flights[0].onComplete();
    flights[0].onComplete();  // a skipped flight that also finishes lands once
    EXPECT_FALSE(display->IsAnimationInProgress(*dice));
    EXPECT_EQ(dice->Value(), 17);
    // The window (limit 1) is full: the views switch to the cooldown.
    world->Frames(2);
    EXPECT_FALSE(watch->ActiveSelf());
    EXPECT_TRUE(cooldown->ActiveSelf());
    EXPECT_FALSE(adPack->CanWatch());
}

TEST_F(AdPackViewsTest, WithNothingWatchedTheCooldownTextShowsNothing) {
    limit->SetValue(0);  // the cooldown shows although nothing was watched
    handler->Redraw();
    EXPECT_TRUE(cooldown->ActiveSelf());
    auto& text = cooldown->AddComponent<engine::Text>();
    text.SetText("stale");
    auto& label = cooldown->AddComponent<UI_AdPackCooldownText>();
    label._adPackHandler = adPack;
    label._localizationSystem = &registry.Get<LocalizationSystem>(assets::Localization);
    label._adPackDiceHandler = handler;
    label._cooldownText = &text;
    world->Frames(2);
    EXPECT_EQ(text.text(), "");
    // One watch: a countdown of the whole window.
    adPack->RecordWatch();
    world->Frames(2);
    EXPECT_FALSE(text.text().empty());
}

TEST(OutOfDiceLights, EachPassLightsDistinctPresentLightsUpToTheGroupSize) {
    struct Case {
        const char* name;
        std::vector<bool> present;
        int simultaneous;
        std::vector<int> draws;  // positions among the candidates left, one a draw
        std::vector<size_t> lit;
    };
    const Case cases[] = {
        {"fewer lights than the group: every light", {true, true}, 3, {1, 0, 0}, {1, 0}},
        {"no lights: nothing", {}, 3, {0, 0, 0}, {}},
        {"a group of three from five", {true, true, true, true, true}, 3, {4, 0, 2}, {4, 0, 3}},
        {"a missing light spends its draw", {true, false, true}, 3, {1, 2, 0}, {2, 0}},
        {"it stays a candidate", {true, false, true}, 3, {1, 1, 0}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t next = 0;
        auto below = [&](int n) {
            const int at = next < c.draws.size() ? c.draws[next++] : 0;
            EXPECT_LT(at, n);
            return at;
        };
        EXPECT_EQ(UI_OutOfDiceLightsAnimation::PickLights(c.present, c.simultaneous, below), c.lit);
    }
}

}  // namespace
}  // namespace kestro::testing
