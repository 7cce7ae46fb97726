#pragma once
// The ads front ends over the headless ad platform: the input-block registry, the ads system (started),
// the interstitial and rewarded handlers with their configuration, the generic popup events and the
// reward stamps. Analytics reach the recording sink.
#include <memory>

#include "engine/Ads.h"
#include "foundation/Analytics.h"
#include "foundation/ProcessesVariable.h"
#include "monetisation/AdsSystem.h"
#include "monetisation/InterstitialsAdsHandler.h"
#include "monetisation/RewardedAdsHandler.h"
#include "support/TestContext.h"

namespace kestro::testing {

class AdsTest : public GameTest {
  protected:
    // The platform outlives the registry, as in the game.
    std::unique_ptr<engine::HeadlessAdMediation> platform = std::make_unique<engine::HeadlessAdMediation>();
    ProcessesVariable& blocker = registry.Create<ProcessesVariable>("Processes");
    AdsSystem& ads = registry.Create<AdsSystem>("AdsSystem", platform.get());
    QuelloryGameConfig_AdsTools& config = registry.Create<QuelloryGameConfig_AdsTools>("GameConfig_AdsTools");
    IntArrayVariable& stamps = registry.Create<IntArrayVariable>("PlayerData_RewardedAdsTimestamps");
    GenericPopupEvent& openPopup = registry.Create<GenericPopupEvent>("OpenGenericPopup");
    SimpleEvent& closePopup = registry.Create<SimpleEvent>("CloseGenericPopup");
    RewardedAdsHandler& rewarded = registry.Create<RewardedAdsHandler>("RewardedAdsHandler");
    InterstitialsAdsHandler& interstitials =
        registry.Create<InterstitialsAdsHandler>("InterstitialsAdsHandler");

    ~AdsTest() override {
        platform->JoinThreads();
        world.reset();
    }

    void SetUp() override {
        config.globalInputBlocker = &blocker;
        config.maxRewardedAdsTimestampsCount = 3;
        stamps.key = "rewarded_ads_timestamps";
        rewarded._adsSystem = &ads;
        rewarded._onOpenGenericPopup = &openPopup;
        rewarded._onCloseGenericPopup = &closePopup;
        rewarded._rewardedAdsTimestamps = &stamps;
        interstitials._globalInputBlocked = &blocker;
        interstitials._adsSystem = &ads;
        ctx.facade.AddSystem(std::make_unique<AnalyticsSubsystem>(analytics));
        registry.EnableAll();
    }

    // Declares the units (before Start) and starts the ads system.
    void Start() {
        ads.Initialize();
        world->Frames(2);
    }

    // Lets results reported on other threads reach the main thread.
    void Settle() {
        platform->JoinThreads();
        world->Frames(1);
    }
};

}  // namespace kestro::testing
