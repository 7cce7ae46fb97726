/*
 * Builds the game's own foundation, UI and monetisation content in a registry and checks that the
 * pieces are joined: shared input blocker, ads system, saved variables and shop popup. It then
 * runs a rewarded ad and the banner through that content, and repeats the start with no ad
 * platform. The content functions run first, EnableAll follows, and only then is the ads system
 * started, either by the main init event or by a direct Initialize. The last tests need no
 * registry and cover how the purchase record is written and read back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Ads.h"
#include "foundation/FoundationContent.h"
#include "foundation/GameData.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/Systems.h"
#include "foundation/UIContent.h"
#include "monetisation/AdPackHandler.h"
#include "monetisation/AdsSystem.h"
#include "monetisation/InterstitialsAdsHandler.h"
#include "monetisation/MonetisationContent.h"
#include "monetisation/PurchasesDataVariable.h"
#include "monetisation/RewardedAdsHandler.h"
#include "monetisation/StarterPackHandlerBase.h"
#include "support/TestContext.h"

namespace kestro::testing {
namespace {

class MonetisationContentTest : public GameTest {
  protected:
    engine::HeadlessAdMediation platform;
    engine::HeadlessBannerAd banner;

    void SetUp() override {
        platform.AddUnit({"rewarded", engine::AdFormat::Rewarded, false});
        platform.AddUnit({"inter", engine::AdFormat::Interstitial, false});
        platform.banner = &banner;
        CreateFoundationContent(registry, {});
        CreateUIContent(registry);
        // The content only gets a pointer to the platform, so the platform must outlive the
        // registry.
        CreateMonetisationContent(registry, &platform);
        registry.EnableAll();
    }
    // The platform and banner are members of this class and would be destroyed before the base
    // class's world, so the world, which still points at them, is torn down here first.
    ~MonetisationContentTest() override { world.reset(); }

    bool Persisted(const char* name) {
        auto& members = registry.Get<QuelloryGameData>(assets::PlayerData).dataVariables;
        // Compares addresses, not names: the variable registered under the name must be the very
        // object in the player data group.
        return std::find(members.begin(), members.end(), &registry.Get<VariableBase>(name)) != members.end();
    }
};

TEST_F(MonetisationContentTest, WiresTheHandlersToTheSharedBlockerAndPersistsThePlayersData) {
    auto& processes = registry.Get<ProcessesVariable>(assets::Processes);
    auto& ads = registry.Get<AdsSystem>(assets::AdsSystem);
    auto& interstitials = registry.Get<InterstitialsAdsHandler>(assets::InterstitialsAdsHandler);
    auto& rewarded = registry.Get<RewardedAdsHandler>(assets::RewardedAdsHandler);
    // Both handlers must point at the one registered blocker; with separate ones, a block taken by
    // one handler would not show in the other's.
    EXPECT_EQ(interstitials._globalInputBlocked, &processes);
    EXPECT_EQ(interstitials._adsSystem, &ads);
    ASSERT_NE(rewarded.Config(), nullptr);
    EXPECT_EQ(rewarded.Config()->globalInputBlocker, &processes);
    EXPECT_EQ(registry.Get<AdPackHandler>(assets::AdPackHandler)._adPackCooldown->Value(), 24);
    for (const char* name : {assets::RewardedAdsTimestamps, assets::HadNoAdsActive,
                             assets::AdsAreBackPopupShown, assets::AdsWatched, assets::Purchases}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Persisted(name));
    }
    auto* shop = &registry.Get<UIStateBase>(assets::ShopState);
    EXPECT_TRUE(IsPopup(shop));
    EXPECT_EQ(shop->System(), &registry.Get<UISystem>(assets::UISystem));
    EXPECT_FALSE(registry.Get<StarterPackHandler>(assets::StarterPackHandler).ShowStarterPackPopup());

    // Started by the systems initializer's main phase.
    registry.Get<SimpleEvent>(assets::MainInit).Invoke();
    // The event only sets the start going; frames have to pass before the ads system reports
    // itself initialized.
    world->Frames(5);
    EXPECT_TRUE(ads.Initialized());
    ASSERT_NE(ads.bannerAds, nullptr);

    int rewards = 0;
    rewarded.ShowRewardAd("bonus_roll", [&] { ++rewards; }, {}, {});
    world->Frames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(processes.IsEmpty());
    // One reward leaves exactly one stamp, in whole seconds of the test clock.
    EXPECT_EQ(registry.Get<IntArrayVariable>(assets::RewardedAdsTimestamps).Value(),
              std::vector<int64_t>{clock.UtcNowSeconds()});
}

TEST_F(MonetisationContentTest, BannerVisibilityReachesTheMainThreadAndHeightFitsTheScreen) {
    auto& ads = registry.Get<AdsSystem>(assets::AdsSystem);
    ads.Initialize();
    world->Frames(2);
    // The banner front end exists only after the ads system has started, so stop here rather than
    // go through a null pointer.
    ASSERT_NE(ads.bannerAds, nullptr);
    std::vector<bool> changes;
    auto sub =
        ads.bannerAds->OnBannerVisibilityChanged.Add([&](const bool& shown) { changes.push_back(shown); });
    EXPECT_FALSE(ads.bannerAds->IsShowing());
    ads.bannerAds->Show();
    EXPECT_TRUE(changes.empty());  // posted
    world->Frames(1);
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_TRUE(ads.bannerAds->IsShowing());
    ads.bannerAds->Hide();
    world->Frames(1);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    banner.heightDp = 50;
    banner.density = 3;
    // 50 dp at density 3 gives 150 pixels, well under a screen height of 1920.
    EXPECT_FLOAT_EQ(ads.bannerAds->GetBannerHeight(1920), 150);
    // The same 150 pixels are cut to the screen height of 100.
    EXPECT_FLOAT_EQ(ads.bannerAds->GetBannerHeight(100), 100);
}

TEST(MonetisationWithoutAdsTest, NoPlatformMeansNoBannerAndImmediateCompletions) {
    TestWorld world;
    CreateFoundationContent(world.registry, {});
    CreateMonetisationContent(world.registry, nullptr);
    world.registry.EnableAll();
    auto& ads = world.registry.Get<AdsSystem>(assets::AdsSystem);
    // A null platform does not stop the start: the system still counts as initialized, but
    // bannerAds stays null, so users of it must check.
    ads.Initialize();
    world.Frames(2);
    EXPECT_TRUE(ads.Initialized());
    EXPECT_EQ(ads.bannerAds, nullptr);
    int completed = 0, notLoaded = 0;
    world.registry.Get<InterstitialsAdsHandler>(assets::InterstitialsAdsHandler)
        .ShowInterstitial(
            "level_complete", [&] { ++completed; }, 0);
    // With no platform the last callback, for an ad that is not loaded, is the one that runs.
    world.registry.Get<RewardedAdsHandler>(assets::RewardedAdsHandler)
        .ShowRewardAd("bonus_roll", {}, {}, [&] { ++notLoaded; });
    world.Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(notLoaded, 1);
    // Neither refused request may leave its input block behind.
    EXPECT_TRUE(world.registry.Get<ProcessesVariable>(assets::Processes).IsEmpty());
}

TEST(PurchasesDataTest, RoundTripsAndToleratesMissingMembers) {
    PurchasesDataVariable purchases;
    purchases.AddPurchase(100);
    purchases.AddPurchase(200);
    // Serialize refreshes the text that Serialized returns, so it has to run before the
    // comparison.
    purchases.Serialize();
    EXPECT_EQ(purchases.Serialized(),
              R"({"purchasesData":[{"purchaseTimeStamp":100},{"purchaseTimeStamp":200}]})");
    PurchasesDataVariable loaded;
    loaded.Serialized_Load(purchases.Serialized());
    ASSERT_EQ(loaded.Value().purchasesData.size(), 2u);
    EXPECT_EQ(loaded.Value().purchasesData[1].purchaseTimeStamp, 200);
    // A load replaces the earlier two entries instead of adding to them, and an entry without a
    // timestamp is kept with the value 0.
    loaded.Serialized_Load(R"({"purchasesData":[{}]})");
    ASSERT_EQ(loaded.Value().purchasesData.size(), 1u);
    EXPECT_EQ(loaded.Value().purchasesData[0].purchaseTimeStamp, 0);
}

TEST(PurchasesDataTest, TimestampsStoredAsFloatsAreReadOnlyWhenWhole) {
    PurchasesDataVariable loaded;
    loaded.Serialized_Load(R"({"purchasesData":[{"purchaseTimeStamp":1.7e9}]})");
    ASSERT_EQ(loaded.Value().purchasesData.size(), 1u);
    // 1.7e9 is written as a float but has no fraction, so it becomes the integer 1700000000.
    EXPECT_EQ(loaded.Value().purchasesData[0].purchaseTimeStamp, 1'700'000'000);
    // One value has a fraction, one is far beyond the 64-bit range, and one is a string even
    // though its text is a number.
    for (const char* bad : {R"({"purchasesData":[{"purchaseTimeStamp":1700000000.5}]})",
                            R"({"purchasesData":[{"purchaseTimeStamp":1e300}]})",
                            R"({"purchasesData":[{"purchaseTimeStamp":"100"}]})"}) {
        SCOPED_TRACE(bad);
        // The whole record is refused and the default (no purchases) restored.
        loaded.Serialized_Load(R"({"purchasesData":[{"purchaseTimeStamp":5}]})");
        // The good record loaded just before leaves one entry, so an empty list proves that this
        // load cleared it.
        loaded.Serialized_Load(bad);
        EXPECT_TRUE(loaded.Value().purchasesData.empty());
    }
}

}  // namespace
}  // namespace kestro::testing
